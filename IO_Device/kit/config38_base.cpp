/*
 * Carries out the shared operations by asking the derived model for its image, live buffer,
 * new-file values and clock frame, then handing them to the kit's free functions. Those parts come
 * through virtual calls into the derived object, so these operations must not run from the base
 * constructor or destructor.
 */
#include "config38_base.h"

#include <algorithm>
#include <ctime>

namespace qz_kit {

int Config38Base::SetConfigImage(int length, const uint8_t* data) {
    if (length <= 0 || data == nullptr) return 0;
    const std::span<uint8_t> image = Image();
    // A shorter source replaces only the front: 60 bytes into a 100-byte image leave bytes 60 to
    // 99 as they were.
    std::memcpy(image.data(), data, std::min(static_cast<size_t>(length), image.size()));
    return 0;
}

int Config38Base::GetConfigImage(uint8_t** image) {
    if (image != nullptr) *image = Image().data();
    return static_cast<int>(Image().size());
}

int Config38Base::FileHeaderToHost(_tagQZHostHeader* host, const uint8_t* fileHeader) {
    // The qz_kit:: prefix is needed because the member of the same name hides the free function.
    return qz_kit::FileHeaderToHost(form_, GetHeaderParamA(), host, fileHeader);
}

int Config38Base::HostHeaderToFile(const _tagQZHostHeader* host, uint8_t* fileHeader) {
    return qz_kit::HostHeaderToFile(form_, host, fileHeader);
}

int Config38Base::InitFileHeader(_tagQZHostHeader* host) {
    if (host == nullptr) return form_.size;
    return qz_kit::InitFileHeader(form_, NewFile(), static_cast<int64_t>(std::time(nullptr)), host);
}

int Config38Base::GetLiveValues(void* destination) {
    if (destination == nullptr) return 0;
    const std::span<uint8_t> live = Live();
    // Clamped before the cast to size_t, where a negative size would turn into a huge copy length.
    const int size = std::clamp(LiveSize(), 0, static_cast<int>(live.size()));
    // Code that fills the live buffer must hold this same mutex, or the copy can mix two polls.
    std::lock_guard lock(liveMutex_);
    std::memcpy(destination, live.data(), static_cast<size_t>(size));
    return 1;
}

int Config38Base::SetDeviceClock(CModbusR* link) {
    return SetClock(link, static_cast<int64_t>(std::time(nullptr)), ClockFrame());
}

}  // namespace qz_kit
