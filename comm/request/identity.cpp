/*
 * Asks an instrument for its identity and pulls the text out of the reply. ReadIdentity sends the
 * request, and ParseIdentityReply serves twice: through NamesAnIdentity it decides whether a reply
 * counts, then it extracts the text from the accepted one. ModelCodeFromIdentity works on the
 * resulting string alone.
 */
#include "request/identity.h"

#include <algorithm>
#include <cstring>

#include "request/request.h"

namespace request {
namespace {

constexpr uint8_t kIdentityFunction = 0x41;
constexpr int kRawLength = 8;
constexpr int kTries = 3;

bool StartsWith(const uint8_t* bytes, int available, const char* prefix) {
    const int n = static_cast<int>(std::strlen(prefix));
    return available >= n && std::memcmp(bytes, prefix, static_cast<size_t>(n)) == 0;
}

// An identity reply counts only when it names a text.
bool NamesAnIdentity(const uint8_t* reply, int length) { return !ParseIdentityReply(reply, length, reply[0]).empty(); }

}  // namespace

std::string ParseIdentityReply(const uint8_t* reply, int length, uint8_t address) {
    if (reply == nullptr || length < 3 || reply[0] != address || reply[1] != kIdentityFunction) return {};
    int start = 0;
    int count = 0;
    // The prefixes are tested before any length byte: 'Z' is 0x5A, so a raw "ZM" reply would
    // otherwise be read as a text of 90 bytes. The raw form needs 10 bytes in all, 2 + 8.
    if (StartsWith(reply + 2, length - 2, "ZM") || StartsWith(reply + 2, length - 2, "K04")) {
        start = 2;
        count = kRawLength;
    } else if (reply[2] == 0) {
        if (length < 4) return {};
        start = 4;
        count = reply[3];
    } else {
        start = 3;
        count = reply[2];
    }
    // A length that points past what arrived names bytes nobody sent.
    if (count == 0 || length < start + count) return {};
    const auto* text = reinterpret_cast<const char*>(reply + start);
    const size_t kept = std::min<size_t>(static_cast<size_t>(count), kMaxIdentityLength);
    return std::string(text, strnlen(text, kept));
}

std::string ReadIdentity(CModbusR* link, const std::atomic<int>* cancel) {
    if (!LinkUsable(link)) return {};
    const uint8_t request[] = {FrameAddress(*link), kIdentityFunction, 0x00, 0x00};
    uint8_t reply[256];
    const ReplyRule rule{.kind = ReplyRule::kAtLeast, .length = 3, .accepts = NamesAnIdentity};
    const int received =
        Request(link, request, sizeof request, reply, sizeof reply, rule, {.tries = kTries, .cancel = cancel});
    // When no reply was accepted, received is below three and the parser returns empty before it
    // looks at the unfilled buffer.
    return ParseIdentityReply(reply, received, request[0]);
}

std::string ModelCodeFromIdentity(const std::string& identity) {
    constexpr size_t kModelCodeLength = 7;
    // An identity that carries the "ZJ" maker prefix names its model behind
    // the prefix's two characters.
    const size_t from = identity.find("ZJ") != std::string::npos ? 2 : 0;
    // Finding "ZJ" proves at least two characters, so substr cannot throw; "ZJABCDEFGH" gives
    // "ABCDEFG", and shorter text gives what is there.
    return identity.substr(from, kModelCodeLength);
}

}  // namespace request
