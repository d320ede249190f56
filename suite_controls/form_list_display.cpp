#include "platform/windows.h"
#include "suite_controls/form_list.h"

void FormListDestroyWindows(FormList* list) {
    for (FormItem* item = list->head; item != nullptr; item = item->next) {
        if (item->kind == kFormLink && (item->flags & kFormVisible)) {
            continue;
        }
        for (FormLinePiece* piece = item->pieces; piece != nullptr; piece = piece->next) {
            if (piece->window != nullptr) {
                DestroyWindow(piece->window);
                piece->window = nullptr;
            }
            if (piece->window2 != nullptr) {
                DestroyWindow(piece->window2);
                piece->window2 = nullptr;
            }
        }
    }
    list->nextControlId = 0;
}
