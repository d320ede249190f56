// What the controls of a page paint, in the fonts the programs use: every
// character of each piece, its last one too, read from the glyphs drawn on
// the screen rather than from the controls' texts.
#include <cstring>
#include <string>

#include "suite/conversion.h"
#include "tests/suite_controls/fixed_metrics.h"
#include "tests/suite_controls/page_fixture.h"
#include "tests/support/wide_text.h"

namespace {

// The programs' list font: "Frutiger Linotype", 15 high, 7 wide, bold.
HFONT ListFont(bool underlined) {
    return MakePageFont(u"Frutiger Linotype", 15, FW_BOLD, underlined, 7);
}

// Fixture on top of PageTest that owns the two list fonts for one test; a test calls
// UseProgramFonts after OpenDialog to point the list and the measuring contexts at them.
class FormListPaintedText : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // Runs once per test, after the base setup and before the fonts are made or any dialog is
        // opened.
        SetFixedWidthTextMetrics(false);
        bold_ = ListFont(false);
        // The two fonts differ only in underlining; the fixture owns both handles until TearDown
        // deletes them.
        boldUnderlined_ = ListFont(true);
    }
    void TearDown() override {
        PageTest::TearDown();
        // The fonts are deleted only after PageTest's own teardown has run, so they stay alive
        // while that teardown runs.
        DeleteObject(bold_);
        DeleteObject(boldUnderlined_);
    }
    // Both programs measure plain texts on a window's context, in the
    // controls' own font, and bold ones with the bold font selected.
    void UseProgramFonts() {
        // Stock objects such as SYSTEM_FONT need no DeleteObject, so only the two fixture fonts
        // are freed in TearDown.
        SelectObject(host.measurePlain, GetStockObject(SYSTEM_FONT));
        SelectObject(host.measureFontA, bold_);
        // The list gets the same bold handle that measureFontA measures with, and fontC gets the
        // underlined variant; fontB is left null.
        list.fontA = bold_;
        list.fontC = boldUnderlined_;
        list.fontB = nullptr;
    }

    // Null until SetUp and deleted in TearDown; never shared between tests.
    HFONT bold_ = nullptr;
    HFONT boldUnderlined_ = nullptr;
};

TEST_F(FormListPaintedText, EveryPieceShowsItsWholeText) {
    OpenDialog();
    UseProgramFonts();
    // Texts met in the programs: topic names, a notice that wraps before its
    // letter, drug names, the search box's prompt.
    const char* const texts[] = {
        "Varicella",
        "AFB Isolation",
        "No Brevariums Beginning with Letter E",
        "Azithromycin",
        "Trimethoprim-sulfamethoxazole",
        "Enter your Search Here   ",
        "Mycobacterium tuberculosis, pulmonary or laryngeal",
    };
    // One flag, checked, sets both tappable and readOnly on each item, so a kind is either fully
    // interactive-looking or plain.
    struct Kind {
        const char* name;
        int kind;
        bool checked; // tappable text; read-only box
    };
    // Five kinds times three font sets give fifteen pages, each built and painted from scratch.
    const Kind kinds[] = {
        {"text", kFormStaticText, false},      {"tappable text", kFormStaticText, true},
        {"read-only box", kFormTextBox, true}, {"box", kFormTextBox, false},
        {"other box", kFormTextBoxAlt, true},
    };
    struct Fonts {
        const char* name;
        bool fontA;
        bool fontB;
    };
    const Fonts fonts[] = {{"plain", false, false}, {"bold", true, false}, {"link", true, true}};
    for (const Kind& kind : kinds) {
        for (const Fonts& font : fonts) {
            FormListClear(&list, true);
            list.firstLine = 0;
            line = 0;
            for (const char* text : texts) {
                // Each text gets its own line; x is 0 and contX 5.
                FormListAddItem(&list, {.kind = kind.kind,
                                        .text = text,
                                        .copyText = true,
                                        .line = line,
                                        .fontA = font.fontA,
                                        .fontB = font.fontB,
                                        .tappable = kind.checked,
                                        .readOnly = kind.checked,
                                        .x = 0,
                                        .contX = 5});
                ++line;
            }
            // Paints the page; everything after this reads the screen, not the items' stored text.
            Show();
            int shown = 0;
            for (const FormItem* item = list.head; item != nullptr; item = item->next) {
                for (const FormLinePiece* p = item->pieces; p != nullptr; p = p->next) {
                    // Pieces without a window paint nothing to read, so they are neither checked
                    // nor counted.
                    if (p->window == nullptr) {
                        continue;
                    }
                    ++shown;
                    // An editable search box holds what the user types, never
                    // its prompt.
                    const bool prompt = kind.kind == kFormTextBox && !kind.checked &&
                                        std::strncmp(item->text, kSearchBoxPrompt,
                                                     std::strlen(kSearchBoxPrompt)) == 0;
                    // Blanks are stripped from the expected text only, so PaintedText's result is
                    // compared with the piece's own text minus its blanks.
                    const std::u16string wanted =
                        prompt ? u"" : Blankless(WideFromNarrow(PieceText(*p)));
                    const std::u16string painted = PaintedText(p->window);
                    // Both sides are narrowed so a failure prints readable text, tagged with kind,
                    // font set and the item's whole text.
                    EXPECT_EQ(Narrow(painted), Narrow(wanted))
                        << kind.name << ", " << font.name << ": " << item->text;
                }
            }
            // A wrapped text splits into more than one piece, so seven texts must give at least
            // seven shown pieces, not exactly seven.
            EXPECT_GE(shown, static_cast<int>(std::size(texts))) << kind.name << ", " << font.name;
        }
    }
}

// The letters each piece of a page paints, in order.
std::u16string PaintedPieces(const FormList& list) {
    std::u16string painted;
    for (const FormItem* item = list.head; item != nullptr; item = item->next) {
        for (const FormLinePiece* p = item->pieces; p != nullptr; p = p->next) {
            if (p->window != nullptr) {
                painted += PaintedText(p->window);
            }
        }
    }
    return painted;
}

TEST_F(FormListPaintedText, AWordWiderThanTheListShowsOnEveryLineItTakes) {
    OpenDialog();
    UseProgramFonts();
    // Capitals and narrow letters: a line of "i" holds more than fifty-five.
    const char* const words[] = {
        "ANTIMICROBIALSTEWARDSHIPPROGRAMMEHANDBOOK2024EDITION",
        "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"
        "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
    };
    for (const char* word : words) {
        for (const bool bold : {false, true}) {
            FormListClear(&list, true);
            list.firstLine = 0;
            // Wrapping the wide word in "See " and " first." puts a break before and after it as
            // well as inside it.
            const std::string text = std::string("See ") + word + " first.";
            FormListAddItem(&list, {.kind = kFormStaticText,
                                    .text = text.c_str(),
                                    .copyText = true,
                                    .fontA = bold,
                                    .x = 5,
                                    .contX = 5});
            Show();
            // Three or more pieces means the text really did wrap across several lines; with
            // fewer, the comparison below would not test the breaks.
            ASSERT_GE(CountLinePieces(list.head->pieces), 3) << word;
            // The joined paint of all pieces must equal the whole text minus blanks, so a
            // character dropped at any break, or the final period, fails here.
            EXPECT_EQ(Narrow(PaintedPieces(list)), Narrow(Blankless(WideFromNarrow(text))))
                << word << (bold ? ", bold" : "");
        }
    }
}

TEST_F(FormListPaintedText, AnAmpersandShowsAsWrittenInEveryKindOfPiece) {
    OpenDialog();
    UseProgramFonts();
    const char* const texts[] = {"Hand & Skin Hygiene", "soap & water", "A&B", "&&", "ends &"};
    // Five kinds, each unchecked and checked, make ten pages of five texts.
    const int kinds[] = {kFormStaticText, kFormCheckBox, kFormExclusiveCheckBox, kFormPushButton,
                         kFormTextBox};
    for (const int kind : kinds) {
        for (const bool checked : {false, true}) {
            FormListClear(&list, true);
            list.firstLine = 0;
            line = 0;
            for (const char* text : texts) {
                FormListAddItem(&list, {.kind = kind,
                                        .text = text,
                                        .copyText = true,
                                        .line = line++,
                                        .ticked = checked,
                                        .tappable = checked,
                                        .readOnly = checked,
                                        .x = 5,
                                        .contX = 5});
            }
            Show();
            for (const FormItem* item = list.head; item != nullptr; item = item->next) {
                // Only the first piece is read, so each whole text, "&&" included, must appear in
                // that piece with every ampersand painted literally.
                ASSERT_NE(item->pieces->window, nullptr) << item->text;
                EXPECT_EQ(Narrow(PaintedText(item->pieces->window)),
                          Narrow(Blankless(WideFromNarrow(item->text))))
                    << "kind " << kind << (checked ? ", checked: " : ": ") << item->text;
            }
        }
    }
}

} // namespace
