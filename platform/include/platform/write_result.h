#pragma once
// What became of writing a file: written, or the system's error number of the
// step that failed, so that whoever tells the user can say why.
#include <cerrno>

namespace platform {

struct WriteResult {
    int error = 0;  // errno; 0 when the file was written

    bool Written() const { return error == 0; }
    explicit operator bool() const { return Written(); }

    // A failure; a step that left no errno counts as an input/output error.
    static WriteResult Failed(int error) { return {error != 0 ? error : EIO}; }
};

}  // namespace platform
