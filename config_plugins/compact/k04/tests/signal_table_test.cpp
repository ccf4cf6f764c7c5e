// The K04 signal table: lookups by code, unknown codes, and the channel types'
// offers.
#include <gtest/gtest.h>

#include "signal_table.h"

namespace k04 {
namespace {

// Code 0 is a real row, so zero cannot stand for "not found". An unknown code such as 150 still
// gives a row that can be read, with an empty name and zero numbers.
TEST(K04SignalTable, LooksUpRowsByCodeAndGivesZerosForUnknownCodes) {
    EXPECT_EQ(FindSignal(100).name, "4-20mA");
    EXPECT_EQ(FindSignal(100).signalLow, 4000);
    EXPECT_EQ(FindSignal(204).signalDecimals, 2);
    EXPECT_EQ(FindSignal(400).scaleLow, -2000);
    EXPECT_EQ(FindSignal(800).name, "Com");
    EXPECT_EQ(FindSignal(0).name, "Cold");
    EXPECT_EQ(FindSignal(150).name, "");
    EXPECT_EQ(FindSignal(150).maxDecimals, 0);
}

// Channel types outside 0 to 8 give an empty list on either side of the range, as does kind 5. A
// kind's number is not its channel type: kind 4 starts with type 8.
TEST(K04SignalTable, ChannelTypesOfferTheirCodesAndKindsTheirTypes) {
    EXPECT_EQ(ChannelTypeSignals(3).size(), 12u);
    EXPECT_EQ(ChannelTypeSignals(3).front(), 500);
    EXPECT_EQ(ChannelTypeSignals(8).front(), 610);
    EXPECT_TRUE(ChannelTypeSignals(9).empty());
    EXPECT_TRUE(ChannelTypeSignals(-1).empty());
    EXPECT_EQ(KindChannelTypes(0).size(), 6u);
    EXPECT_EQ(KindChannelTypes(7).front(), 7);
    EXPECT_EQ(KindChannelTypes(4).front(), 8);
    EXPECT_TRUE(KindChannelTypes(5).empty());
}

}  // namespace
}  // namespace k04
