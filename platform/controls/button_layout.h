// Where the button control puts its parts, shared with whatever measures a button's text against it.
#pragma once

namespace controls {

// The square of a check box or radio button, and the gap between it and the text.
inline constexpr int kBoxSize = 13;
inline constexpr int kTextGap = 4;
// How far a group box's title stands in from either side.
inline constexpr int kGroupInset = 8;
// A push button's outline and the bevel inside it, around the caption; the default button's outline is one line
// thicker.
inline constexpr int kPushOutline = 1;
inline constexpr int kPushBevel = 2;
inline constexpr int kPushFrame = kPushOutline + kPushBevel;

} // namespace controls
