#include "device_protocol.h"

#include <algorithm>
#include <array>
#include <thread>

#include "modbus_r.h"

namespace k04 {
namespace {

constexpr uint8_t kIndexFunction = 0x41;
constexpr uint8_t kIndexSubFunction = 0x01;
constexpr uint8_t kDescriptorFunction = 0x64;
constexpr uint8_t kDataReadFunction = 0x66;
constexpr uint8_t kDataWriteFunction = 0x67;
constexpr uint8_t kExceptionBit = 0x80;
constexpr unsigned kSpaceBytes = 65536;

struct ExceptionTexts {
    const char* english;
    const char* chinese;
};

constexpr std::array<ExceptionTexts, 8> kExceptionTexts{{
    {"no this command!", "从机接收的是一个不能执行功能码"},
    {"Data address error!", "数据地址非法"},
    {"Data Value error!", "数据数值非法"},
    {"slave error!", "从机设备故障"},
    {"affirm!", "确认"},
    {"slave is busy!", "从机设备忙"},
    {"denial!", "否定"},
    {"Parity error!", "内存奇偶校验异常"},
}};

void PutU16(uint8_t* at, unsigned value) {
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}

}  // namespace

void SwapWordBytes(uint8_t* data, unsigned length) {
    for (unsigned i = 0; i + 1 < length; i += 2) std::swap(data[i], data[i + 1]);
}

std::string ExceptionText(int code, cfg::PluginLanguage language) {
    if (code < 1 || code > static_cast<int>(kExceptionTexts.size())) return {};
    const ExceptionTexts& texts = kExceptionTexts[static_cast<size_t>(code - 1)];
    return language == cfg::PluginLanguage::kChinese ? texts.chinese : texts.english;
}

DeviceProtocol::DeviceProtocol(CModbusR* link, cfg::PluginLanguage language) : link_(link), language_(language) {}

void DeviceProtocol::SetExceptionText(int code) {
    errCode_ = code & 0xFF;
    errText_ = ExceptionText(errCode_, language_);
}

bool DeviceProtocol::LinkUsable() const { return link_ != nullptr && link_->IsOpen() != 0; }

int DeviceProtocol::ReadBlock41(unsigned offset, int length, uint8_t* destination) {
    return Read(Space::kIndex, offset, length, destination);
}

int DeviceProtocol::ReadHeader64(unsigned /*offset*/, int length, uint8_t* destination) {
    return Read(Space::kDescriptor, 0, length, destination);
}

int DeviceProtocol::ReadBlock66(unsigned offset, int length, uint8_t* destination) {
    return Read(Space::kData, offset, length, destination);
}

int DeviceProtocol::Read(Space space, unsigned offset, int length, uint8_t* destination) {
    if (!LinkUsable()) return 0;
    if (length <= 0) return 1;
    // Registers hold two bytes: an odd offset has no register of its own.
    if (offset % 2 != 0 || offset >= kSpaceBytes || static_cast<unsigned>(length) > kSpaceBytes - offset) return 0;
    for (int done = 0; done < length; done += kChunkBytes) {
        const int bytes = std::min(kChunkBytes, length - done);
        const unsigned firstRegister = (offset + static_cast<unsigned>(done)) / 2;
        if (!ReadChunk(space, firstRegister, bytes, destination + done)) return 0;
    }
    return 1;
}

bool DeviceProtocol::TakeException(const uint8_t* reply, int length, uint8_t function) {
    if (length < 3 || reply[1] != (function | kExceptionBit)) return false;
    SetExceptionText(reply[2]);
    return true;
}

bool DeviceProtocol::ReadChunk(Space space, unsigned firstRegister, int bytes, uint8_t* destination) {
    const unsigned registers = (static_cast<unsigned>(bytes) + 1) / 2;
    const uint8_t address = static_cast<uint8_t>(link_->GetDevAddr());
    uint8_t request[7];
    int requestLength = 0;
    request[requestLength++] = address;
    uint8_t function = kDataReadFunction;
    if (space == Space::kIndex) {
        function = kIndexFunction;
        request[requestLength++] = function;
        request[requestLength++] = kIndexSubFunction;
    } else {
        function = space == Space::kDescriptor ? kDescriptorFunction : kDataReadFunction;
        request[requestLength++] = function;
    }
    PutU16(request + requestLength, firstRegister);
    PutU16(request + requestLength + 2, registers);
    requestLength += 4;
    // The index reply carries a byte before its count.
    const int dataStart = space == Space::kIndex ? 4 : 3;

    std::array<uint8_t, kReadBufferBytes> reply{};
    for (int attempt = 0; attempt < kTries; ++attempt) {
        link_->WriteComm(request, requestLength);
        const int length = link_->ReadComm(reply.data(), static_cast<int>(reply.size()),
                                           CModbusR::ReplyLength::CountAt(dataStart - 1, dataStart));
        if (length <= 0 || reply[0] != address) continue;
        if (TakeException(reply.data(), length, function)) continue;
        if (reply[1] != function || length < dataStart) continue;
        // A reply that does not carry exactly the registers asked for would
        // leave stale bytes in the block: it is a failed try, never a success.
        const unsigned count = reply[static_cast<size_t>(dataStart - 1)];
        if (count != 2 * registers || static_cast<unsigned>(length) < static_cast<unsigned>(dataStart) + count)
            continue;
        uint8_t* words = reply.data() + dataStart;
        SwapWordBytes(words, count);
        std::copy_n(words, bytes, destination);
        return true;
    }
    return false;
}

int DeviceProtocol::WriteBlock67(unsigned offset, int length, const uint8_t* source) {
    if (!LinkUsable()) return 0;
    if (length <= 0) return 1;
    if (offset % 2 != 0 || offset >= kSpaceBytes || static_cast<unsigned>(length) > kSpaceBytes - offset) return 0;
    for (int done = 0; done < length; done += kChunkBytes) {
        const int bytes = std::min(kChunkBytes, length - done);
        const unsigned firstRegister = (offset + static_cast<unsigned>(done)) / 2;
        if (!WriteChunk(firstRegister, bytes, source + done)) return 0;
    }
    return 1;
}

bool DeviceProtocol::WriteChunk(unsigned firstRegister, int bytes, const uint8_t* source) {
    // A frame declares whole registers: an odd tail gets a zero pad byte so the
    // count and the data carried always agree.
    const unsigned registers = (static_cast<unsigned>(bytes) + 1) / 2;
    const uint8_t address = static_cast<uint8_t>(link_->GetDevAddr());
    std::array<uint8_t, 6 + kChunkBytes> request{};
    request[0] = address;
    request[1] = kDataWriteFunction;
    PutU16(request.data() + 2, firstRegister);
    PutU16(request.data() + 4, registers);
    std::copy_n(source, bytes, request.data() + 6);
    const int requestLength = 6 + static_cast<int>(2 * registers);

    std::array<uint8_t, kWriteReplyBufferBytes> reply{};
    for (int attempt = 0; attempt < kTries; ++attempt) {
        link_->WriteComm(request.data(), requestLength);
        // The instrument stores the block before it answers.
        if (writePause_.count() > 0) std::this_thread::sleep_for(writePause_);
        const int length = link_->ReadComm(reply.data(), static_cast<int>(reply.size()));
        if (length <= 0 || reply[0] != address) continue;
        if (TakeException(reply.data(), length, kDataWriteFunction)) continue;
        if (length >= 3 && reply[1] == kDataWriteFunction && reply[2] == 0) return true;
    }
    return false;
}

}  // namespace k04
