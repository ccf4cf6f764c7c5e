#pragma once
// Work spread over the machine's cores: the columns of a file's channels are
// read and summarised each on a thread of its own.
#include <functional>

namespace platform {

// The threads worth running at once here: the processor's cores, at least 1.
int MachineThreads();

// Runs work(i) for every i in [0, count), on up to `threads` threads at once,
// the calling one among them, and returns when every call has returned. The
// other threads are kept from one call to the next (no more than the machine
// has cores). An exception thrown by a call is thrown again here once all are
// done.
void ParallelFor(int count, int threads, const std::function<void(int)>& work);

}  // namespace platform
