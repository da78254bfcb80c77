// The text of an edit control: its characters, selection, limit, undo and line layout, without any
// window. Positions are byte offsets into the UTF-8 text; moves step over whole characters. A
// multi-line text keeps its hard line breaks as "\r\n", as callers that read it expect.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// Width in pixels of a run of text, as the control's font draws it.
using MeasureText = std::function<int(std::string_view)>;

// One displayed line: [start, start + length) without its break; `next` is where the following line
// starts (after "\r\n" for a hard break, at the same place for a soft one).
struct EditLine {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t next = 0;
};

class EditText {
public:
    EditText() = default;
    explicit EditText(bool multiLine) : multiLine_(multiLine) {}

    const std::string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool multiLine() const { return multiLine_; }

    // Selection as anchor and caret; start() <= end().
    std::size_t anchor() const { return anchor_; }
    std::size_t caret() const { return caret_; }
    std::size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string_view selectedText() const { return std::string_view(text_).substr(selStart(), selEnd() - selStart()); }

    // Replaces the whole text, whatever the limit (a single-line text ends at its first line break).
    // Clears undo and the modified flag.
    bool setText(std::string_view text);

    // Sets the selection, clamped to the text and moved to character boundaries. A negative start
    // removes the selection (caret stays).
    void select(long anchor, long caret);
    void selectAll() { select(0, static_cast<long>(text_.size())); }

    // Replaces the selection with `text`, keeping the limit; the caret ends after the insertion.
    // Returns false when the insertion had to be cut (nothing fitted or only part of it).
    bool replaceSelection(std::string_view text, bool canUndo = true);

    // Deletes the selection, or the character before (backward) or after the caret when nothing is
    // selected; returns true when anything changed.
    bool deleteBackward();
    bool deleteForward();

    // Caret moves. With `extend` the anchor stays (Shift held).
    void moveLeft(bool extend, bool word);
    void moveRight(bool extend, bool word);
    void moveTo(std::size_t position, bool extend);

    // Undo swaps the text with the copy kept before the last change.
    bool canUndo() const { return undoValid_; }
    bool undo();
    void emptyUndo() { undoValid_ = false; }

    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit);

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // Previous and next character boundary, and word boundaries.
    std::size_t prevChar(std::size_t position) const;
    std::size_t nextChar(std::size_t position) const;
    std::size_t prevWord(std::size_t position) const;
    std::size_t nextWord(std::size_t position) const;

    // Lines as displayed in `width` pixels. With `wrap`, lines break softly at blanks (or inside a
    // word that is wider than the whole line); otherwise only at hard breaks.
    std::vector<EditLine> layout(int width, bool wrap, const MeasureText& measure) const;

    // The line of `lines` that holds `position` (a position at a soft break belongs to the later line).
    static std::size_t lineOf(const std::vector<EditLine>& lines, std::size_t position);

    // The position nearest to pixel `x` within a line.
    std::size_t positionAt(const EditLine& line, int x, const MeasureText& measure) const;

private:
    std::size_t clampToChar(long position) const;
    void keepUndo();
    std::string fitted(std::string_view text) const;

    std::string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::size_t limit_ = 30000;
    bool multiLine_ = false;
    bool modified_ = false;

    bool undoValid_ = false;
    std::string undoText_;
    std::size_t undoAnchor_ = 0;
    std::size_t undoCaret_ = 0;
};

} // namespace controls
