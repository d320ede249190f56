#include "main_program/list_rows.h"

#include "platform/windows.h"

int AddListRows(FormList* list, std::span<const ListRow> rows) {
    int added = 0;
    int line = list->tail != nullptr ? list->tail->line : -1;
    for (const ListRow& row : rows) {
        if (!row.sameLine || line < 0)
            ++line;
        FormItem* item = FormListAddItem(list, row.kind, row.text.c_str(), row.key, &line,
                                         row.value, row.underlined, row.bold, row.checked, true,
                                         row.group, row.x, row.contX, row.height, row.width);
        if (item == nullptr)
            break;
        for (const ListOption& option : row.options)
            FormItemAddOption(item, option.text.c_str(), option.key, option.value, true);
        ++added;
    }
    return added;
}

bool TickedAfterTap(const FormItem* item) {
    return (item->flags & kFormChecked) == 0;
}
