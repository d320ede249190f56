// The popups whose only answer is OK: Escape closes each of them as OK does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main_program/contraindication_popup.h"
#include "main_program/resource_ids.h"
#include "main_program/sub_answer_popup.h"
#include "main_program/susceptibility_popup.h"
#include "platform/driving/window_testing.h"
#include "platform/gdi/resources.h"
#include "suite/concept_ids.h"
#include "tests/main_program/list_screen_fixture.h"

using namespace concepts;

namespace {

// The texts of the push buttons that answer a dialog: all of them but the
// title bar's "X", which ends the program.
std::vector<std::u16string> AnswerButtons(const DialogTemplate& dialog) {
    std::vector<std::u16string> texts;
    for (const DialogItemTemplate& item : dialog.items) {
        const DWORD type = item.style & BS_TYPEMASK;
        if (std::u16string(item.className) == u"BUTTON" && item.id != kIdClose &&
            (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            texts.emplace_back(item.text != nullptr ? item.text : u"");
    }
    return texts;
}

using OkPopups = ListScreenTest;

TEST_F(OkPopups, EveryPopupWhoseOnlyAnswerIsOkClosesOnEscapeAsOkDoes) {
    struct Popup {
        WORD dialog;
        DLGPROC procedure;
    };
    const Popup popups[] = {
        {kDialogSubAnswers, SubAnswerDlgProc},
        {kDialogSusceptibility, SusceptibilityDlgProc},
        {kDialogContraindicationDetails, ContraindicationDlgProc},
    };
    // A popup of that kind added to the program is added here too.
    std::vector<WORD> okOnly;
    for (const ResourceDialog& d : CurrentProgramResources()->dialogs)
        if (AnswerButtons(*d.dialog) == std::vector<std::u16string>{u"OK"})
            okOnly.push_back(d.id);
    std::vector<WORD> tested;
    for (const Popup& p : popups)
        tested.push_back(p.dialog);
    std::sort(okOnly.begin(), okOnly.end());
    std::sort(tested.begin(), tested.end());
    EXPECT_EQ(okOnly, tested);

    OpenCase(kSyndromeMeningitis);
    constexpr INT_PTR kLeftOpen = 77;
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.dialog);
        WhenWaiting({
            [] { QueueKey(VK_ESCAPE); },
            [] {
                // Wakes the loop, which then sees the end.
                EndDialog(TopDialog(), kLeftOpen);
                PostMessage(TopDialog(), WM_NULL, 0, 0);
            },
        });
        const INT_PTR result =
            DialogBox(app_->instance, MAKEINTRESOURCE(p.dialog), app_->mainWindow, p.procedure);
        SetIdleHandler({});
        EXPECT_NE(result, kLeftOpen) << "Escape left the popup open";
        EXPECT_EQ(app_->popupList.head, nullptr);
        EXPECT_TRUE(Posted().empty());
    }
}

} // namespace
