#pragma once
// The system's reasons for a failure (errno values) as a reader of Chinese
// reads them. Every reason that working with a file, a folder, a serial port
// or a socket can give has words of its own; any other reason keeps the
// system's own words, which say more than a guess.
#include <cstddef>
#include <span>
#include <string>

namespace system_reason {

struct ChineseReason {
    int error;               // errno
    const char* simplified;  // UTF-8
};

// The reasons worded in Chinese (a text table numbers them by their place).
std::span<const ChineseReason> ChineseReasons();

// The place of `error` in ChineseReasons(); -1 for an error without words.
int ChineseReasonIndex(int error);

// The system's own words for an errno.
std::string SystemWords(int error);

// The reason for `error`: what `wordsAt(place)` gives for a worded error
// (its words in the reader's script), the system's own words for the rest.
template <class WordsAt>
std::string ReasonText(int error, WordsAt&& wordsAt) {
    const int index = ChineseReasonIndex(error);
    return index < 0 ? SystemWords(error) : std::string(wordsAt(static_cast<std::size_t>(index)));
}

// The reason in Simplified Chinese.
std::string SimplifiedReason(int error);

}  // namespace system_reason
