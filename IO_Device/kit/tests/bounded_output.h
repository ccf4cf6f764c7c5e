#pragma once
// The check every operation that writes a fixed-width field into a caller's
// buffer must pass: at capacities below, at and above the width, 0 and with a
// null buffer, it writes min(width, capacity) bytes and nothing past them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace bounded_output {

// What an operation answers: the bytes it wrote, or the length of the text it
// wrote (its bytes before the first 0).
enum class Answer { kBytesWritten, kTextLength };

// write(buffer, capacity) -> its answer. `full` is what the operation writes at
// full width (exactly `width` bytes). For a text field a capacity short of the
// width keeps the longest whole-character prefix that leaves room for a 0; a
// raw field is cut plainly.
inline void ExpectBoundedOutput(const std::function<int(char*, int)>& write, const std::string& full, bool text,
                                Answer answer = Answer::kBytesWritten) {
    constexpr char kGuard = 0x5A;
    const int width = static_cast<int>(full.size());
    ASSERT_GT(width, 0);
    EXPECT_EQ(write(nullptr, width), 0) << "null buffer";
    std::vector<int> capacities = {0, 1, 2, 3, width - 1, width, width + 7};
    for (int capacity : capacities) {
        if (capacity < 0) continue;
        SCOPED_TRACE(testing::Message() << "capacity " << capacity << " of width " << width);
        std::vector<char> buffer(static_cast<size_t>(capacity) + 8, kGuard);
        const int written = std::min(capacity, width);
        const int answered = write(buffer.data(), capacity);
        std::string expected = full.substr(0, static_cast<size_t>(written));
        if (text && written > 0 && written < width) {
            const std::string whole = full.substr(0, full.find('\0'));
            const size_t kept = platform::GbkPrefixLength(whole, static_cast<size_t>(written - 1));
            expected = whole.substr(0, kept) + std::string(static_cast<size_t>(written) - kept, '\0');
        }
        EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(written)), expected);
        const size_t textLength = std::min(expected.find('\0'), expected.size());
        EXPECT_EQ(answered, answer == Answer::kBytesWritten ? written : static_cast<int>(textLength));
        for (size_t i = static_cast<size_t>(written); i < buffer.size(); ++i) {
            ASSERT_EQ(buffer[i], kGuard) << "byte " << i << " past what was written";
        }
    }
}

}  // namespace bounded_output
