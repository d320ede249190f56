// The texts of Sanivor's dialogs fit their controls at the device's font:
// what each control paints on the screen is its whole text.
#include <gtest/gtest.h>

#include <string>

#include "infection_control/sanivor_resources.h"
#include "tests/platform/window_test_support.h"
#include "tests/support/wide_text.h"

namespace {

// The fixture turns off fixed-width text metrics and registers Sanivor's dialog resources before
// each test.
class SanivorDialogTexts : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetFixedWidthTextMetrics(false);
        RegisterSanivorResources();
    }
};

TEST_F(SanivorDialogTexts, EveryTextShowsWholeInItsControl) {
    struct Case {
        WORD dialog;
        int control;
    };
    // Each case names a dialog resource and one control in it. Control 100 is taken from the
    // loading dialog as it stands.
    const Case cases[] = {
        {kDialogLoading, 100},
        {kDialogMainMenu, kMenuNotice},
        {kDialogMainMenu, kMenuSearch},
        {kDialogMainMenu, kMenuInfections},
        {kDialogMainMenu, kMenuIsolation},
        {kDialogMainMenu, kMenuGuidelines},
        {kDialogMainMenu, kMenuAlphabetical},
        {kDialogAlphaList, kAlphaTitle},
        {kDialogAlphaList, kAlphaBack},
    };
    for (const Case& c : cases) {
        // PumpMessages lets the dialog create and paint its controls before the control's text is
        // read back.
        HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(c.dialog), nullptr, TestDialogProc);
        ASSERT_NE(dialog, nullptr) << c.dialog;
        PumpMessages();
        HWND control = GetDlgItem(dialog, c.control);
        ASSERT_NE(control, nullptr) << c.control;
        char16_t text[128] = {};
        // Texts are read into 128 characters, so a longer text is compared only as far as it was
        // read.
        GetWindowText(control, text, 128);
        // The control's own text goes through Blankless before it is compared with what was
        // painted.
        EXPECT_EQ(Narrow(PaintedText(control)), Narrow(Blankless(text)))
            << "dialog " << c.dialog << ", control " << c.control;
        // Each dialog is destroyed before the next case creates its own.
        DestroyWindow(dialog);
    }
}

} // namespace
