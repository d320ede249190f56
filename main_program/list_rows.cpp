#include "main_program/list_rows.h"

#include "platform/windows.h"

bool TickedAfterTap(const FormItem* item, HWND control) {
    for (const FormLinePiece* piece = item->pieces; piece != nullptr; piece = piece->next) {
        if (piece->window == control &&
            (piece->kind == kFormCheckBox || piece->kind == kFormExclusiveCheckBox))
            return SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    return (item->flags & kFormChecked) == 0;
}
