// The notice that no drug dosing will be given without a serum creatinine:
// "Back" stays on the Patient Data screen, "Continue" goes on.
#include "main_program/dosing_notice_popup.h"

#include <cstring>
#include <string>

#include "main_program/app_globals.h"
#include "main_program/patient_data_resources.h"
#include "main_program/patient_data_screen.h"
#include "suite/allocation.h"
#include "suite/conversion.h"

namespace {

constexpr std::size_t kDosingNoticeSize = 500;

// The notice's text while its dialog is open.
struct DosingNoticeState {
    char* dosingNotice = nullptr;
};
DosingNoticeState shown;

void ShowNoticeText(HWND dialog) {
    const char* notice = shown.dosingNotice;
    if (notice == nullptr)
        notice = DosingNoticeText();
    SetDlgItemText(dialog, kIdNoticeText, WideFromNarrow(notice).c_str());
}

} // namespace

INT_PTR ShowDosingNotice(HWND owner) {
    shown.dosingNotice = static_cast<char*>(SuiteAlloc(kDosingNoticeSize));
    if (shown.dosingNotice != nullptr)
        std::strncpy(shown.dosingNotice, DosingNoticeText(), kDosingNoticeSize - 1);
    const INT_PTR choice = DialogBox(App()->instance, MAKEINTRESOURCE(kDialogDosingNotice), owner,
                                     DosingNoticeDlgProc);
    SuiteFree(shown.dosingNotice);
    shown = DosingNoticeState{};
    return choice;
}

const char* DosingNoticeShown() {
    return shown.dosingNotice;
}

INT_PTR DosingNoticeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (App() == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        ShowNoticeText(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) != BN_CLICKED || (id != kIdNoticeBack && id != kIdNoticeContinue))
            return FALSE;
        ShowNoticeText(dialog);
        EndDialog(dialog, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
