// Code page 936 conversions against the iconv program as the independent
// reference, and fixed fields filled to their edge.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "descriptor_limit.h"
#include "platform/codepage.h"
#include "temp_folder.h"

namespace {

// Converts a file's bytes with the iconv command.
std::string IconvCommand(const std::string& bytes, const char* from, const char* to) {
    testing_support::TempFolder folder;
    const std::string in = folder.path() + "/in", out = folder.path() + "/out";
    std::ofstream(in, std::ios::binary) << bytes;
    const std::string command = std::string("iconv -f ") + from + " -t " + to + " " + in + " > " + out;
    if (std::system(command.c_str()) != 0) return "<iconv failed>";
    std::ifstream result(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Codepage, RoundTripsAgreeWithIconv) {
    for (const std::string text :
         {"", "Temp 1", "温度℃", "流量 m3/h", "通道名称ABC", "压力（MPa）", "一二三四五六七八九十"}) {
        const std::string gbk = platform::Utf8ToGbk(text);
        EXPECT_EQ(gbk, IconvCommand(text, "UTF-8", "GBK")) << text;
        EXPECT_EQ(platform::GbkToUtf8(gbk), text) << text;
    }
}

TEST(Codepage, WhatCannotBeConvertedIsMarked) {
    EXPECT_EQ(platform::Utf8ToGbk("a😀b"), "a?b");
    EXPECT_EQ(platform::Utf8ToGbk("a\xFF"
                                  "b"),
              "a?b");
    EXPECT_EQ(platform::GbkToUtf8("a\xFF"
                                  "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(platform::GbkToUtf8("a\xCE"), "a\xEF\xBF\xBD") << "a lead byte cut off at the end";
}

TEST(Codepage, FixedFieldsCutAtWholeCharacters) {
    struct Case {
        std::string text;
        size_t size;
        size_t written;
    } cases[] = {
        {"ABC", 4, 3},   // exactly fits with its zero
        {"ABCD", 4, 3},  // one too long: cut
        {"温度", 5, 4},  // two double-byte characters and the zero
        {"温度", 4, 2},  // the second character would leave no room for the zero
        {"A温", 3, 1},   // never half a character
        {"", 1, 0},
    };
    for (const auto& c : cases) {
        std::string field(c.size + 1, '\x7F');  // one guard byte past the field
        EXPECT_EQ(platform::WriteGbkField(c.text, field.data(), c.size), c.written) << c.text << " in " << c.size;
        EXPECT_EQ(field[c.size - 1], '\0') << "always terminated";
        EXPECT_EQ(field[c.size], '\x7F') << "nothing written past the field";
        const std::string back = platform::ReadGbkField(field.data(), c.size);
        EXPECT_EQ(back, platform::GbkToUtf8(platform::Utf8ToGbk(c.text).substr(0, c.written)));
    }
    const char full[4] = {'A', 'B', 'C', 'D'};  // a field without a zero ends at its end
    EXPECT_EQ(platform::ReadGbkField(full, 4), "ABCD");
}

TEST(Codepage, Utf8PrefixesEndOnWholeCharacters) {
    struct Case {
        std::string text;
        size_t maxBytes;
        size_t length;
    } cases[] = {
        {"AB", 5, 2},                 // shorter than the room
        {"溫度", 6, 6},               // two three-byte characters exactly
        {"溫度", 5, 3},               // the second would be cut: left out
        {"溫度", 2, 0},               // not even the first fits
        {"a\xF0\x9F\x98\x80", 4, 1},  // a four-byte character needs four
        {"", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Utf8PrefixLength(c.text, c.maxBytes), c.length) << c.text;
}

// A process that has spent every descriptor it may open (a plant of many
// lines) still shows its texts, on the threads that converted before and on
// new ones.
TEST(Codepage, ConvertsWhenNoDescriptorIsLeft) {
    const std::string gbk = "\xCE\xC2\xB6\xC8";  // 温度
    ASSERT_EQ(platform::GbkToUtf8(gbk), "温度");
    ASSERT_EQ(platform::Utf8ToGbk("温度"), gbk);
    // A thread that has not converted yet, started while descriptors are left.
    std::atomic<bool> started{false};
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    std::string onAnotherThread;
    std::thread other([&] {
        started = true;
        while (!go) std::this_thread::yield();
        onAnotherThread = platform::GbkToUtf8(gbk);
        done = true;
    });
    while (!started) std::this_thread::yield();
    {
        const testing_support::NoDescriptorLeft spent;
        EXPECT_EQ(platform::GbkToUtf8(gbk), "温度");
        EXPECT_EQ(platform::Utf8ToGbk("温度"), gbk);
        go = true;
        while (!done) std::this_thread::yield();
    }
    other.join();
    EXPECT_EQ(onAnotherThread, "温度");
}
