// Fitting a window's title into little room: a caption that keeps its end, and the lines under an icon.
// The rules take the measure of a line as a function, so they hold for any font.
#pragma once

#include <functional>
#include <string>

namespace user {

// Whether a line of text fits the room it is meant for.
using LineFits = std::function<bool(const std::string&)>;

// The text, or, when it does not fit, its end behind an ellipsis with the fewest characters dropped from the
// front: a title that is a path then still shows its file name and what follows it.
std::string KeepEnd(const std::string& text, const LineFits& fits);

// An icon's title as at most two lines parted by '\n'. A title is wrapped after blanks and folder separators.
// One too long for that which is a path gives its folders the first line and its file name (with what follows
// it) the second, each cut with an ellipsis where it is too long, so that the name stays readable; any other is
// cut with an ellipsis at the end of its second line. Characters of several bytes are kept or dropped whole.
std::string IconTitleLines(const std::string& title, const LineFits& fits);

} // namespace user
