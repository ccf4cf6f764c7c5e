/*
 * Builds the socket name that tells one running instance from another, and turns an argument list
 * into a byte message and back. The encoder and the decoder share one layout, the decoder walking
 * it with a single running offset. Decoding keeps no state between calls: it starts again at the
 * first byte, so a receiver can call it on a growing buffer until the answer is no longer
 * Incomplete.
 */
#include "shell/frame/core/hand_over.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace frame {
namespace {

constexpr std::string_view kMagic = "TVHO1";

void PutU32(std::string& out, uint32_t value) {
    // The lowest byte goes first whatever the host's byte order: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// False when fewer than four bytes are left.
bool GetU32(std::string_view bytes, size_t& at, uint32_t& value) {
    // The decoder keeps `at` within `bytes`, so this unsigned subtraction cannot wrap.
    if (bytes.size() - at < 4) return false;
    value = 0;
    // The cast through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += 4;
    return true;
}

}  // namespace

std::string DesktopKey(const char* waylandDisplay, const char* x11Display, const char* sessionId) {
    const auto set = [](const char* value) { return value != nullptr && value[0] != '\0'; };
    std::string key;
    if (set(waylandDisplay)) {
        key = waylandDisplay;
    } else if (set(x11Display)) {
        // ":0.1" and ":0.0" are screens of one desktop.
        key = x11Display;
        const size_t colon = key.rfind(':');
        // The search starts at the last colon so that dots in a host name survive: "host.lan:0.1"
        // becomes "host.lan:0", and ends as "host.lan_0" once the loop below has run.
        const size_t dot = key.find('.', colon == std::string::npos ? 0 : colon);
        if (colon != std::string::npos && dot != std::string::npos) key.erase(dot);
    } else if (set(sessionId)) {
        key = sessionId;
    }
    constexpr size_t kMaxKey = 40;
    if (key.size() > kMaxKey) key.resize(kMaxKey);
    for (char& c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) c = '_';
    }
    return key;
}

std::string InstanceSocketPath() {
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = runtime;
    } else {
        folder = std::filesystem::temp_directory_path().string();
    }
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::string path = folder + kInstanceMutexText + "-" + std::to_string(getuid());
    const std::string desktop =
        DesktopKey(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("XDG_SESSION_ID"));
    if (!desktop.empty()) path += "-" + desktop;
    return path;
}

std::string EncodeHandOver(const std::vector<std::string>& arguments) {
    std::string out(kMagic);
    PutU32(out, static_cast<uint32_t>(arguments.size()));
    for (const std::string& argument : arguments) {
        PutU32(out, static_cast<uint32_t>(argument.size()));
        out += argument;
    }
    return out;
}

HandOverParse DecodeHandOver(std::string_view bytes, std::vector<std::string>* arguments) {
    const size_t head = std::min(bytes.size(), kMagic.size());
    // Only the part that has arrived is compared: "TVH" may still become a message, while "TVX" is
    // refused at once.
    if (bytes.substr(0, head) != kMagic.substr(0, head)) return HandOverParse::Invalid;
    if (bytes.size() < kMagic.size()) return HandOverParse::Incomplete;
    size_t at = kMagic.size();
    uint32_t count = 0;
    if (!GetU32(bytes, at, count)) return HandOverParse::Incomplete;
    if (count > kMaxHandOverArguments) return HandOverParse::Invalid;
    std::vector<std::string> parsed;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!GetU32(bytes, at, length)) return HandOverParse::Incomplete;
        // Checked before the wait for the bytes, so an oversized length is refused without
        // collecting its data.
        if (length > kMaxHandOverArgumentBytes) return HandOverParse::Invalid;
        if (bytes.size() - at < length) return HandOverParse::Incomplete;
        parsed.emplace_back(bytes.substr(at, length));
        at += length;
    }
    if (at != bytes.size()) return HandOverParse::Invalid;
    // The caller's list is replaced only here, so it stays as it was after Incomplete or Invalid.
    if (arguments != nullptr) *arguments = std::move(parsed);
    return HandOverParse::Complete;
}

}  // namespace frame
