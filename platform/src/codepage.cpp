#include "platform/codepage.h"

#include "platform/fixed_field.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Converts with iconv; on a sequence it cannot convert, writes `substitute`
// and skips `skip` input bytes (one byte, or one whole UTF-8 character).
std::string Convert(const char* to, const char* from, std::string_view input, std::string_view substitute,
                    bool skipUtf8Character) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut off at the end): replace and step over it.
        out.append(substitute);
        size_t skip = 1;
        if (skipUtf8Character) {
            while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
        }
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Convert("UTF-8", "GBK", gbk, "\xEF\xBF\xBD", false); }

std::string Utf8ToGbk(std::string_view utf8) { return Convert("GBK", "UTF-8", utf8, "?", true); }

size_t GbkPrefixLength(std::string_view gbk, size_t maxBytes) {
    size_t pos = 0;
    while (pos < gbk.size()) {
        const size_t width = IsGbkLeadByte(static_cast<unsigned char>(gbk[pos])) && pos + 1 < gbk.size() ? 2 : 1;
        if (pos + width > maxBytes) break;
        pos += width;
    }
    return pos;
}

size_t WriteGbkField(std::string_view utf8, char* field, size_t size) {
    if (size == 0) return 0;
    const std::string gbk = Utf8ToGbk(utf8);
    const size_t len = GbkPrefixLength(gbk, size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, gbk.data(), len);
    return len;
}

std::string ReadGbkField(const char* field, size_t size) { return GbkToUtf8(FixedFieldText(field, size)); }

}  // namespace platform
