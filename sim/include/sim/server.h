#pragma once
// Serves one slave, or several on one line, over a pseudo-terminal (Modbus RTU)
// or over TCP on 127.0.0.1 (Modbus TCP), on a thread of its own, with faults
// that tests inject. On a line of several, as on an RS-485 bus, each slave
// answers only its own address and a request to an address nobody has gets no
// answer.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sim/slave.h"

namespace sim {

struct Fault {
    enum Kind {
        kSilence,             // no reply at all
        kBadCrc,              // RTU: the last check byte is wrong (TCP: no effect)
        kWrongTransactionId,  // TCP: the reply carries the request's id + 1 (RTU: no effect)
        kWrongAddress,        // the reply's address / unit byte is the slave's + 1
        kShortReply,          // only the first half of the frame (at least a byte) is sent
        kSplitReply,          // the frame is sent in two pieces, delayMs apart
        kLateReply,           // the whole frame is sent after delayMs; the line serves nothing meanwhile
        kExceptionReply,      // an exception reply with exceptionCode; the request is not run
        // The whole frame is sent delayMs after its request came, on its own
        // timer, while the line goes on serving (an instrument busy for a
        // while beside answering line-mates); the slave's later replies follow
        // it, so that it still answers in order.
        kDeferredReply,
    };
    Kind kind = kSilence;
    int delayMs = 0;
    uint8_t exceptionCode = kIllegalDataAddress;
    int count = 1;  // how many of the following replies it applies to
    // Requests that get no reply (broadcasts, other addresses) use up none.
    uint8_t address = 0;  // only the replies of the slave at this address; 0: whichever slave's
};

class Server {
public:
    // TCP on 127.0.0.1; port 0 takes any free port. Throws std::runtime_error on failure.
    static std::unique_ptr<Server> StartTcp(Slave& slave, uint16_t port = 0);
    // A new pseudo-terminal in raw mode; the Modbus master opens the device that
    // Where() names. Throws std::runtime_error on failure.
    static std::unique_ptr<Server> StartPty(Slave& slave);
    // The same for a line of slaves, which outlive the server. Throws
    // std::invalid_argument for no slave, a null one, or an address two share.
    static std::unique_ptr<Server> StartTcp(const std::vector<Slave*>& slaves, uint16_t port = 0);
    static std::unique_ptr<Server> StartPty(const std::vector<Slave*>& slaves);

    virtual ~Server();  // stops serving and joins the thread

    // "tcp 127.0.0.1:PORT" or "pty /dev/pts/N": what instrument-sim prints first.
    virtual std::string Where() const = 0;

    // Faults apply to the next replies, whichever slave gives them; a later
    // Inject replaces an earlier one.
    void Inject(const Fault& fault);
    void ClearFaults();

    // Byte pacing: every reply byte is sent on its own and takes 10 bit times
    // at this baud rate (0 = no pacing, the frame is written at once).
    void SetPacingBaud(int baud);

    // Requests received so far (complete frames, whether answered or not; frames
    // failing the RTU check or of another protocol than Modbus do not count).
    int RequestsReceived() const;
    // Of those, the ones no instrument of the line answered (none at the
    // address, or it gave no reply); counted once that is known, so a request
    // still being answered is never among them.
    int RequestsUnanswered() const;

protected:
    using Clock = std::chrono::steady_clock;

    // A reply PDU and the fault it carries, if any.
    struct Reply {
        Bytes pdu;
        std::optional<Fault> fault;
    };

    explicit Server(const std::vector<Slave*>& slaves);

    // Starts Serve() on the server thread: the last step of a subclass constructor.
    void Launch();
    // Stops and joins the server thread: the first step of a subclass destructor,
    // before the members Serve() uses go away.
    void Halt();

    // The server loop; it returns once WakeFd() turns readable.
    virtual void Serve() = 0;
    // Writes some bytes without blocking, like write(2).
    virtual ssize_t WriteSome(int fd, const uint8_t* data, size_t size);

    // Readable once the server is asked to stop; every wait polls it too.
    int WakeFd() const { return wakeFd_; }
    // Sleeps until the time point; false when the server is stopping instead.
    bool SleepUntil(Clock::time_point until) const;

    // Counts a complete request frame.
    void CountRequest();
    void CountUnanswered();

    // The slave that has this address now, or null.
    Slave* SlaveAt(uint8_t address) const;
    // The slave of a line of one, or null on a line of several.
    Slave* OnlySlave() const;

    // Runs a request addressed to `slave` and says what to answer, with the
    // fault that reply carries; nothing when there is no reply.
    std::optional<Reply> Answer(Slave& slave, const Bytes& requestPdu);
    // Runs a broadcast on every slave; it gets no reply and uses up no fault.
    void Broadcast(const Bytes& requestPdu);

    // Sends a framed reply of the slave at `address`, applying the faults that
    // act on the bytes (silence, short, split, late, deferred) and the pacing.
    // False when the peer is gone or the server is stopping.
    bool Transmit(int fd, uint8_t address, const Bytes& frame, const std::optional<Fault>& fault);

    // Deferred replies: when the next one is due, if any; sending those that
    // are due; dropping those for a peer that went away.
    std::optional<Clock::time_point> NextDue() const;
    void SendDue();
    void DropDeferred(int fd);

    // How long a serial line must stay quiet to end a frame: 3.5 characters at
    // the pacing baud rate, at least 5 ms.
    std::chrono::microseconds InterFrameSilence() const;

private:
    std::optional<Fault> TakeFault(bool exceptionOnly, uint8_t address);
    bool WriteAll(int fd, const uint8_t* data, size_t size);
    bool WritePaced(int fd, const uint8_t* data, size_t size);

    std::vector<Slave*> slaves_;
    std::mutex faultMutex_;
    std::optional<Fault> fault_;  // count holds the replies still to affect
    // Replies on their own timers, due in order (the server thread's).
    struct Deferred {
        int fd;
        uint8_t address;
        Clock::time_point due;
        Bytes frame;
    };
    std::vector<Deferred> deferred_;
    std::atomic<int> pacingBaud_{0};
    std::atomic<int> requests_{0};
    std::atomic<int> unanswered_{0};
    int wakeFd_ = -1;
    std::thread thread_;
};

}  // namespace sim
