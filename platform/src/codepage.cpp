#include "platform/codepage.h"

#include "platform/fixed_field.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// A converter of one direction, opened with the program and kept: a first
// conversion that came only after the process had spent its descriptors could
// not load the system's conversion modules, and every instrument text would
// show as replacement marks. One converter serves every thread in turn (not
// one per thread: a thread-local object with a destructor would keep a
// plug-in that converts loaded after it is closed).
class KeptConverter {
public:
    KeptConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~KeptConverter() {
        if (cd_ != kNoConverter) iconv_close(cd_);
    }
    KeptConverter(const KeptConverter&) = delete;
    KeptConverter& operator=(const KeptConverter&) = delete;
    template <class Fn>
    std::string Use(Fn&& convert) {
        const std::lock_guard lock(mutex_);
        return convert(cd_);
    }

private:
    std::mutex mutex_;
    iconv_t cd_;
};

KeptConverter& ToUtf8() {
    static KeptConverter converter("UTF-8", "GBK");
    return converter;
}

KeptConverter& ToGbk() {
    static KeptConverter converter("GBK", "UTF-8");
    return converter;
}

// Both are opened as the program (or the plug-in) loads.
[[maybe_unused]] const bool g_convertersOpened = (ToUtf8(), ToGbk(), true);

// Converts with iconv; on a sequence it cannot convert, writes `substitute`
// and skips `skip` input bytes (one byte, or one whole UTF-8 character).
std::string Convert(iconv_t cd, std::string_view input, std::string_view substitute, bool skipUtf8Character) {
    if (cd == kNoConverter) return std::string(input);
    // Each conversion starts from the initial state.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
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
    return out;
}

bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return ToUtf8().Use([&](iconv_t cd) { return Convert(cd, gbk, "\xEF\xBF\xBD", false); });
}

std::string Utf8ToGbk(std::string_view utf8) {
    return ToGbk().Use([&](iconv_t cd) { return Convert(cd, utf8, "?", true); });
}

size_t GbkPrefixLength(std::string_view gbk, size_t maxBytes) {
    size_t pos = 0;
    while (pos < gbk.size()) {
        const size_t width = IsGbkLeadByte(static_cast<unsigned char>(gbk[pos])) && pos + 1 < gbk.size() ? 2 : 1;
        if (pos + width > maxBytes) break;
        pos += width;
    }
    return pos;
}

size_t Utf8PrefixLength(std::string_view utf8, size_t maxBytes) {
    if (utf8.size() <= maxBytes) return utf8.size();
    size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    return length;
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
