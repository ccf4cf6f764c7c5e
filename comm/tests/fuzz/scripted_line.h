#pragma once
// A line that hands out a fuzz input as a reply arriving in pieces: each piece
// is announced by one byte giving its length, so the fuzzer controls how the
// reply is split; when the input ends the line stays silent.
#include <algorithm>
#include <cstring>

#include "transport.h"

class ScriptedLine final : public wirelink::Transport {
public:
    ScriptedLine(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Send(const uint8_t*, size_t) override { return true; }
    void DiscardInput() override { pos_ = size_; }
    int Receive(uint8_t* buf, size_t max, int) override {
        if (pos_ >= size_) return 0;
        size_t piece = data_[pos_++] % 64 + 1;
        piece = std::min({piece, max, size_ - pos_});
        if (piece == 0) return 0;
        std::memcpy(buf, data_ + pos_, piece);
        pos_ += piece;
        return static_cast<int>(piece);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
