// Text: wsprintf, the lstr family and the Ansi family. Case changes touch ASCII letters only, so UTF-8
// text passes through whole.
#include "kernel/text.h"

#include "export_guard.h"
#include <win/kernel.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Formats text and copies, joins, compares and recases zero-terminated strings, and scales
// integers with rounding. Formatting runs through one path: wsprintf packs its arguments for
// wvsprintf, which builds each field with Number or from the argument, pads it in Append and
// copies the finished text to the caller's buffer at the end. The case functions and comparisons
// share Upper and Lower, which change ASCII letters and pass other bytes through. The string
// functions accept null and hold no state between calls.
constexpr std::size_t kFormatLimit = 1024; // wsprintf's buffer, the terminating zero included

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Pads a field to width and adds it to out; a longer field is never cut. Left alignment wins over
// zero fill, and zeros go after a sign: "-42" at width 6 gives "-00042" with fill '0', "   -42"
// with a space and "-42   " when left.
void Append(std::string& out, const std::string& field, bool left, unsigned width, char fill)
{
    std::string padded = field;
    if (padded.size() < width) {
        const std::size_t pad = width - padded.size();
        if (left)
            padded.append(pad, ' ');
        else if (fill == '0' && !padded.empty() && (padded[0] == '-' || padded[0] == '+'))
            padded.insert(1, pad, '0');
        else
            padded.insert(0, pad, fill);
    }
    out += padded;
}

// Digits come out lowest first, so each is inserted at the front. The do loop runs once even for
// 0, which gives "0" and not an empty string.
std::string Number(std::uint32_t value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value);
    return text;
}

} // namespace

// The text is built in a separate string and copied last, so a %s argument may point into buffer.
// The caller's buffer needs room for up to 1024 bytes, whatever the format. Returns the length
// without the terminating zero, or 0 when buffer or format is null.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments)
{
    return edge::Guarded(
        [&]() -> int {
            if (!buffer || !format)
                return 0;
            std::string out;
            // The limit is tested between fields only, so one long %s can carry out past it; the
            // cut after the loop brings it back.
            for (const char* p = format; *p && out.size() < kFormatLimit; ++p) {
                if (*p != '%') {
                    out += *p;
                    continue;
                }
                ++p;
                if (*p == '%') {
                    out += '%';
                    continue;
                }
                bool left = false, alternate = false;
                char fill = ' ';
                // Flags may come in any order and repeat. Leading zeros are taken here, so the
                // width starts at the first digit from 1 to 9: "%-08d" reads as left, fill '0',
                // width 8.
                for (;; ++p) {
                    if (*p == '-')
                        left = true;
                    else if (*p == '#')
                        alternate = true;
                    else if (*p == '0')
                        fill = '0';
                    else
                        break;
                }
                unsigned width = 0;
                while (*p >= '0' && *p <= '9')
                    width = width * 10 + static_cast<unsigned>(*p++ - '0');
                // -1 means no precision was given. A lone dot means 0, so "%.s" yields an empty
                // field.
                int precision = -1;
                if (*p == '.') {
                    ++p;
                    precision = 0;
                    while (*p >= '0' && *p <= '9')
                        precision = precision * 10 + (*p++ - '0');
                }
                // The size letter decides which type va_arg reads. It has to match what the caller
                // passed, since a long can be wider than an int and a wrong read would spoil the
                // arguments after it.
                bool longArgument = false;
                if (*p == 'l' || *p == 'L') {
                    longArgument = true;
                    ++p;
                }
                std::string field;
                switch (*p) {
                case 'd':
                case 'i': {
                    // An int is as wide as a 32-bit long here; %ld takes a long and keeps its low 32 bits.
                    const std::int32_t v = longArgument ? static_cast<std::int32_t>(va_arg(arguments, long))
                                                        : static_cast<std::int32_t>(va_arg(arguments, int));
                    // Widening to 64 bits before negating lets -2147483648 work: its magnitude
                    // 2147483648 does not fit in a signed 32-bit int but does fit in the unsigned
                    // one.
                    field = v < 0 ? "-" + Number(static_cast<std::uint32_t>(-static_cast<std::int64_t>(v)), 10, false)
                                  : Number(static_cast<std::uint32_t>(v), 10, false);
                    break;
                }
                case 'u':
                case 'x':
                case 'X': {
                    const std::uint32_t v = longArgument ? static_cast<std::uint32_t>(va_arg(arguments, unsigned long))
                                                         : static_cast<std::uint32_t>(va_arg(arguments, unsigned));
                    const unsigned base = *p == 'u' ? 10 : 16;
                    field = Number(v, base, *p == 'X');
                    if (alternate && base == 16 && v != 0)
                        field.insert(0, *p == 'X' ? "0X" : "0x");
                    break;
                }
                // A character of zero is kept as a real byte of the output and counts in the
                // returned length.
                case 'c': field = std::string(1, static_cast<char>(va_arg(arguments, int))); break;
                case 's': {
                    const char* s = va_arg(arguments, const char*);
                    field = s ? s : "(null)";
                    if (precision >= 0 && field.size() > static_cast<std::size_t>(precision))
                        field.resize(static_cast<std::size_t>(precision));
                    break;
                }
                // The format ended inside a field. Stepping back lets the loop's ++p land on the
                // terminating zero again, instead of running past it.
                case 0: --p; continue;
                // An unknown letter stands for itself and takes no argument.
                default: field = std::string(1, *p); break;
                }
                // For numbers the precision is a minimum count of digits, the sign not counted:
                // "%.3d" with -5 gives "-005". This comes before Append, so the width applies to
                // the lengthened field.
                if (precision > 0 && *p != 's' && *p != 'c') {
                    const bool negative = !field.empty() && field[0] == '-';
                    const std::size_t digits = field.size() - (negative ? 1 : 0);
                    if (digits < static_cast<std::size_t>(precision))
                        field.insert(negative ? 1 : 0, static_cast<std::size_t>(precision) - digits, '0');
                }
                Append(out, field, left, width, fill);
            }
            // At most 1023 characters remain, which leaves one byte for the zero copied with them.
            if (out.size() > kFormatLimit - 1)
                out.resize(kFormatLimit - 1);
            std::memcpy(buffer, out.c_str(), out.size() + 1);
            return static_cast<int>(out.size());
        },
        [] { return 0; });
}

int wsprintf(LPSTR buffer, LPCSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = wvsprintf(buffer, format, arguments);
    va_end(arguments);
    return n;
}

int lstrlen(LPCSTR text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

LPSTR lstrcpy(LPSTR destination, LPCSTR source)
{
    if (!destination)
        return nullptr;
    // A null source copies just the terminating zero. memmove allows the two strings to overlap.
    std::memmove(destination, source ? source : "", std::strlen(source ? source : "") + 1);
    return destination;
}

LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size)
{
    // With no room even for the zero, the destination is left untouched.
    if (!destination || size <= 0)
        return destination;
    // size counts the terminating zero, so size 4 turns "abcdef" into "abc". strnlen looks at no
    // more than size - 1 bytes, so the source needs no zero within that range.
    const std::size_t length = source ? strnlen(source, static_cast<std::size_t>(size - 1)) : 0;
    std::memmove(destination, source ? source : "", length);
    destination[length] = 0;
    return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source)
{
    if (!destination)
        return nullptr;
    // Both lengths are taken before any byte moves, so appending a string to itself works: "abc"
    // becomes "abcabc".
    if (source)
        std::memmove(destination + std::strlen(destination), source, std::strlen(source) + 1);
    return destination;
}

int lstrcmpi(LPCSTR a, LPCSTR b)
{
    a = a ? a : "";
    b = b ? b : "";
    for (;; ++a, ++b) {
        // Bytes compare as unsigned, so those of UTF-8 sequences sort after ASCII. Folding to
        // lower case places '_' (0x5F) before the letters.
        const unsigned char x = static_cast<unsigned char>(Lower(*a));
        const unsigned char y = static_cast<unsigned char>(Lower(*b));
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

LPSTR AnsiUpper(LPSTR text)
{
    // A value too small to be an address is a single character passed in the pointer: 0x61 comes
    // back as 0x41. Null takes this path too and returns null, so the loop below never reads
    // through it. The unsigned char cast keeps bytes from 0x80 up from being sign-extended.
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(
            static_cast<unsigned char>(Upper(static_cast<char>(reinterpret_cast<std::uintptr_t>(text))))));
    for (char* p = text; *p; ++p)
        *p = Upper(*p);
    return text;
}

LPSTR AnsiLower(LPSTR text)
{
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(
            static_cast<unsigned char>(Lower(static_cast<char>(reinterpret_cast<std::uintptr_t>(text))))));
    for (char* p = text; *p; ++p)
        *p = Lower(*p);
    return text;
}

// Computes number * numerator / denominator through a 64-bit product, rounding halves away from
// zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. A zero denominator or a result outside int
// returns -1, which is also a possible true result.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Rounding is done on magnitudes and the sign put back at the end. Negating as unsigned is
    // defined for every value, and the denominator is widened first so that -2147483648 works too.
    const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product) : product;
    const std::uint64_t divisor =
        denominator < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(denominator)) : denominator;
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const bool negative = (product < 0) != (denominator < 0);
    // The negative range reaches one further than the positive one, so 2147483648 is accepted only
    // with a minus sign.
    if (quotient > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return -1;
    return negative ? static_cast<int>(0 - static_cast<std::int64_t>(quotient)) : static_cast<int>(quotient);
}

// The views need no terminating zero; their sizes bound the loop, and different sizes settle the
// answer at once.
bool win::kernel::SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}
