// The bounded output fields: never past the caller's capacity, zero-padded,
// texts cut at a whole GBK character with room for their terminator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "name_language.h"
#include "output_field.h"

namespace {

using namespace std::string_literals;

// Differs from the zero padding and from every byte of the expected texts, so a stray write cannot
// pass for an untouched byte.
constexpr char kGuard = 0x5A;

// The two kinds of text differ at full width: kText may fill its field, while kUtf8Field converts
// to GBK and always keeps a terminator.
enum class Writer { kText, kBytes, kUtf8Field };

struct Case {
    const char* what;
    Writer writer;
    std::string content;
    int width;
    int capacity;
    std::string expected;  // the bytes written; their count is the result
};

// Each call gets the case's width and capacity, not the real size of the test's buffer.
int Write(const Case& c, char* out) {
    switch (c.writer) {
        case Writer::kText: return qz_kit::WriteTextOutput(c.content, c.width, out, c.capacity);
        case Writer::kBytes: return qz_kit::WriteBytesOutput(c.content, c.width, out, c.capacity);
        case Writer::kUtf8Field: return qz_kit::WriteTextField(c.content, c.width, out, c.capacity);
    }
    // Reached only for a value outside the enum; -1 can never equal an expected byte count.
    return -1;
}

TEST(OutputField, WritesNoMoreThanTheCapacityAndNeverHalfACharacter) {
    // The literal is split because a hex escape takes every hex digit that follows, so "\xC0"
    // joined to "01" would be read as one oversized escape.
    const std::string gbk =
        "\xCD\xA8\xB5\xC0"
        "01";  // two double-byte characters, two digits
    // The GBK text is six bytes: two pairs and two digits. Capacity 5 leaves four for text, so
    // both pairs stay; capacity 4 leaves three, which would split the second pair, so one pair and
    // two zeros are written. The s suffix keeps embedded zeros that a plain literal would lose.
    const Case cases[] = {
        {"larger than the width", Writer::kText, gbk, 8, 12, gbk + "\0\0"s},
        {"exactly the width", Writer::kText, gbk, 8, 8, gbk + "\0\0"s},
        {"cut after a character", Writer::kText, gbk, 8, 5, "\xCD\xA8\xB5\xC0\0"s},
        {"cut inside a character", Writer::kText, gbk, 8, 4, "\xCD\xA8\0\0"s},
        {"room for the terminator only", Writer::kText, gbk, 8, 2, "\0\0"s},
        {"one byte", Writer::kText, gbk, 8, 1, "\0"s},
        {"capacity 0", Writer::kText, gbk, 8, 0, ""},
        {"negative capacity", Writer::kText, gbk, 8, -3, ""},
        {"a text filling its field", Writer::kText, "ABCDEFGH", 8, 8, "ABCDEFGH"},
        {"a text filling its field, cut", Writer::kText, "ABCDEFGH", 8, 7, "ABCDEF\0"s},
        {"content longer than the width", Writer::kText, "ABCDEFGHIJ", 8, 20, "ABCDEFGH"},
        {"raw bytes, cut plainly", Writer::kBytes, "12AF\x01\x02", 6, 4, "12AF"},
        {"raw bytes, whole", Writer::kBytes, "12AF\x01\x02", 6, 9, "12AF\x01\x02"},
        {"raw bytes, capacity 0", Writer::kBytes, "12AF\x01\x02", 6, 0, ""},
        {"UTF-8 as GBK, padded", Writer::kUtf8Field, "通道01", 16, 16, gbk + std::string(10, '\0')},
        {"UTF-8 as GBK, cut inside", Writer::kUtf8Field, "通道01", 16, 4, "\xCD\xA8\0\0"s},
        {"UTF-8 too long keeps its terminator", Writer::kUtf8Field, "ABCDEFGHIJKLMNOPQRS", 16, 32,
         "ABCDEFGHIJKLMNO\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Larger than the biggest capacity, 32, so a write past the field lands on guard bytes
        // inside the vector.
        std::vector<char> buffer(40, kGuard);
        ASSERT_EQ(Write(c, buffer.data()), static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
        for (size_t i = c.expected.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kGuard) << "byte " << i;
    }
}

// Width and capacity are valid here, so only the null pointer can cause the 0.
TEST(OutputField, NullBufferGetsNothing) {
    EXPECT_EQ(qz_kit::WriteTextOutput("abc", 8, nullptr, 8), 0);
    EXPECT_EQ(qz_kit::WriteBytesOutput("abc", 8, nullptr, 8), 0);
    EXPECT_EQ(qz_kit::WriteTextField("abc", 8, nullptr, 8), 0);
}

}  // namespace
