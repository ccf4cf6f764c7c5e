#pragma once
// Images for the page tests: channels with the given index kinds, each holding
// a valid input block, and optionally a record block.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "image_view.h"
#include "k04t77x_image.h"
#include "k04t77x_model.h"

namespace k04t77x::testing_images {

inline void SetHeader(BlockHeader& header, std::uint16_t length, std::uint8_t type) {
    header.length.set(length);
    header.type = type;
}

// Channel i: index kind kinds[i], number 101 + i; a 4-20 mA channel with scale
// 0.0 .. 100.0 (or a DI channel for kind 4).
inline std::unique_ptr<K04T77xImage> MakeImage(std::initializer_list<int> kinds, bool record = true) {
    auto image = std::make_unique<K04T77xImage>();
    int i = 0;
    for (int kind : kinds) {
        auto& entry = image->index[i];
        SetHeader(entry.header, 16, 12);
        entry.kind.set(static_cast<std::uint16_t>(kind));
        entry.number.set(static_cast<std::uint16_t>(101 + i));
        auto& block = image->inputs[i];
        SetHeader(block.header, 132, 3);
        const bool di = kind == 4;
        block.channelType.set(di ? 8 : kind == 1 ? 3 : 0);
        block.signalType.set(di ? 610 : kind == 1 ? 503 : 100);
        block.signalLow.set(di ? 0 : 4000);
        block.signalHigh.set(di ? 1 : 20000);
        block.decimals.set(di ? 0 : 1);
        block.scaleLow.set(0);
        block.scaleHigh.set(di ? 1 : 1000);
        block.k.set(1);
        block.b.set(5);
        std::memcpy(block.tag, "T", 2);
        ++i;
    }
    image->inputCount.set(static_cast<std::uint32_t>(i));
    if (record) {
        SetHeader(image->record.header, 5042, 4);
        image->record.interval.set(1);
    }
    return image;
}

// The image as the family's pages see it.
inline k04::ImageView View(K04T77xImage& image) {
    return k04::ImageView(kModel, {reinterpret_cast<std::uint8_t*>(&image), sizeof image});
}

inline std::vector<std::uint8_t> Bytes(const K04T77xImage& image) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&image);
    return {p, p + sizeof image};
}

}  // namespace k04t77x::testing_images
