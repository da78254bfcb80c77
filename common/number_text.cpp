// Checks and conversions of the numbers that users type into edit fields, and the thousands formatter.
#include "qivmisc.h"
#include "textformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool AllDigits(LPCSTR text)
{
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// The library's text buffer for conversions; texts longer than it are cut.
char g_text[128];

} // namespace

extern "C" WORD QIV_MISC_CHECKWILD(LPCSTR text)
{
    return text && (std::strchr(text, '*') || std::strchr(text, '?')) ? 1 : 0;
}

extern "C" WORD QIV_MISC_CHECKWORD(LPCSTR text)
{
    return !text || AllDigits(text) ? 1 : 0;
}

extern "C" WORD QIV_MISC_CHECKINT(LPCSTR text)
{
    if (!text)
        return 1;
    return AllDigits(*text == '-' ? text + 1 : text) ? 1 : 0;
}

extern "C" WORD QIV_MISC_CHECKFLOATING(LPCSTR text)
{
    if (!text)
        return 1;
    for (const char* p = *text == '-' ? text + 1 : text; *p; ++p)
        if ((*p < '0' || *p > '9') && *p != '.')
            return 0;
    return 1;
}

extern "C" float QIV_MISC_ASCIITOFLOAT(LPCSTR text)
{
    if (!text)
        return 0.0f;
    std::strncpy(g_text, text, sizeof g_text - 1);
    g_text[sizeof g_text - 1] = '\0';
    // As atof, but free of the locale: blanks, a sign, then the longest number that can be read.
    const char* p = g_text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    double value = 0.0;
    std::from_chars(p, g_text + std::strlen(g_text), value, std::chars_format::general);
    return static_cast<float>(negative ? -value : value);
}

extern "C" void QIV_MISC_FLOATTOASCII(float x, LPSTR out, WORD decimals)
{
    if (!out)
        return;
    if (decimals == 0) {
        const double rounded = std::clamp(static_cast<double>(x) + 0.5, -2147483648.0, 2147483647.0);
        textformat::FormatV(out, 64, "%ld", static_cast<LONG>(std::isnan(rounded) ? 0.0 : rounded));
        return;
    }
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text - 1, static_cast<double>(x), std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        out[0] = '\0';
        return;
    }
    *end = '\0';
    std::strncpy(out, text, 63);
    out[63] = '\0';
}

extern "C" void QIV_MISC_SETDLGITEMLONG(HWND dialog, WORD id, LONG value)
{
    char text[16];
    textformat::FormatV(text, sizeof text, "%ld", value);
    SetDlgItemText(dialog, id, text);
}

extern "C" void QIV_MISC_SETDLGITEMFLOAT(HWND dialog, WORD id, float x, WORD decimals)
{
    char text[64];
    QIV_MISC_FLOATTOASCII(x, text, decimals);
    SetDlgItemText(dialog, id, text);
}

extern "C" void QIV_MISC_MYFORM(LPSTR out, LONG value)
{
    if (!out)
        return;
    if (value / 1000 != 0) {
        QIV_MISC_MYFORM(out, value / 1000);
        const std::size_t used = std::strlen(out);
        textformat::FormatV(out + used, 64 - used, ",%03ld", value % 1000);
    } else {
        textformat::FormatV(out, 64, "%3ld", value);
    }
}
