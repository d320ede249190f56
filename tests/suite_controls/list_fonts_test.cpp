// The list fonts and measuring contexts that both programs set up through one
// description, and their owner.
#include <gtest/gtest.h>

#include <utility>

#include "platform/driving/window_testing.h"
#include "suite_controls/list_fonts.h"

namespace {

LOGFONT FontOf(HFONT font) {
    LOGFONT lf{};
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    return lf;
}

class ListFontsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetWindowSystem(); }
    void TearDown() override { ResetWindowSystem(); }
};

TEST_F(ListFontsTest, FontsFollowTheDescriptionAndThePlainContextsOwnFont) {
    TEXTMETRIC own{};
    {
        HWND probe =
            CreateWindowEx(0, u"STATIC", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        HDC dc = GetDC(probe);
        ASSERT_TRUE(GetTextMetrics(dc, &own));
        ReleaseDC(probe, dc);
        DestroyWindow(probe);
    }
    struct Case {
        const char* name;
        ListFontsDescription description;
        BYTE plainPitch;
    };
    const Case cases[] = {
        {"underlined, pitch from the context",
         {.bold = {.face = u"Bold Face",
                   .height = 15,
                   .width = 7,
                   .weight = 700,
                   .pitchAndFamily = 0x30},
          .plain = {.face = u"Plain Face",
                    .height = 14,
                    .pitchAndFamily = 0x22,
                    .outPrecision = 6,
                    .quality = 1},
          .plainUnderlined = true,
          .pitchFromMeasure = true},
         own.tmPitchAndFamily},
        {"plain, its own pitch",
         {.bold = {.face = u"Bold Face", .height = 15, .weight = FW_BOLD, .charSet = 1},
          .plain = {.face = u"Plain Face", .height = 15, .pitchAndFamily = 0x22}},
         0x22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListFonts fonts = CreateListFonts(c.description, nullptr, nullptr);
        const LOGFONT bold = FontOf(fonts.bold);
        const LOGFONT boldUnderlined = FontOf(fonts.boldUnderlined);
        const LOGFONT plain = FontOf(fonts.plain);
        EXPECT_EQ(std::u16string(bold.lfFaceName), c.description.bold.face);
        EXPECT_EQ(bold.lfHeight, c.description.bold.height);
        EXPECT_EQ(bold.lfWidth, c.description.bold.width);
        EXPECT_EQ(bold.lfWeight, c.description.bold.weight);
        EXPECT_EQ(bold.lfCharSet, c.description.bold.charSet);
        EXPECT_EQ(bold.lfUnderline, 0);
        EXPECT_EQ(boldUnderlined.lfUnderline, 1);
        EXPECT_EQ(boldUnderlined.lfWeight, bold.lfWeight);
        EXPECT_EQ(std::u16string(plain.lfFaceName), c.description.plain.face);
        EXPECT_EQ(plain.lfWeight, own.tmWeight);
        EXPECT_EQ(plain.lfCharSet, own.tmCharSet);
        EXPECT_EQ(plain.lfPitchAndFamily, c.plainPitch);
        EXPECT_EQ(plain.lfUnderline, c.description.plainUnderlined ? 1 : 0);
        EXPECT_EQ(plain.lfOutPrecision, c.description.plain.outPrecision);
        EXPECT_EQ(plain.lfQuality, c.description.plain.quality);
        // The bold context measures in the bold font.
        TEXTMETRIC measured{};
        ASSERT_TRUE(GetTextMetrics(fonts.measureBold, &measured));
        EXPECT_EQ(measured.tmWeight, c.description.bold.weight);
    }
}

TEST_F(ListFontsTest, TheOwnerReleasesAllOnceAndAMovedFromOwnerNothing) {
    ListFontsDescription description{.bold = {.face = u"Bold", .height = 15, .weight = 700},
                                     .plain = {.face = u"Plain", .height = 15}};
    ListFonts kept;
    HDC bold = nullptr;
    HFONT plain = nullptr;
    HWND window = nullptr;
    {
        ListFonts made = CreateListFonts(description, nullptr, nullptr);
        bold = made.measureBold;
        plain = made.plain;
        window = made.measureWindowPlain;
        kept = std::move(made);
        EXPECT_EQ(made.measureBold, nullptr);
    }
    // The moved-from owner released nothing.
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(bold, &tm));
    EXPECT_TRUE(IsWindow(window));
    kept = ListFonts();
    EXPECT_FALSE(GetTextMetrics(bold, &tm));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(DeleteObject(plain));
}

} // namespace
