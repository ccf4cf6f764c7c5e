#pragma once
// Shows a file or a folder with the desktop's own program for it (xdg-open,
// the path passed as one argument). The window thread never waits for it, and
// a failure is never silent: when there is no such program, it cannot be
// started or it ends in failure (no file manager or viewer found, say), the
// caller is told the reason on the window thread, in the program's own words
// where it gave any.
#include <functional>
#include <string>

namespace app_controls {

void OpenInDesktop(const std::string& path, std::function<void(const std::string& reason)> failed);

}  // namespace app_controls
