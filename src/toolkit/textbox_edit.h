// Editing operations of a text box, used by the input dispatch.
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

namespace tk {

// A typed character: raised through on_key_press first (8 is Backspace);
// the handler may replace it or refuse it with 0.
void TypeChar(TextBox& box, int key_ascii);
// Left, Right, Home, End, Delete; false for other keys.
bool EditKey(TextBox& box, std::uint8_t scan_code);
// Puts the caret at a column of the box's visible text.
void PlaceCaret(TextBox& box, int column);

}  // namespace tk
