// The keyboard reaches the buttons that end the main program's dialogs: every
// "OK" and "Cancel" is a tab stop.
#include <gtest/gtest.h>

#include <string>

#include "main_program/germivex_resources.h"
#include "main_program/screen_registry.h"
#include "platform/gdi/resources.h"
#include "tests/support/wide_text.h"

namespace {

TEST(GermivexDialogs, EveryOkAndCancelButtonIsATabStop) {
    RegisterAllScreens();
    RegisterGermivexResources();
    const ProgramResources* resources = CurrentProgramResources();
    ASSERT_NE(resources, nullptr);
    int buttons = 0;
    for (const ResourceDialog& dialog : resources->dialogs)
        for (const DialogItemTemplate& item : dialog.dialog->items) {
            const std::u16string cls = item.className, text = item.text ? item.text : u"";
            if (cls != u"BUTTON" || (text != u"OK" && text != u"Cancel"))
                continue;
            ++buttons;
            EXPECT_TRUE(item.style & WS_TABSTOP) << "dialog " << dialog.id << ": " << Narrow(text);
        }
    // Preferences (both), the institution list, and the three popups over the
    // list screens: sub-answers, susceptibility results, contraindications.
    EXPECT_EQ(buttons, 6);
    RegisterProgramResources(nullptr);
    ClearScreenRegistry();
}

} // namespace
