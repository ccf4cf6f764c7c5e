#pragma once
// The toolbar's 32-pixel images, drawn rather than shipped as bitmaps.
#include <QIcon>

namespace frame {

// The image of a toolbar command (a plain shape per command); a null icon for
// a command without one.
QIcon ToolbarIcon(int commandId);

}  // namespace frame
