#include "main_program/report_rows.h"

#include <algorithm>

bool IsReportLink(const FormItem& item) {
    return item.kind == kFormTextBox && (item.flags & kFormChecked) != 0;
}

int ReportRowsUsed(std::span<const FormRow> rows) {
    int used = 0;
    for (const FormRow& row : rows)
        used = std::max(used, row.line + 1);
    return used;
}
