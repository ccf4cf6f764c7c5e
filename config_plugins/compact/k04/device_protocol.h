#pragma once
// The K04 family's vendor block transfers. Configuration blocks live in three
// register spaces reached with vendor function codes: the index chain (0x41,
// sub-function 1, read only), the descriptor (0x64, read only, always from its
// start) and the data chain (0x66 read, 0x67 write). A byte offset B of a space
// is register B/2. Ranges move in chunks of 160 bytes with up to three tries per
// chunk (the request layer's rule: a reply counts only when it echoes address
// and function and carries exactly the registers asked). Buffers on this side
// hold every word low byte first; reads exchange the bytes of each word while
// copying, WriteBlock67 sends its buffer as it stands.
//
// One DeviceProtocol serves one transfer over the host's open link, which it
// never opens, closes or frees.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "plugin_language.h"
#include "request/request.h"

class CModbusR;

namespace k04 {

// The text recorded for an exception code in a build's language ("" for codes
// outside 1-8).
std::string ExceptionText(int code, cfg::PluginLanguage language);

class DeviceProtocol {
public:
    static constexpr int kChunkBytes = 160;
    static constexpr int kTries = 3;
    static constexpr int kReadBufferBytes = 400;
    static constexpr int kWriteReplyBufferBytes = 32;

    DeviceProtocol(CModbusR* link, cfg::PluginLanguage language);

    // Each moves `length` bytes at byte `offset` of its space: 1 done, 0 failed
    // (closed link, a range that is not register-aligned or passes the space's
    // 65536 bytes, or a chunk that failed three tries). A length of 0 or less
    // sends nothing and returns 1. On failure the chunks before the failing one
    // stay transferred. An odd length reads or writes one register more: a read
    // copies only the bytes asked for, a write sends a zero pad byte last.
    int ReadBlock41(unsigned offset, int length, uint8_t* destination);
    int ReadHeader64(unsigned offset, int length, uint8_t* destination);  // offset unused: always from register 0
    int ReadBlock66(unsigned offset, int length, uint8_t* destination);
    int WriteBlock67(unsigned offset, int length, const uint8_t* source);

    // Records an exception reply's code (low byte) and its text.
    void SetExceptionText(int code);

    // The last exception reply: code 1-8 (0 when none) and its text.
    int ErrCode() const { return errCode_; }
    const std::string& ErrText() const { return errText_; }

    // Why the last range failed, in the build's language: the byte of its
    // space where the failing chunk starts and what the chunk's last try met
    // (or why no frame could carry it); "" when the last range moved.
    std::string FailureText() const;
    // Whether answers of this transfer came late or belonged to another
    // program: a try got no answer in time (also one that a later try made
    // good), an answer came that no request was owed, or answers to another
    // program's requests were passed over as it began.
    bool AnswersCameLate() const { return tryUnanswered_ || inStep_->StrayCame() || inStep_->ForeignCame(); }
    // Whether the line was in step throughout the transfer, asked once its
    // last range moved (request::InStepWatch::Confirm).
    request::Failure::Kind ConfirmInStep() { return inStep_->Confirm(); }

    // The wait after sending each write frame before reading its reply (the
    // instrument needs it to store the block); tests shorten it.
    void SetWritePause(std::chrono::milliseconds pause) { writePause_ = pause; }

private:
    enum class Space { kIndex, kDescriptor, kData };
    // Moves a range in chunks, `move(firstRegister, bytes, done)` moving the
    // chunk at byte `done` of the range; 1 or 0 as the transfers above.
    template <class MoveChunk>
    int InChunks(unsigned offset, int length, bool writing, MoveChunk move);
    int Read(Space space, unsigned offset, int length, uint8_t* destination);
    bool ReadChunk(Space space, unsigned firstRegister, int bytes, uint8_t* destination);
    bool WriteChunk(unsigned firstRegister, int bytes, const uint8_t* source);
    // Sends one frame through the request layer; records an exception reply.
    int Exchange(const uint8_t* frame, int length, uint8_t* reply, int capacity, request::ReplyRule rule,
                 std::chrono::milliseconds pause);

    // Keeps where a range of the space fails and why; false when the link is closed.
    bool Begin(unsigned offset, bool writing);
    // Whether the range lies in whole registers of the space; why not when not.
    bool Fits(unsigned offset, int length);

    CModbusR* link_;
    cfg::PluginLanguage language_;
    request::Failure failure_;
    unsigned failedAt_ = 0;
    bool failedWriting_ = false;
    int errCode_ = 0;
    std::string errText_;
    bool tryUnanswered_ = false;
    // Made once the request that brings the line in step is named.
    std::optional<request::InStepWatch> inStep_;
    std::chrono::milliseconds writePause_{500};
};

}  // namespace k04
