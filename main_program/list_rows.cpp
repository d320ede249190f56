#include "main_program/list_rows.h"

#include "platform/windows.h"

bool TickedAfterTap(const FormItem* item) {
    return (item->flags & kFormChecked) == 0;
}
