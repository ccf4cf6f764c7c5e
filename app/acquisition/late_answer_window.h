#pragma once
// Whether an instrument whose poll failed answers, late: the link counts the
// instrument's answers that came after their wait (CModbusR::LateAnswers),
// also those a line-mate's poll took in, between polls, or that the poll of
// another frame passed over; the answers late to a poll come during the
// polls after it. So a failed poll met a late instrument when its answers
// came late during the last few polls; once a few polls heard nothing of it,
// it does not answer. Pure logic; the instrument keeps one on its port's
// consumer thread.
#include <array>
#include <cstddef>
#include <cstdint>

namespace acquisition {

class LateAnswerWindow {
public:
    // The polls over which late answers tell of a late instrument.
    static constexpr size_t kPolls = 3;

    // A poll begins; `lateCount` is the link's count now.
    void PollBegins(uint64_t lateCount);
    // At the end of a failed poll: whether its instrument's late answers
    // came during the last kPolls polls (this one included).
    bool Late(uint64_t lateCount) const;

private:
    std::array<uint64_t, kPolls> atStarts_{};  // the count at the starts of the last polls
    size_t next_ = 0;                          // where the next start goes: the oldest
    bool begun_ = false;
};

}  // namespace acquisition
