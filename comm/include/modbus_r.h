#pragma once
// One Modbus master link to instruments: Modbus RTU on a serial line or Modbus
// TCP. Callers hand WriteComm a frame of address, function and data; the link
// adds the CRC or the MBAP header and ReadComm removes it again. The link
// retries nothing and its exchanges take no locks: one thread at a time uses it, and a
// WriteComm followed by its ReadComm is one exchange. Its traffic can be
// watched from any thread (link_traffic.h).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link_traffic.h"
#include "reply_length.h"
#include "step_end.h"
#include "wirelink_export.h"

namespace wirelink {
class Transport;
struct LineType;
struct LineMemory;
struct LineBook;
struct StepTries;
class OwedTries;
class AnswerTimes;
}  // namespace wirelink

class WIRELINK_API CModbusR {
public:
    // Link parameters: plain data, copied by value, one layout for every user.
    struct _tagCommParam {
        int32_t Addr;        // device address reported by GetDevAddr after a parameter-form open
        int32_t CommSleep;   // reply allowance in ms before the read time-outs start; <= 0: 500 serial, 50 TCP;
                             // at most 30000 counts
        int32_t Type;        // 0 serial line, 1 Modbus TCP; other values open nothing
        char COM[128];       // serial port: a device path below /dev/, or an old "COMn" name
        int32_t Baudrate;    // bit/s
        int32_t Parity;      // 0 none, 1 odd, 2 even, 3 mark, 4 space
        int32_t TCPMode;     // 0 connect to StrIP, 1 connect to StrDomain
        char StrIP[16];      // dotted IPv4 text
        char StrDomain[64];  // host name or dotted IPv4 text
        int32_t TCPPort;
    };

    // Results of OpenModbusR.
    enum OpenResult { kOpened = 0, kSerialFailed = 1, kTcpFailed = 2, kAlreadyOpen = 3 };

    // How a reply ends (reply_length.h).
    using ReplyLength = wirelink::ReplyLength;
    // How bringing a serial line back in step ended (step_end.h).
    using StepEnd = wirelink::StepEnd;

    // Largest frame (address, function, data) that WriteComm sends and ReadComm
    // hands back on each kind of line.
    static constexpr int kMaxSerialFrame = 510;
    static constexpr int kMaxTcpRequest = 255;
    static constexpr int kMaxTcpReply = 510;

    CModbusR();
    explicit CModbusR(const _tagCommParam* param);
    ~CModbusR();  // closes an open link

    // A link owns its port or socket, so it can be moved but never copied.
    CModbusR(CModbusR&& other) noexcept;
    CModbusR& operator=(CModbusR&& other) noexcept;
    CModbusR(const CModbusR&) = delete;
    CModbusR& operator=(const CModbusR&) = delete;

    int OpenModbusR(const _tagCommParam* param);  // parameter form
    int OpenModbusR();                            // bound form
    // Closes the line and opens it again, as CloseModbusR and OpenModbusR
    // would, but the new line takes the descriptor number of the old one
    // (and the wake descriptor stays): in a program short of descriptors no
    // other thread can take the line's place in between. A link that is not
    // open is opened.
    int ReopenModbusR();
    // The same, unless the waits are abandoned (then nothing is done and 0
    // returned): a stop that comes before or while it opens the line holds.
    int ReopenUnlessAbandoned();
    int IsOpen() const;
    // The system's error number (errno) of the last open that failed, for
    // the user to read why; 0 after an open that succeeded or failed for no
    // reason of the system's.
    int LastOpenError() const;
    int CloseModbusR();

    // Sends one request. Result: bytes written (len + 2 serial, len + 6 TCP),
    // -1 when the frame is empty, too long for the line, the write fails or
    // the line could not be brought in step (LastStepEnd), 0 on a link of
    // another type or a TCP link without a socket.
    // A serial reply carries nothing that tells whose it is, but Modbus RTU
    // rests on one instrument answering its requests in order, at most once
    // each. So ReadComm never takes for a request's reply one that a try
    // sent before it could give, however late it comes (another try of the
    // same frame aside: its answer carries the same registers). And while
    // the instrument at the frame's address may still owe an answer that
    // could be taken for this request's (also one that a link of this program
    // that held the line before left owed, or, on a line no link of this
    // program has held, any answer to another program's request), the link
    // first asks it requests whose answers no owed one could give (a shorter
    // read of registers it has answered or that this request asks, the one
    // its module named with SetInStepRequest, a standard read of one item),
    // each waiting by the line's one rule of waiting: its wait from its send,
    // again for each owed answer that arrives meanwhile (not where the
    // owner's requests end at a silence, SetTryLimits). An answer to one
    // settles every try before it, and the request goes out; where the
    // instrument's debts were not known, only once a second such request, of
    // another form, was answered with no answer nobody asked for on the way.
    // One try of them that got no answer ends the call, nothing of the
    // request sent: the next call asks again. A broadcast (address 0) is
    // never answered, so nothing is owed for it. A TCP reply names its
    // request, so there a late one is passed over.
    int WriteComm(const uint8_t* frame, int len);
    // The same, where the caller states how its reply ends (ReadComm's rule):
    // the link tells by it which owed answers could be taken for the reply.
    int WriteComm(const uint8_t* frame, int len, ReplyLength reply);
    // How the last WriteComm or ConfirmInStep ended bringing the line in
    // step: kInStep where WriteComm needed no exchange or the exchange
    // succeeded; otherwise why the request was not sent. The next request
    // asks again.
    StepEnd LastStepEnd() const;

    // Names a request the instrument at frame[0] answers, whose reply ends by
    // `reply`, for bringing the line back in step where it speaks a protocol
    // of its own: it must change nothing in the instrument (a read). Where
    // the instrument's debts are known, its answer is taken by its function
    // whatever its length where no owed answer could be that one, and asked
    // and told apart in that form from then on.
    void SetInStepRequest(const uint8_t* frame, int len, ReplyLength reply);
    // Asks the instrument at the device address (GetDevAddr) requests whose
    // answers no owed one could give, even where nothing is owed, as
    // WriteComm does, until one is answered after every answer owed there, up
    // to three tries without an answer (fewer as SetTryLimits allows). A TCP
    // link is in step at once; a link not open or abandoned gives kFailed.
    StepEnd ConfirmInStep();
    // How many whole replies came on this link that no owed request could
    // have been answered by, from instruments whose debts are known, and
    // frames that failed their check while an answer to a request that brings
    // the line in step was due: a transfer that saw one may hold an answer
    // taken for the wrong request.
    uint64_t StrayAnswers() const;
    // How many whole replies came on this link that no request of this
    // program was owed, from instruments whose debts nobody here knew
    // (answers to another program's requests, passed over).
    uint64_t ForeignAnswers() const;
    // Whether the instrument at the device address still owes answers to
    // requests a link of this program that held the line before this one
    // opened sent within the last six reply times (not to those it sent to
    // bring the line in step; the exchange that brings the line in step
    // judges by the same rule): a request that got no answer of its own may
    // have met an instrument still working through an earlier transfer.
    bool EarlierAnswersDue() const;
    // How many answers of the instrument at `address` came after the wait of
    // the try they answer was over (passed over as owed, by this link or
    // another on the same line), since this program first held the line: a
    // request whose own answer did not come while this count grew met an
    // instrument that answers, late.
    uint64_t LateAnswers(int address) const;

    // Reads the reply to the last request into buf, which holds capacity bytes.
    // Result: the frame's length (address, function, data) when it arrived whole
    // and passed its check; 0 when it failed the check or does not fit in buf;
    // serial: a raw count of 0, 1 or 2 when no more arrived (buf untouched);
    // TCP: -1 when no complete reply arrived in time or the connection failed.
    // On a serial line the reply of a standard function ends when complete; any
    // other ends at a silence (see ReplyLength).
    int ReadComm(uint8_t* buf, int capacity);

    // The same, where the caller states how its reply ends on a serial line:
    // ReadComm(buf, n, ReplyLength::CountAt(2, 3)) for a vendor read in the
    // form of function 3, ReplyLength::Fixed(6) for a six-byte echo. A rule
    // that describes no frame of this line (ReplyLength::Valid) reads nothing
    // and gives 0.
    int ReadComm(uint8_t* buf, int capacity, ReplyLength rule);

    int GetDevAddr() const;
    void SetEquipIdentity(int address, int recordInterval);
    std::string GetIndentityStr() const;

    // Replaces the built-in reply time-outs (serial: by baud rate; TCP: 5000 ms)
    // by one total time in ms; 0 restores them. For callers that must fail fast.
    void SetReplyTimeout(int totalMs);
    // The total time a reply may take now: the built-in one, or SetReplyTimeout's.
    int ReplyTimeoutMs() const;

    // How the request layer tries over this link, for an owner whose
    // requests must not hold a shared line for an instrument that does not
    // answer: at most `tries` tries a request (0: as many as it asks) and,
    // with `silenceEnds`, no further try after one that got no byte at all,
    // and no try (nor a try of bringing the line in step) that waits again
    // for late answers to earlier requests that come meanwhile.
    struct TryLimits {
        int tries = 0;
        bool silenceEnds = false;
    };
    void SetTryLimits(TryLimits limits);
    TryLimits GetTryLimits() const;
    // Whether the last ReadComm got no byte of its reply at all (a late reply
    // to an earlier request that it passed over is none), or the last
    // WriteComm that could not bring the line in step heard nothing in its
    // last try.
    bool LastReplySilent() const;

    // The longest time a reply of the instrument at the device address
    // (GetDevAddr) took, from the latest try of the request it answers to its
    // last byte, among its replies read whole since the last call (also the
    // late ones other requests passed over); -1 when none was. How fast an
    // instrument answers, for an owner that waits no longer for it than its
    // replies need.
    int TakeSlowestReplyMs();

    // From any thread: the exchange under way and every one after it fail at
    // once instead of waiting, until the link is opened again. For a stop that
    // must not wait out the reply time-outs of a silent instrument.
    void AbandonWaits();
    // Whether the waits are abandoned (until the link is opened again).
    bool WaitsAbandoned() const;

    // Hands every frame of every link in this process to `observer` from now on;
    // nullptr stops it. Any thread, any time (link_traffic.h).
    static void SetTrafficObserver(std::shared_ptr<wirelink::TrafficObserver> observer);

    static int IsIPAddress(const std::string& text);
    // The running program's folder with a trailing '/'.
    static std::string GetModulePath();
    static void GetCommParam(_tagCommParam* param);
    static void GetCommParam(_tagCommParam& param);
    static void SetCommParam(const _tagCommParam* param);
    static void SetCommParam(_tagCommParam param);

    // Identity: read directly by the instrument modules; set by SetEquipIdentity.
    int32_t _nDevAddr;
    int32_t _nReadInt;

private:
    void TakeParam(const _tagCommParam& param);  // and the line type it names

    // Read by other threads (IsOpen) while the thread that uses the link
    // opens and closes it.
    std::atomic<int32_t> open_{0};
    _tagCommParam param_;
    int32_t transaction_ = 0;  // last MBAP transaction id used
    int32_t replyTimeoutMs_ = 0;
    int32_t openError_ = 0;
    const wirelink::LineType* line_ = nullptr;  // nullptr: a type that opens nothing
    int32_t replyTotalMs_ = 0;                  // from the record, unless SetReplyTimeout overrides it
    int32_t replySilenceMs_ = 0;
    std::unique_ptr<wirelink::Transport> transport_;
    std::vector<uint8_t> wire_;  // the last request, then the last reply, as on the wire
    // An eventfd, readable while waits are abandoned; held only while the
    // link is open, so that a closed line holds no descriptor. Another
    // thread's AbandonWaits writes it under wakeMutex_; the thread that uses
    // the link makes and closes it under that lock too.
    int wakeFd_ = -1;
    std::mutex wakeMutex_;
    // The same, read without a call to the system before every request.
    std::atomic<bool> abandoned_{false};
    TryLimits tryLimits_;
    bool lastReplySilent_ = false;
    StepEnd lastStepEnd_ = StepEnd::kInStep;
    std::chrono::steady_clock::time_point sentAt_{};  // of the last request
    // What the link knows of its line (the tries whose answers it still owes,
    // the requests that bring it in step): a serial line's is the process's
    // while no link holds it (line_memory.h). And how long each instrument's
    // answers took.
    std::unique_ptr<wirelink::LineMemory> memory_;
    uint64_t memoryKey_ = 0;  // the serial line memory_ is of (0: none)
    std::unique_ptr<wirelink::AnswerTimes> answerTimes_;

    // Opens the line; `clearAbandon`: waits abandoned before wait again.
    int Open(bool clearAbandon);
    int Reopen(bool clearAbandon);
    // What the link knows of the line just opened.
    void RecallLine();
    // Leaves what it knows of a serial line for the next link that opens it.
    void LeaveLine();
    // Whether the frame may go out now; not when the line failed, the
    // waits were abandoned or the line is out of step.
    bool BringInStep(const uint8_t* frame, int len, ReplyLength reply);
    // How an exchange that brings the line in step tries over this link: at
    // most `tries` tries, or fewer as the owner allows.
    wirelink::StepTries InStepTries(int tries) const;
    // The wake descriptor: made when missing (false, errno telling why, when
    // it cannot be), closed, handed to a link moved to.
    bool HoldWakeFd();
    void ReleaseWakeFd();
    int TakeWakeFd();
    // An opened line waits again: no abandon from before counts.
    void WaitAgain();
    // The line just opened is the link's.
    void Opened();
    wirelink::OwedTries& Owed();
    // The open line and what the link knows of it, for the in-step routines.
    wirelink::LineBook Book();
};
