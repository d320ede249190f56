// A list screen of the main program shown over a small knowledge base: the
// real dialog 1016 with ScreenDlgProc and the screens' registry rows, taps on
// the generated controls, and the screen changes the screen asks for.
//
//   class EtiologyScreen : public ListScreenTest {};
//   TEST_F(EtiologyScreen, ...) {
//       kb_.Add("etiology", {{"syndrome", 7180009}, {"organism", 1}, {"rank", 1}, ...});
//       OpenCase(7180009);
//       Show(kScreenEtiology);
//       TapBox(1);
//   }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_program/app_globals.h"
#include "main_program/list_rows.h"
#include "tests/main_program/screen_test_support.h"
#include "tests/suite_controls/fixed_metrics.h"
#include "tests/support/kb_fixture.h"

// Plain FormList of the screens' geometry, measured with fixed widths and
// without windows: for builders' rows and tap rules.
struct RowList : FixedList {
    explicit RowList(std::span<const FormRow> rows);

    FormItem* Find(std::uint64_t key, int kind = kFormCheckBox) const;
    // The keys of the check boxes that are marked, in list order.
    std::vector<std::uint64_t> Marked() const;
};

class ListScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the knowledge base built from `kb_` and loads the syndrome's
    // records as choosing it on the Syndrome screen does.
    void OpenCase(ConceptId syndrome);
    // Shows a list screen reached by Next (or Back), as the frame would.
    HWND Show(ScreenId screen, bool forward = true);
    // Shows the screen that the last screen change posted, travelling as it
    // left the case.
    HWND ShowPosted();
    // The item of the main (or popup) list with the key and kind.
    FormItem* Item(std::uint64_t key, int kind = kFormCheckBox, bool popup = false) const;
    // Taps the item's first control (a box, or a drop-down's list box), or
    // a drop-down's arrow.
    void Tap(const FormItem* item);
    void TapArrow(const FormItem* item);
    // Taps a line of the open drop-down's list box.
    void PickLine(const FormItem* item, const std::u16string& text);
    void TapControl(HWND dialog, int id);
    // Queues a tap on a control without handling it: the last action of a
    // step, which the waiting modal loop then takes and may end on.
    void Press(HWND dialog, int id);
    bool BoxTicked(const FormItem* item) const;
    // The screens posted (WM_SHOW_SCREEN), in order.
    const std::vector<ScreenId>& Posted() const { return posted_; }

    KbFixture kb_;
    OpenedContext ctx_;
    AppGlobals* app_ = nullptr;
    HWND screen_ = nullptr;

  private:
    static LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static ListScreenTest* current_;
    std::vector<ScreenId> posted_;
};
