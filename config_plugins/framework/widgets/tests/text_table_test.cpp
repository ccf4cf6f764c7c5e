// A table's message with its places filled in.
#include <gtest/gtest.h>

#include "text_table.h"

namespace {

TEST(Filled, PutsEachValueInItsPlace) {
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"%2 of %1", {"channels", "16"}, "16 of channels"},
        {"%1%1", {"ab"}, "abab"},
        {"100% %1", {"x"}, "100% x"},     // a percent sign that is no place
        {"%3 stays", {"a"}, "%3 stays"},  // a place without a value
        {"%1", {"%2"}, "%2"},             // a value is not filled again
        {"ends in %", {}, "ends in %"},
    };
    for (const Case& c : cases) EXPECT_EQ(cfg::Filled(c.pattern, c.values), c.expected) << c.pattern;
}

}  // namespace
