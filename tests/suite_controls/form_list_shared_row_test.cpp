// Items that share a row: a link (a read-only field) that does not fit after
// the word before it starts the next row whole, and the texts of one row,
// each in its own font and control, stand on one baseline.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/gdi/screen_capture.h"
#include "tests/suite_controls/fixed_metrics.h"
#include "tests/suite_controls/page_fixture.h"
#include "tests/support/png_pixels.h"

namespace {

struct SharedRowCase {
    const char* name;
    int kind;
    bool readOnly;
    const char* text;
    int contX;
    int width;                     // -1: measured
    std::vector<PieceView> pieces; // of the item after "AND"
};

// "Vancomycin AND <text>" on one logical line, 6 pixels a character: the
// link stands at x 5 (60 wide), "AND" at x 68 (18 wide), and the item after
// it at x 89, where 126 pixels (21 characters) are left of the list's 215.
TEST(FormListSharedRow, ALinkThatDoesNotFitAfterAndStartsTheNextRowWhole) {
    const SharedRowCase cases[] = {
        {"a link that fits stays on the row",
         kFormTextBox,
         true,
         "Cefepime",
         -1,
         -1,
         {{2, 0, 89, 48, kFormTextBox, "Cefepime"}}},
        {"a link that does not fit starts the next row whole, at the row's start",
         kFormTextBox,
         true,
         "Piperacillin-tazobactam",
         -1,
         -1,
         {{2, 1, 5, 138, kFormTextBox, "Piperacillin-tazobactam"}}},
        {"the other read-only field kind alike",
         kFormTextBoxAlt,
         true,
         "Sulfamethoxazole/trimethoprim",
         -1,
         -1,
         {{2, 1, 5, 174, kFormTextBoxAlt, "Sulfamethoxazole/trimethoprim"}}},
        {"at its own continuation x when it gives one",
         kFormTextBox,
         true,
         "Piperacillin-tazobactam",
         10,
         -1,
         {{2, 1, 15, 138, kFormTextBox, "Piperacillin-tazobactam"}}},
        {"as wide as it says: measured narrower, shown wider than the rest of the row",
         kFormTextBox,
         true,
         "Cefepime",
         -1,
         130,
         {{2, 1, 5, 130, kFormTextBox, "Cefepime"}}},
        {"a link wider than a whole row wraps where it stands",
         kFormTextBox,
         true,
         "Amoxicillin-clavulanate extended release tablets",
         -1,
         -1,
         {{2, 0, 89, 72, kFormTextBox, "Amoxicillin-"},
          {2, 1, 2, 174, kFormTextBox, "clavulanate extended release"},
          {2, 2, 2, 42, kFormTextBox, "tablets"}}},
        {"a plain text wraps after its hyphen",
         kFormStaticText,
         false,
         "Piperacillin-tazobactam",
         -1,
         -1,
         {{2, 0, 89, 78, kFormStaticText, "Piperacillin-"},
          {2, 1, 2, 60, kFormStaticText, "tazobactam"}}},
        {"a field the user types into wraps after its hyphen",
         kFormTextBox,
         false,
         "Piperacillin-tazobactam",
         -1,
         -1,
         {{2, 0, 89, 78, kFormTextBox, "Piperacillin-"},
          {2, 1, 2, 60, kFormTextBox, "tazobactam"}}},
    };
    for (const SharedRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixedList f;
        f.Add(kFormTextBox, "Vancomycin", 0, -1, -1, false, true);
        f.Add(kFormStaticText, "AND", 0);
        FormListAddItem(&f.list, {.kind = c.kind,
                                  .text = c.text,
                                  .copyText = true,
                                  .line = 0,
                                  .readOnly = c.readOnly,
                                  .contX = c.contX,
                                  .width = c.width});
        f.Add(kFormStaticText, "next", 1, 2, 2);
        FormListLayout(&f.list);
        const std::vector<PieceView> pieces = Pieces(f.list);
        ASSERT_GE(pieces.size(), 4u);
        EXPECT_EQ(pieces[0], (PieceView{0, 0, 5, 60, kFormTextBox, "Vancomycin"}));
        EXPECT_EQ(pieces[1], (PieceView{1, 0, 68, 18, kFormStaticText, "AND"}));
        EXPECT_EQ(std::vector<PieceView>(pieces.begin() + 2, pieces.end() - 1), c.pieces);
        // The next logical line follows the row that the item ended on.
        EXPECT_EQ(pieces.back().line, c.pieces.back().line + 1);
    }
}

// The main program's fonts: plain texts in the controls' own font, links in
// the plain face 15 high underlined, headings in its bold face.
class FormListSharedRowPage : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        SetFixedWidthTextMetrics(false);
        link_ = MakePageFont(u"Tahoma", 15, FW_NORMAL, true);
        heading_ = MakePageFont(u"Frutiger Linotype", 15, FW_BOLD, false, 7);
    }
    void TearDown() override {
        PageTest::TearDown();
        DeleteObject(link_);
        DeleteObject(heading_);
    }

    HFONT link_ = nullptr;
    HFONT heading_ = nullptr;
};

TEST_F(FormListSharedRowPage, PiecesOfOneRowShareABaseline) {
    OpenDialog();
    SelectObject(host.measurePlain, GetStockObject(SYSTEM_FONT));
    SelectObject(host.measureFontA, heading_);
    list.fontA = heading_;
    list.fontB = link_;
    // A contraindicated regimen: two links joined by "AND"; an inactive
    // link (a class, no key) in the controls' own font; a summary row of a
    // bold label and its value.
    Add(kFormTextBox, "Cefazolin", 0, -1, -1, 101, 0, true, true);
    Add(kFormStaticText, "AND", 0);
    Add(kFormTextBox, "Ceftriaxone", 0, -1, -1, 102, 0, true, true);
    Add(kFormTextBox, "Penicillins", 1, -1, -1, 0, 0, true);
    Add(kFormStaticText, "AND", 1);
    Add(kFormTextBox, "Gentamicin", 1, -1, -1, 103, 0, true, true);
    FormListAddItem(&list, {.text = "Age:", .copyText = true, .line = 2, .fontA = true, .x = 2});
    Add(kFormStaticText, "45  Years", 2, 65, 8);
    Show();

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("clinaxis_shared_row_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(SaveScreenshot(path));
    const PngPixels shot = ReadPngPixels(path);
    std::filesystem::remove(path);
    ASSERT_FALSE(shot.Empty());

    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        std::vector<std::string> texts;
        std::vector<int> baselines;
        for (const FormItem* item = list.head; item != nullptr; item = item->next) {
            const FormLinePiece* piece = item->pieces;
            ASSERT_NE(piece, nullptr);
            ASSERT_EQ(piece->next, nullptr) << item->text << " stands whole";
            if (piece->line != row) {
                continue;
            }
            ASSERT_NE(piece->window, nullptr) << item->text;
            RECT r{};
            GetWindowRect(piece->window, &r);
            texts.push_back(item->text);
            baselines.push_back(TextBaselineRow(shot, r.left, r.top, r.right, r.bottom));
            EXPECT_GE(baselines.back(), 0) << item->text << " shows no text";
        }
        ASSERT_GE(texts.size(), 2u);
        for (std::size_t i = 1; i < texts.size(); ++i)
            EXPECT_EQ(baselines[i], baselines[0]) << texts[i] << " beside " << texts[0];
    }
}

} // namespace
