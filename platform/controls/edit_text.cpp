// Editing rules of the edit control's text: limit, selection, undo, word moves and line layout.
#include "edit_text.h"

#include <algorithm>

namespace controls {
namespace {

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Hard breaks of a multi-line text become "\r\n" whatever the caller gave ("\n", "\r" or "\r\n").
std::string NormaliseBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Cuts `text` to at most `bytes` without splitting a character or a "\r\n" pair.
std::string_view CutAt(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t cut = bytes;
    while (cut > 0 && IsContinuation(text[cut]))
        --cut;
    if (cut > 0 && text[cut - 1] == '\r' && text[cut] == '\n')
        --cut;
    return text.substr(0, cut);
}

} // namespace

std::string EditText::fitted(std::string_view text) const
{
    if (!multiLine_) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end != std::string_view::npos)
            text = text.substr(0, end);
        return std::string(text);
    }
    return NormaliseBreaks(text);
}

bool EditText::setText(std::string_view text)
{
    // The limit holds for typing and pasting only; a text set as a whole is kept whole.
    text_ = fitted(text);
    anchor_ = caret_ = 0;
    undoValid_ = false;
    modified_ = false;
    return true;
}

std::size_t EditText::clampToChar(long position) const
{
    std::size_t p = position < 0 ? 0 : std::min(static_cast<std::size_t>(position), text_.size());
    while (p > 0 && p < text_.size() && IsContinuation(text_[p]))
        --p;
    if (p > 0 && p < text_.size() && text_[p - 1] == '\r' && text_[p] == '\n')
        --p;
    return p;
}

void EditText::select(long anchor, long caret)
{
    if (anchor < 0) {
        anchor_ = caret_;
        return;
    }
    if (caret < 0)
        caret = static_cast<long>(text_.size());
    anchor_ = clampToChar(anchor);
    caret_ = clampToChar(caret);
}

void EditText::keepUndo()
{
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    undoValid_ = true;
}

bool EditText::replaceSelection(std::string_view text, bool canUndo)
{
    const std::string clean = fitted(text);
    const std::size_t start = selStart(), end = selEnd();
    const std::size_t room = limit_ > text_.size() - (end - start) ? limit_ - (text_.size() - (end - start)) : 0;
    const std::string_view kept = CutAt(clean, room);
    if (kept.empty() && start == end)
        return clean.empty();
    if (canUndo)
        keepUndo();
    text_.replace(start, end - start, kept);
    anchor_ = caret_ = start + kept.size();
    modified_ = true;
    return kept.size() == clean.size();
}

bool EditText::deleteBackward()
{
    if (!hasSelection()) {
        if (caret_ == 0)
            return false;
        anchor_ = prevChar(caret_);
    }
    replaceSelection({});
    return true;
}

bool EditText::deleteForward()
{
    if (!hasSelection()) {
        if (caret_ >= text_.size())
            return false;
        anchor_ = nextChar(caret_);
    }
    replaceSelection({});
    return true;
}

std::size_t EditText::prevChar(std::size_t p) const
{
    if (p == 0)
        return 0;
    --p;
    while (p > 0 && IsContinuation(text_[p]))
        --p;
    if (p > 0 && text_[p] == '\n' && text_[p - 1] == '\r')
        --p;
    return p;
}

std::size_t EditText::nextChar(std::size_t p) const
{
    if (p >= text_.size())
        return text_.size();
    if (text_[p] == '\r' && p + 1 < text_.size() && text_[p + 1] == '\n')
        return p + 2;
    ++p;
    while (p < text_.size() && IsContinuation(text_[p]))
        ++p;
    return p;
}

std::size_t EditText::prevWord(std::size_t p) const
{
    while (p > 0 && (IsBlank(text_[p - 1]) || IsBreak(text_[p - 1])))
        p = prevChar(p);
    while (p > 0 && !IsBlank(text_[p - 1]) && !IsBreak(text_[p - 1]))
        p = prevChar(p);
    return p;
}

std::size_t EditText::nextWord(std::size_t p) const
{
    if (p < text_.size() && IsBreak(text_[p]))
        return nextChar(p);
    while (p < text_.size() && !IsBlank(text_[p]) && !IsBreak(text_[p]))
        p = nextChar(p);
    while (p < text_.size() && IsBlank(text_[p]))
        p = nextChar(p);
    return p;
}

void EditText::moveTo(std::size_t position, bool extend)
{
    caret_ = clampToChar(static_cast<long>(position));
    if (!extend)
        anchor_ = caret_;
}

void EditText::moveLeft(bool extend, bool word)
{
    if (!extend && hasSelection() && !word) {
        caret_ = anchor_ = selStart();
        return;
    }
    moveTo(word ? prevWord(caret_) : prevChar(caret_), extend);
}

void EditText::moveRight(bool extend, bool word)
{
    if (!extend && hasSelection() && !word) {
        caret_ = anchor_ = selEnd();
        return;
    }
    moveTo(word ? nextWord(caret_) : nextChar(caret_), extend);
}

bool EditText::undo()
{
    if (!undoValid_)
        return false;
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    modified_ = true;
    return true;
}

void EditText::setLimit(std::size_t limit)
{
    limit_ = limit == 0 ? 0xFFFF : limit;
}

std::vector<EditLine> EditText::layout(int width, bool wrap, const MeasureText& measure) const
{
    std::vector<EditLine> lines;
    std::size_t p = 0;
    for (;;) {
        std::size_t hard = text_.find("\r\n", p);
        if (!multiLine_)
            hard = std::string::npos;
        const std::size_t end = hard == std::string::npos ? text_.size() : hard;
        // Break the paragraph [p, end) into lines that fit.
        std::size_t start = p;
        while (wrap && start < end && measure(std::string_view(text_).substr(start, end - start)) > width) {
            std::size_t fit = start, lastBlank = std::string::npos;
            for (std::size_t q = start; q < end;) {
                const std::size_t n = nextChar(q);
                if (measure(std::string_view(text_).substr(start, n - start)) > width) {
                    // A blank may hang past the edge: the line breaks after it.
                    if (IsBlank(text_[q]))
                        lastBlank = n;
                    break;
                }
                if (IsBlank(text_[q]))
                    lastBlank = n;
                fit = n;
                q = n;
            }
            std::size_t breakAt = lastBlank != std::string::npos && lastBlank > start ? lastBlank : fit;
            if (breakAt == start)
                breakAt = nextChar(start); // a single character wider than the line
            std::size_t shown = breakAt;
            while (shown > start && IsBlank(text_[shown - 1]))
                --shown;
            lines.push_back({start, shown - start, breakAt});
            start = breakAt;
        }
        if (hard == std::string::npos) {
            lines.push_back({start, end - start, end});
            break;
        }
        lines.push_back({start, end - start, hard + 2});
        p = hard + 2;
    }
    return lines;
}

std::size_t EditText::lineOf(const std::vector<EditLine>& lines, std::size_t position)
{
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (position < lines[i + 1].start)
            return i;
    return lines.empty() ? 0 : lines.size() - 1;
}

std::size_t EditText::positionAt(const EditLine& line, int x, const MeasureText& measure) const
{
    if (x <= 0)
        return line.start;
    std::size_t p = line.start;
    const std::size_t end = line.start + line.length;
    int before = 0;
    while (p < end) {
        const std::size_t n = nextChar(p);
        const int after = measure(std::string_view(text_).substr(line.start, n - line.start));
        if (x < (before + after + 1) / 2)
            return p;
        before = after;
        p = n;
    }
    return end;
}

} // namespace controls
