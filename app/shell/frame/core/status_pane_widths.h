#pragma once
// The widths of the status bar's panes. Each pane asks for its width; where
// the window is too narrow for all of them, the widest give way first, down
// to what their texts need, so that a text is cut only when the texts
// together do not fit (then each pane keeps a share of the width in
// proportion to its text). Width left over goes to the last pane.
#include <vector>

namespace frame {

std::vector<int> StatusPaneWidths(const std::vector<int>& asked, const std::vector<int>& needed, int available);

}  // namespace frame
