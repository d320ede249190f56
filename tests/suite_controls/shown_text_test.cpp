// Texts from the data files as static texts and buttons are given them.
#include "suite_controls/shown_text.h"

#include <gtest/gtest.h>

TEST(TextShownAsWritten, DoublesEveryAmpersandAndWidensByByte) {
    EXPECT_EQ(TextShownAsWritten(""), u"");
    EXPECT_EQ(TextShownAsWritten("Hand Hygiene"), u"Hand Hygiene");
    EXPECT_EQ(TextShownAsWritten("&"), u"&&");
    EXPECT_EQ(TextShownAsWritten("Hand & Skin Hygiene"), u"Hand && Skin Hygiene");
    EXPECT_EQ(TextShownAsWritten("a&&b & c&"), u"a&&&&b && c&&");
    EXPECT_EQ(TextShownAsWritten("\xE9t\xE9"), u"\u00E9t\u00E9");
}
