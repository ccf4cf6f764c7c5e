#include "acquisition/late_answer_window.h"

namespace acquisition {

void LateAnswerWindow::PollBegins(uint64_t lateCount) {
    // The count runs since the program first held the line: what came before
    // this acquisition's first poll is none of its polls'.
    if (!begun_) atStarts_.fill(lateCount);
    begun_ = true;
    atStarts_[next_] = lateCount;
    next_ = (next_ + 1) % kPolls;
}

bool LateAnswerWindow::Late(uint64_t lateCount) const { return begun_ && lateCount != atStarts_[next_]; }

}  // namespace acquisition
