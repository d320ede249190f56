/*
 * Checks NarrowText, which turns UTF-16 text into single bytes by keeping each unit's low byte and
 * stopping at the first zero unit. It does this both as a returned string and into a caller's
 * buffer that is cut to fit and terminated.
 */
#include "platform/window_narrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

TEST(NarrowText, EachUnitKeepsItsLowByteUpToTheFirstZero) {
    const char16_t wide[] = {u'O', 0x00E9, 0x01E9, u'!', 0, u'x'};
    EXPECT_EQ(NarrowText({wide, std::size(wide)}), "O\xE9\xE9!");
    EXPECT_EQ(NarrowText(u""), "");
}

TEST(NarrowText, IntoABufferIsCutToFitAndTerminated) {
    struct Case {
        std::u16string_view wide;
        int size;
        int length;
        const char* text;
    };
    const Case cases[] = {
        {u"Pneumonia", 32, 9, "Pneumonia"},
        {u"Pneumonia", 5, 4, "Pneu"},
        {u"Pneumonia", 1, 0, ""},
        {std::u16string_view(u"ab\0cd", 5), 32, 2, "ab"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        // The buffer is filled with '#' first, so any byte left unwritten before the terminator
        // would show in the compared text.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(NarrowText(c.wide, buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.text);
    }
    char untouched = '#';
    // A size of zero or a null buffer writes nothing and reports length 0.
    EXPECT_EQ(NarrowText(u"abc", &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(NarrowText(u"abc", nullptr, 8), 0);
}

} // namespace
