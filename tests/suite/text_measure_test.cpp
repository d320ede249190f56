#include "suite/text_measure.h"
#include "tests/platform/window_test_support.h"

namespace {

using TextMeasureTest = WindowTest;

TEST_F(TextMeasureTest, TextWidthMeasuresNPlusOneCharactersAndStopsAtTheEnd) {
    HDC hdc = GetDC(nullptr); // system font: 7 pixels a character here
    EXPECT_EQ(TextWidth("Cefazolin", 0, hdc), 7);
    EXPECT_EQ(TextWidth("Cefazolin", 3, hdc), 28);
    EXPECT_EQ(TextWidth("abc", 2, hdc), 21);
    EXPECT_EQ(TextWidth("abc", 3, hdc), 21);  // the terminator measures nothing
    EXPECT_EQ(TextWidth("abc", 50, hdc), 21); // and nothing beyond it is read
    EXPECT_EQ(TextWidth("abc", -1, hdc), 0);
    EXPECT_EQ(TextWidth(nullptr, 4, hdc), 0);
    EXPECT_EQ(TextWidth("abc", 1, nullptr), 0);
    EXPECT_EQ(CharWidth('m', hdc), 7);
    EXPECT_EQ(CharWidth('\xe9', hdc), 7); // a byte above 0x7F widens, unsigned
    ReleaseDC(nullptr, hdc);
}

TEST_F(TextMeasureTest, RealFontsGiveCharacterWidthsThatAddUp) {
    SetFixedWidthTextMetrics(false);
    HDC hdc = GetDC(nullptr);
    const int sum = CharWidth('W', hdc) + CharWidth('i', hdc);
    EXPECT_EQ(TextWidth("Wi", 1, hdc), sum);
    EXPECT_GT(CharWidth('W', hdc), CharWidth('i', hdc));
    ReleaseDC(nullptr, hdc);
}

} // namespace
