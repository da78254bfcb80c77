// Bounded wsprintf-style formatting of message texts.
#include "textformat.h"

#include <cstring>

namespace textformat {

namespace {

class Output {
public:
    Output(char* out, std::size_t size) : out_(out), size_(size) {}
    void put(char c)
    {
        if (used_ + 1 < size_)
            out_[used_++] = c;
    }
    void pad(int n, char c)
    {
        while (n-- > 0)
            put(c);
    }
    int finish()
    {
        if (size_ > 0)
            out_[used_ < size_ ? used_ : size_ - 1] = '\0';
        return static_cast<int>(used_);
    }

private:
    char* out_;
    std::size_t size_;
    std::size_t used_ = 0;
};

} // namespace

int Format(char* out, std::size_t size, const char* format, std::va_list args)
{
    Output o(out, size);
    if (!format)
        return o.finish();
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            o.put(*p);
            continue;
        }
        const char* start = p++;
        bool left = false, zero = false, alternate = false;
        for (;; ++p) {
            if (*p == '-')
                left = true;
            else if (*p == '0')
                zero = true;
            else if (*p == '#')
                alternate = true;
            else
                break;
        }
        int width = 0;
        while (*p >= '0' && *p <= '9')
            width = width * 10 + (*p++ - '0');
        int precision = -1;
        if (*p == '.') {
            precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                precision = precision * 10 + (*p - '0');
        }
        if (*p == 'l' || *p == 'h')
            ++p;
        char digits[16];
        int count = 0;
        const char* prefix = "";
        switch (*p) {
        case '%': o.put('%'); continue;
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            if (!left)
                o.pad(width - 1, ' ');
            o.put(c);
            if (left)
                o.pad(width - 1, ' ');
            continue;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            if (!s)
                s = "";
            int n = static_cast<int>(std::strlen(s));
            if (precision >= 0 && n > precision)
                n = precision;
            if (!left)
                o.pad(width - n, ' ');
            for (int i = 0; i < n; ++i)
                o.put(s[i]);
            if (left)
                o.pad(width - n, ' ');
            continue;
        }
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': {
            const int value = va_arg(args, int);
            const bool isSigned = *p == 'd' || *p == 'i';
            unsigned magnitude =
                isSigned && value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
            const unsigned base = *p == 'x' || *p == 'X' ? 16 : 10;
            const char* set = *p == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            do {
                digits[count++] = set[magnitude % base];
                magnitude /= base;
            } while (magnitude);
            if (isSigned && value < 0)
                prefix = "-";
            else if (alternate && base == 16)
                prefix = *p == 'X' ? "0X" : "0x";
            break;
        }
        default:
            // Not a conversion: shown as it stands.
            for (const char* q = start; q <= p && *q; ++q)
                o.put(*q);
            if (!*p)
                --p;
            continue;
        }
        const int length = static_cast<int>(std::strlen(prefix)) + count;
        if (!left && !zero)
            o.pad(width - length, ' ');
        for (const char* q = prefix; *q; ++q)
            o.put(*q);
        if (!left && zero)
            o.pad(width - length, '0');
        while (count > 0)
            o.put(digits[--count]);
        if (left)
            o.pad(width - length, ' ');
    }
    return o.finish();
}

int FormatV(char* out, std::size_t size, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int n = Format(out, size, format, args);
    va_end(args);
    return n;
}

} // namespace textformat
