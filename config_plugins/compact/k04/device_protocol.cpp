/*
 * Reads and writes byte ranges of the instrument's register spaces as Modbus frames. The block
 * reads and WriteBlock67 pass through InChunks, which checks link and range and cuts the range
 * into frames; ReadChunk and WriteChunk build these and Exchange sends them. The calls give 1 or
 * 0, and failure_, failedAt_ and failedWriting_ keep what FailureText needs until Begin resets
 * them for the next call. Reads deliver words low byte first, while writes expect the caller to
 * have swapped them already.
 */
#include "device_protocol.h"

#include <algorithm>
#include <array>

#include "modbus_r.h"
#include "platform/byte_order.h"
#include "refusals.h"

namespace k04 {
namespace {

using request::ReplyRule;

constexpr uint8_t kIndexFunction = 0x41;
constexpr uint8_t kIndexSubFunction = 0x01;
constexpr uint8_t kDescriptorFunction = 0x64;
constexpr uint8_t kDataReadFunction = 0x66;
constexpr uint8_t kDataWriteFunction = 0x67;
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

// Registers hold two bytes: an odd offset has no register of its own, and a
// range may not pass the space's end.
bool InSpace(unsigned offset, int length) {
    // The offset is tested before the subtraction, which could wrap otherwise. At offset 65534 a
    // length of 2 fits and 3 does not; a negative length turns into a huge unsigned value and is
    // refused.
    return offset % 2 == 0 && offset < kSpaceBytes && static_cast<unsigned>(length) <= kSpaceBytes - offset;
}

}  // namespace

std::string ExceptionText(int code, cfg::PluginLanguage language) {
    if (code < 1 || code > static_cast<int>(kExceptionTexts.size())) return {};
    // Codes start at 1 and the table at 0, so code 2 gives the second entry, "Data address
    // error!".
    const ExceptionTexts& texts = kExceptionTexts[static_cast<size_t>(code - 1)];
    return language == cfg::PluginLanguage::kChinese ? texts.chinese : texts.english;
}

DeviceProtocol::DeviceProtocol(CModbusR* link, cfg::PluginLanguage language) : link_(link), language_(language) {
    // A read of the descriptor's first register: every K04 instrument
    // answers it, and it changes nothing.
    if (request::LinkUsable(link)) {
        // The last two bytes ask for 1 register, hence the 2 data bytes the rule expects.
        const uint8_t descriptor[] = {request::FrameAddress(*link), kDescriptorFunction, 0, 0, 0, 1};
        request::NameInStepRequest(link, descriptor, sizeof descriptor, {ReplyRule::kByteCount, 2});
    }
    inStep_.emplace(link);
}

void DeviceProtocol::SetExceptionText(int code) {
    errCode_ = code & 0xFF;
    errText_ = ExceptionText(errCode_, language_);
}

bool DeviceProtocol::Begin(unsigned offset, bool writing) {
    failure_ = {};
    // Set before the link is tested, so that a closed link's failure also carries the position and
    // direction.
    failedAt_ = offset;
    failedWriting_ = writing;
    if (request::LinkUsable(link_)) return true;
    failure_.kind = request::Failure::kLinkClosed;
    return false;
}

std::string DeviceProtocol::FailureText() const {
    return FrameFailureText(failure_, failedWriting_, failedAt_, language_);
}

int DeviceProtocol::ReadBlock41(unsigned offset, int length, uint8_t* destination) {
    return Read(Space::kIndex, offset, length, destination);
}

int DeviceProtocol::ReadHeader64(unsigned /*offset*/, int length, uint8_t* destination) {
    // The descriptor is read from its start; the caller's offset is ignored.
    return Read(Space::kDescriptor, 0, length, destination);
}

int DeviceProtocol::ReadBlock66(unsigned offset, int length, uint8_t* destination) {
    return Read(Space::kData, offset, length, destination);
}

int DeviceProtocol::Exchange(const uint8_t* frame, int length, uint8_t* reply, int capacity, ReplyRule rule,
                             std::chrono::milliseconds pause) {
    const int received = request::Request(link_, frame, length, reply, capacity, rule,
                                          {.tries = kTries, .pauseBeforeReply = pause, .failure = &failure_});
    // Also an exception a later try got past: the instrument said it.
    if (failure_.exceptionCode != 0) SetExceptionText(failure_.exceptionCode);
    // Sticky across exchanges: one unanswered try keeps it set, and Begin does not clear it.
    tryUnanswered_ = tryUnanswered_ || failure_.tryUnanswered;
    return received;
}

bool DeviceProtocol::Fits(unsigned offset, int length) {
    if (InSpace(offset, length)) return true;
    failure_.kind = request::Failure::kInvalidRequest;
    return false;
}

// A length of 0 or less succeeds without a frame, but only on a usable link, since Begin runs
// first. Chunks moved before a failure stay moved; nothing is rolled back.
template <class MoveChunk>
int DeviceProtocol::InChunks(unsigned offset, int length, bool writing, MoveChunk move) {
    if (!Begin(offset, writing)) return 0;
    if (length <= 0) return 1;
    if (!Fits(offset, length)) return 0;
    for (int done = 0; done < length; done += kChunkBytes) {
        const int bytes = std::min(kChunkBytes, length - done);
        // Moved on with each chunk, so a failure names that chunk's own offset. Halving it gives
        // the register, offset 100 being register 50, which needs kChunkBytes to be even.
        failedAt_ = offset + static_cast<unsigned>(done);
        if (!move(failedAt_ / 2, bytes, done)) return 0;
    }
    return 1;
}

int DeviceProtocol::Read(Space space, unsigned offset, int length, uint8_t* destination) {
    return InChunks(offset, length, false, [&](unsigned firstRegister, int bytes, int done) {
        return ReadChunk(space, firstRegister, bytes, destination + done);
    });
}

bool DeviceProtocol::ReadChunk(Space space, unsigned firstRegister, int bytes, uint8_t* destination) {
    const unsigned registers = (static_cast<unsigned>(bytes) + 1) / 2;
    uint8_t frame[7] = {request::FrameAddress(*link_)};
    int frameLength = 1;
    if (space == Space::kIndex) {
        frame[frameLength++] = kIndexFunction;
        frame[frameLength++] = kIndexSubFunction;
    } else {
        frame[frameLength++] = space == Space::kDescriptor ? kDescriptorFunction : kDataReadFunction;
    }
    platform::StoreBe16(frame + frameLength, firstRegister);
    platform::StoreBe16(frame + frameLength + 2, registers);
    frameLength += 4;
    // The index reply carries a byte before its count. A reply that does not
    // carry exactly the registers asked for would leave stale bytes in the
    // block: it never counts.
    const int countAt = space == Space::kIndex ? 3 : 2;
    std::array<uint8_t, kReadBufferBytes> reply{};
    const ReplyRule rule{ReplyRule::kByteCount, static_cast<int>(2 * registers), countAt};
    if (Exchange(frame, frameLength, reply.data(), static_cast<int>(reply.size()), rule, {}) == 0) return false;
    uint8_t* words = reply.data() + countAt + 1;
    // Swapped before the copy for the sake of odd lengths: of 5 bytes, the last is the low byte of
    // the third register, which arrives second in its pair. The copy then drops the sixth byte.
    platform::SwapWordBytes(words, 2 * registers);
    std::copy_n(words, bytes, destination);
    return true;
}

// `source` goes out as it stands, so it must already be high byte first; Device::Download swaps
// its copy before the call.
int DeviceProtocol::WriteBlock67(unsigned offset, int length, const uint8_t* source) {
    return InChunks(offset, length, true, [&](unsigned firstRegister, int bytes, int done) {
        return WriteChunk(firstRegister, bytes, source + done);
    });
}

bool DeviceProtocol::WriteChunk(unsigned firstRegister, int bytes, const uint8_t* source) {
    // A frame declares whole registers: an odd tail gets a zero pad byte so the
    // count and the data carried always agree.
    const unsigned registers = (static_cast<unsigned>(bytes) + 1) / 2;
    // The array starts zeroed, which supplies the pad: 5 bytes give 3 registers and a frame of 12
    // bytes, the last one zero.
    std::array<uint8_t, 6 + kChunkBytes> frame{request::FrameAddress(*link_), kDataWriteFunction};
    platform::StoreBe16(frame.data() + 2, firstRegister);
    platform::StoreBe16(frame.data() + 4, registers);
    std::copy_n(source, bytes, frame.data() + 6);
    const int frameLength = 6 + static_cast<int>(2 * registers);
    // The instrument stores the block before it answers.
    std::array<uint8_t, kWriteReplyBufferBytes> reply{};
    return Exchange(frame.data(), frameLength, reply.data(), static_cast<int>(reply.size()), {ReplyRule::kZeroStatus},
                    writePause_) > 0;
}

}  // namespace k04
