// Text on any background the colour dialog offers: kept where it reads,
// black or white where it would vanish, and a stale value's grey that reads
// yet stands back.
#include <gtest/gtest.h>

#include <vector>

#include "views/live/text_colour.h"

namespace {

using namespace views;

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Every grey and a lattice through the colour cube.
std::vector<uint32_t> Backgrounds() {
    std::vector<uint32_t> colours;
    for (uint32_t level = 0; level <= 255; ++level) colours.push_back(Rgb(level, level, level));
    for (uint32_t r = 0; r <= 255; r += 51)
        for (uint32_t g = 0; g <= 255; g += 51)
            for (uint32_t b = 0; b <= 255; b += 51) colours.push_back(Rgb(r, g, b));
    return colours;
}

TEST(TextColour, ContrastRatioRunsFromOneToTwentyOne) {
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x5C5C5C, 0x5C5C5C), 1.0, 1e-9);
    // Green weighs most, blue least: the byte order is COLORREF's.
    EXPECT_GT(ContrastRatio(Rgb(0, 255, 0), 0x000000), ContrastRatio(Rgb(255, 0, 0), 0x000000));
    EXPECT_GT(ContrastRatio(Rgb(255, 0, 0), 0x000000), ContrastRatio(Rgb(0, 0, 255), 0x000000));
}

TEST(TextColour, EveryTextReadsOnEveryBackgroundAndKeepsItsColourWhereItReads) {
    const uint32_t wanted[] = {0xFFFFFF, 0x000000, Rgb(255, 255, 0), Rgb(255, 0, 0), Rgb(0, 0, 255), 0x909090};
    for (const uint32_t background : Backgrounds()) {
        for (const uint32_t text : wanted) {
            const uint32_t drawn = ReadableTextColour(text, background);
            EXPECT_GE(ContrastRatio(drawn, background), kReadableContrast) << std::hex << text << " on " << background;
            if (ContrastRatio(text, background) >= kReadableContrast) {
                EXPECT_EQ(drawn, text) << std::hex << text << " on " << background;
            } else {
                EXPECT_TRUE(drawn == 0x000000 || drawn == 0xFFFFFF) << std::hex << drawn;
            }
        }
    }
}

TEST(TextColour, AStaleGreyReadsButLessThanTheLiveText) {
    for (const uint32_t background : Backgrounds()) {
        const uint32_t grey = DimmedTextColour(background);
        EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF) << std::hex << grey;
        EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF) << std::hex << grey;
        const double contrast = ContrastRatio(grey, background);
        EXPECT_GE(contrast, kReadableContrast) << std::hex << background;
        EXPECT_LT(contrast, kReadableContrast + 0.2) << std::hex << background;
    }
    // The defaults: a light grey on the grey cells, a mid grey on white.
    EXPECT_GT(DimmedTextColour(0x5C5C5C) & 0xFF, 0x5Cu);
    EXPECT_LT(DimmedTextColour(0xFFFFFF) & 0xFF, 0xFFu);
}

}  // namespace
