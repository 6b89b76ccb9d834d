#include "core/text/Cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Text, CodecRoundTripsEveryAssignedCode)
{
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue;
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(cp1251::FromUtf8(cp1251::ToUtf8(one)), one) << b;
    }
    EXPECT_EQ(cp1251::FromUtf8("Квиллар"), "\xCA\xE2\xE8\xEB\xEB\xE0\xF0");
    EXPECT_EQ(cp1251::ToUtf8("\xB9"), "№");
    // What Windows-1251 cannot hold, and broken UTF-8, become the one
    // unassigned byte.
    EXPECT_EQ(cp1251::FromUtf8("a\xE2\x88\x9A"
                               "b"),
              "a\x98"
              "b");
    EXPECT_EQ(cp1251::FromUtf8("\xFF\xC3"), "\x98\x98");
    EXPECT_EQ(cp1251::FromUtf8("\xF0\x9F\x98\x80"), "\x98");
    // Overlong forms, surrogates and code points beyond U+10FFFF are broken
    // UTF-8 too: no character, however it is spelt, slips through.
    const struct {
        std::string utf8;
        std::string expected;
    } kMalformed[] = {
        {"\xC0\xAF", "\x98\x98"}, // overlong "/"
        {std::string("1\xE0\x80\x80"
                     "2",
                     5),
         "1\x98\x98\x98"
         "2"},                                    // overlong NUL
        {"\xE0\x80\x8A", "\x98\x98\x98"},         // overlong line feed
        {"\xE0\x90\xB7", "\x98\x98\x98"},         // overlong Cyrillic letter
        {"\xF0\x80\x80\xB1", "\x98\x98\x98\x98"}, // overlong digit
        {"\xED\xA0\x80", "\x98\x98\x98"},         // a surrogate
        {"\xF4\x90\x80\x80", "\x98\x98\x98\x98"}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", "\x98\x98\x98\x98"},
        {"\xE0\xA0\x80", "\x98"},     // U+0800, shortest form
        {"\xF4\x8F\xBF\xBF", "\x98"}, // U+10FFFF
        {"\xED\x9F\xBF", "\x98"},     // U+D7FF
        {"\xD0\x81", "\xA8"},         // Ё
    };
    for (const auto& c : kMalformed)
        EXPECT_EQ(cp1251::FromUtf8(c.utf8), c.expected) << c.utf8;
}

} // namespace
