#pragma once
// A line that hands out a fuzz input as a reply arriving in pieces: each piece
// is announced by one byte giving its length, so the fuzzer controls how the
// reply is split; a read that asks for less than a piece leaves the rest of it
// for the next read. When the input ends the line stays silent.
#include <algorithm>
#include <cstring>

#include "transport.h"

class ScriptedLine final : public wirelink::Transport {
public:
    ScriptedLine(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Send(const uint8_t*, size_t) override { return true; }
    void DiscardInput() override { pos_ = size_; }
    int Receive(uint8_t* buf, size_t max, int) override {
        if (pieceLeft_ == 0) {
            if (pos_ >= size_) return 0;
            pieceLeft_ = data_[pos_++] % 64 + 1;
        }
        const size_t n = std::min({pieceLeft_, max, size_ - pos_});
        if (n == 0) return 0;
        std::memcpy(buf, data_ + pos_, n);
        pos_ += n;
        pieceLeft_ -= n;
        return static_cast<int>(n);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    size_t pieceLeft_ = 0;
};
