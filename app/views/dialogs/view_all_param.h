#pragma once
// What the overall display's settings dialog does with the rows and columns
// the user types: each edit is held inside the range the display can lay out,
// and OK takes only whole numbers inside it.
#include <optional>
#include <string_view>

namespace views::dialogs {

// The text an edit shows again after a change: a number below the range
// becomes its lowest, above it its highest; a text that is no number yet
// (empty, a lone sign) stays as typed.
std::optional<int> ClampedGridCount(std::string_view typed);

// The count OK takes; none when the text is no whole number of the range.
std::optional<int> AcceptedGridCount(std::string_view typed);

}  // namespace views::dialogs
