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

void ShowNoticeText(HWND dialog) {
    const char* notice = App()->dosingNotice;
    if (notice == nullptr)
        notice = DosingNoticeText();
    SetDlgItemText(dialog, kIdNoticeText, WideFromNarrow(notice).c_str());
}

} // namespace

INT_PTR ShowDosingNotice(HWND owner) {
    AppGlobals* a = App();
    a->dosingNotice = static_cast<char*>(SuiteAlloc(kDosingNoticeSize));
    if (a->dosingNotice != nullptr)
        std::strncpy(a->dosingNotice, DosingNoticeText(), kDosingNoticeSize - 1);
    const INT_PTR choice =
        DialogBox(a->instance, MAKEINTRESOURCE(kDialogDosingNotice), owner, DosingNoticeDlgProc);
    if (AppGlobals* still = App()) {
        SuiteFree(still->dosingNotice);
        still->dosingNotice = nullptr;
    }
    return choice;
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
