#include "main_program/report_rows.h"

#include <algorithm>

bool IsReportLink(const FormItem& item) {
    return item.kind == kFormTextBox && (item.flags & kFormChecked) != 0;
}

int AddReportRows(FormList* list, std::span<const ReportRow> rows) {
    int added = 0;
    for (const ReportRow& row : rows) {
        // Every text is copied: a row's text lives only as long as the build.
        FormItem* item = FormListAddItem(list, row.kind, row.text.c_str(), row.key, &row.line,
                                         row.value, row.underlined, row.bold, row.checked, true,
                                         row.button, row.x, row.contX, -1, -1);
        if (item == nullptr)
            break;
        ++added;
    }
    return added;
}

int ReportRowsUsed(std::span<const ReportRow> rows) {
    int used = 0;
    for (const ReportRow& row : rows)
        used = std::max(used, row.line + 1);
    return used;
}
