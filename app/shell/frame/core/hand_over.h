#pragma once
// What a second start of the program hands to the running one over the
// single-instance socket: its whole argument list (the paths it was given,
// possibly none). The message is
//   "TVHO1" | count (u32 LE) | count x (length (u32 LE) | UTF-8 bytes)
// and the running instance answers with kHandOverAck once it has all of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

// The single-instance name of the program (the old mutex text).
inline constexpr const char* kInstanceMutexText = "{7A41F9E2-0C5B-4D83-9E17-6B2AC843D05F}";
inline constexpr char kHandOverAck = 'K';

// Bounds that a hand-over never exceeds: more is refused, not cut.
inline constexpr uint32_t kMaxHandOverArguments = 4096;
inline constexpr uint32_t kMaxHandOverArgumentBytes = 4096;

// The socket path of the running instance of this user on this desktop:
// $XDG_RUNTIME_DIR (when set and absolute) or the temporary folder, then the
// mutex text, '-', the user id and, after another '-', the desktop (see
// DesktopKey) when there is one. Two desktops or displays of one user each
// have their own instance, so files never go to a window on another screen.
std::string InstanceSocketPath();

// The desktop a program runs on, as a file-name part: $WAYLAND_DISPLAY when
// set (both kinds of program of a Wayland desktop see it), else $DISPLAY
// without its screen number, else $XDG_SESSION_ID; empty when none is set.
// Characters other than letters, digits, '.', '_' and '-' become '_', and the
// key is cut to 40 characters so that the socket path stays short enough.
std::string DesktopKey(const char* waylandDisplay, const char* x11Display, const char* sessionId);

std::string EncodeHandOver(const std::vector<std::string>& arguments);

enum class HandOverParse { Incomplete, Complete, Invalid };

// Reads a hand-over from the bytes received so far. Complete fills
// `arguments`; Incomplete wants more bytes; Invalid is a message that breaks
// the format or the bounds (or trails extra bytes).
HandOverParse DecodeHandOver(std::string_view bytes, std::vector<std::string>* arguments);

}  // namespace frame
