// The geometry of the lists on a list screen and the popups over one: shared
// by the host and the popups, and calling nothing of either.
#include "main_program/list_geometry.h"

#include "main_program/app_globals.h"
#include "main_program/list_metrics.h"

void SetListGeometry(FormList* target, HWND parent) {
    AppGlobals* a = App();
    FormList& list = *target;
    list.instance = a->instance;
    list.firstLine = 0;
    list.top = kListTop;
    list.bottom = static_cast<std::int16_t>(a->screenHeight - 35);
    list.left = 5;
    list.width = kListWidth;
    list.lineHeight = kListLineHeight;
    list.indent = 3;
    list.parent = parent;
    UseListFonts(list, a->listFonts);
    list.host = &a->listHost;
    list.totalLines = 0;
}

void InitPopupList(HWND popup) {
    FormList& list = App()->popupList;
    FormListClear(&list, true);
    SetListGeometry(&list, popup);
}

void PlaceListScrollBar(HWND scrollBar) {
    AppGlobals* a = App();
    MoveWindow(scrollBar, a->screenWidth - 18, kListTop, 14, a->visibleLines * kListLineHeight,
               TRUE);
}

void UpdateListScrollBar(HWND scrollBar, const FormList* list) {
    if (App()->visibleLines < list->totalLines)
        PlaceListScrollBar(scrollBar);
    FormListUpdateScrollBar(scrollBar, list);
}
