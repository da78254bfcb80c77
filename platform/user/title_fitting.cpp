// How a title is fitted into little room: the caption's cut that keeps the end, and an icon title's two lines.
#include "title_fitting.h"

#include <algorithm>
#include <utility>

namespace user {
namespace {

constexpr char kEllipsis[] = "...";

// The length of the longest beginning of the text that fits with `behind` after it; characters of several bytes
// are kept or dropped whole.
std::size_t FittingLength(const std::string& text, const char* behind, const LineFits& fits)
{
    const auto whole = [&](std::size_t length) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length; // inside a character
        return length;
    };
    std::size_t low = 0, high = text.size();
    while (low < high) {
        const std::size_t mid = whole(low + (high - low + 1) / 2);
        if (mid > low && fits(text.substr(0, mid) + behind))
            low = mid;
        else
            high = mid > low ? mid - 1 : low;
    }
    return whole(low);
}

// The whole text when it fits, else its longest beginning that fits with an ellipsis behind it (a blank before
// the ellipsis is dropped).
std::string CutWithEllipsis(const std::string& text, const LineFits& fits)
{
    if (fits(text))
        return text;
    std::string head = text.substr(0, FittingLength(text, kEllipsis, fits));
    while (!head.empty() && head.back() == ' ')
        head.pop_back();
    return head + kEllipsis;
}

// The last line of a title that is too long: its words that fit with an ellipsis behind them, or, when not even
// the first word fits so, the words that fit without it, so that a file name is not cut for its suffix; a first
// word too long for the line is cut with an ellipsis.
std::string CutAtWords(const std::string& text, const LineFits& fits)
{
    if (fits(text))
        return text;
    std::string withoutEllipsis;
    for (std::size_t blank = text.rfind(' '); blank != std::string::npos && blank > 0;
         blank = text.rfind(' ', blank - 1)) {
        const std::string words = text.substr(0, text.find_last_not_of(' ', blank) + 1);
        if (fits(words + kEllipsis))
            return words + kEllipsis;
        if (withoutEllipsis.empty() && fits(words))
            withoutEllipsis = words;
    }
    return withoutEllipsis.empty() ? CutWithEllipsis(text, fits) : withoutEllipsis;
}

// Where a title's line may end: after a blank (which the break drops) or after a folder separator.
bool IsBreakAfter(char c)
{
    return c == ' ' || c == '\\' || c == '/';
}

// The title parted into two lines at `end`, without the blanks at the break.
std::pair<std::string, std::string> PartedAt(const std::string& title, std::size_t end)
{
    std::string first = title.substr(0, end);
    while (!first.empty() && first.back() == ' ')
        first.pop_back();
    std::string second = title.substr(end);
    second.erase(0, std::min(second.find_first_not_of(' '), second.size()));
    return {first, second};
}

// Where the longest first line that ends at a break and fits ends; 0 when none does.
std::size_t FirstLineEnd(const std::string& title, const LineFits& fits)
{
    for (std::size_t end = title.size() - 1; end > 0; --end)
        if (IsBreakAfter(title[end - 1]) && fits(PartedAt(title, end).first))
            return end;
    return 0;
}

} // namespace

std::string KeepEnd(const std::string& text, const LineFits& fits)
{
    // An empty text has no end to keep, even where there is no room at all.
    if (text.empty() || fits(text))
        return text;
    const auto tail = [&](std::size_t from) {
        while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
            ++from; // inside a character
        return kEllipsis + text.substr(from);
    };
    // The shorter the tail, the less room it takes.
    std::size_t low = 1, high = text.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (fits(tail(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return tail(low);
}

std::string IconTitleLines(const std::string& title, const LineFits& fits)
{
    if (title.empty() || fits(title))
        return title;
    const std::size_t end = FirstLineEnd(title, fits);
    if (end > 0) {
        const auto [first, second] = PartedAt(title, end);
        if (fits(second))
            return first + '\n' + second;
    }
    // The file name starts after the last separator that has something behind it.
    const std::size_t separator = title.find_last_of("\\/", title.size() - 2);
    if (separator != std::string::npos) {
        const std::size_t name = separator + 1;
        return CutWithEllipsis(title.substr(0, name), fits) + '\n' + CutAtWords(title.substr(name), fits);
    }
    // Not a path: the words that fit, or as much of the first word as fits, then the rest cut.
    const auto [first, second] = PartedAt(title, end > 0 ? end : FittingLength(title, "", fits));
    return first + '\n' + CutAtWords(second, fits);
}

} // namespace user
