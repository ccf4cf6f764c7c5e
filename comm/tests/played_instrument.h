#pragma once
// Instruments the tests play on a pseudo-terminal, for the link's tests of a
// line out of step: they answer every address's reads in order, each at most
// once, late, cut short, malformed or not at all as a test says, or lose
// what comes while they are busy.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "modbus_r.h"

namespace comm_test {

using Bytes = std::vector<uint8_t>;

// The frame (address, function, data) with its CRC.
Bytes Framed(Bytes frame);

// A read of `count` items from `first`.
Bytes ReadFrom(uint8_t function, uint16_t first, uint16_t count, uint8_t address = 1);

// The answer to a read (without CRC): registers holding their own numbers, in
// the form of function 3 whatever the function (but the bit reads' functions
// 1 and 2, answered in theirs, every bit set).
Bytes RegistersFor(const Bytes& read);

// A pseudo-terminal whose other end the instrument holds, on a thread. It
// takes the requests one at a time: a late answer is written after its pause,
// and only then is the next request taken (one it loses while busy is read
// and dropped meanwhile).
class PlayedInstrument {
public:
    struct Behaviour {
        // How late (ms) the n-th try of each frame is answered; tries past
        // the list at once.
        std::vector<int> lateMs;
        // How late (ms) its next answers are, whatever their frames: a while busy.
        std::vector<int> busyLateMs;
        bool losesWhileBusy = false;
        // Answers another program's requests still owed, said before the
        // answer to the first request, each after its pause (ms).
        std::vector<std::pair<int, Bytes>> othersOwed;
        // Frames answered otherwise than with their registers.
        std::map<Bytes, Bytes> answers;
        // Falls silent for good after so many answers (-1: never).
        int answersBeforeSilence = -1;
        // Functions it gives no answer at all, not even an exception.
        std::set<uint8_t> ignored;
        // The items it serves: a standard read of any other is refused with
        // an exception reply (no such data address).
        uint16_t servesFrom = 0;
        int serves = 0x10000;
        // Its first answer stops after so many bytes (0: whole), and it is
        // silent so long (ms) after.
        size_t firstAnswerCutAfter = 0;
        int silentAfterCutMs = 0;
        // Every other answer of this function (0: none) is one data byte
        // short, its count and check saying so.
        uint8_t everyOtherShort = 0;
    };

    explicit PlayedInstrument(Behaviour behaviour);
    ~PlayedInstrument();
    PlayedInstrument(const PlayedInstrument&) = delete;
    PlayedInstrument& operator=(const PlayedInstrument&) = delete;

    // A link record for its line (address 1, 115200 baud, the least allowance).
    CModbusR::_tagCommParam Param() const;

    // While silent, requests are read and answered with nothing; at one
    // address only, or at all (0).
    void SetSilent(bool silent, uint8_t address = 0);
    // From now on the n-th try of each frame is answered so late.
    void SetFrameLateness(std::vector<int> lateMs);
    // Faults of the next requests or answers, whatever their frames: the
    // next `count` requests lost; the next answer `ms` late (in order: those
    // after it wait behind it); cut after `bytes`; one data byte short.
    void LoseNext(int count);
    void LateNext(int ms);
    void CutNext(size_t bytes);
    void ShortNext();
    // A byte of noise on the line now.
    void Noise(uint8_t byte);
    // No fault of those above is to come.
    void ClearFaults();

    // The requests it took (address, function, data).
    std::vector<Bytes> Requests();
    // When it wrote the last answer to another program's request.
    std::chrono::steady_clock::time_point LastOthersAnswer();
    // Whether answers to another program's requests are still to be said:
    // it says them before its first answer.
    bool OthersDue();
    // Whether it has nothing left to answer: no request waiting, none under way.
    bool Idle();
    // What it did, a line each, for the text of a failure.
    std::string Log();

private:
    static constexpr int kNone = 256;
    using Clock = std::chrono::steady_clock;

    bool Read(int ms);
    bool Sleep(int ms);
    void Write(const Bytes& bytes);
    void Note(const std::string& what, const Bytes& bytes);
    // Under mutex_: whether the request gets no answer, and how late and how
    // its answer goes on the wire.
    bool Unanswered(const Bytes& request);
    int LatenessOf(const Bytes& request);
    Bytes AnswerTo(const Bytes& request);
    void Serve();

    Behaviour behaviour_;
    int master_ = -1, slave_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> silentAt_{kNone};
    std::atomic<bool> busy_{false};
    Bytes pending_;
    int answered_ = 0;
    bool shortNext_ = false;  // everyOtherShort's turn
    std::mutex mutex_;        // guards what follows, and behaviour_ once serving
    size_t busyTaken_ = 0;    // of behaviour_.busyLateMs
    int lose_ = 0;
    size_t cut_ = 0;
    bool short_ = false;
    std::map<Bytes, int> tries_;
    std::vector<Bytes> requests_;
    Clock::time_point lastOthersAnswer_{};
    size_t othersSaid_ = 0;
    const Clock::time_point start_ = Clock::now();
    std::string log_;
    std::thread thread_;
};

}  // namespace comm_test
