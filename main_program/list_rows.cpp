#include "main_program/list_rows.h"

int AddListRows(FormList* list, std::span<const ListRow> rows) {
    int added = 0;
    int line = 0;
    for (const ListRow& row : rows) {
        FormItem* item = FormListAddItem(list, row.kind, row.text.c_str(), row.key, &line,
                                         row.value, row.underlined, row.bold, row.checked, true,
                                         row.group, row.x, row.contX, row.height, row.width);
        if (item == nullptr)
            break;
        ++line;
        ++added;
    }
    return added;
}
