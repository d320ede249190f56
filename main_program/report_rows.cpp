#include "main_program/report_rows.h"

#include <algorithm>

#include "platform/windows.h"

namespace {

// A link is a read-only field that shows its text in its own font; measured
// in the plain font alone it would cut the last letters of a drug name. Its
// width is its text's in the field's font, within the list (the list gives
// the field its margins).
int LinkWidth(const FormList& list, const ReportRow& row) {
    const TextMeasureFn measure = list.host != nullptr ? list.host->measureText : nullptr;
    const int length = static_cast<int>(row.text.size());
    int width = 0;
    if (row.underlined && list.fontB != nullptr) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, list.fontB);
        width = MeasureTextWidth(row.text.c_str(), length, &dc, measure);
        SelectObject(dc, old);
        DeleteDC(dc);
    } else {
        const HDC dc = list.host != nullptr && list.host->measurePlain ? list.host->measurePlain
                                                                       : list.measurePlain;
        width = MeasureTextWidth(row.text.c_str(), length, &dc, measure);
    }
    return std::min(width, static_cast<int>(list.width));
}

} // namespace

bool IsReportLink(const FormItem& item) {
    return item.kind == kFormTextBox && (item.flags & kFormChecked) != 0;
}

int AddReportRows(FormList* list, std::span<const ReportRow> rows) {
    int added = 0;
    for (const ReportRow& row : rows) {
        const int width =
            row.kind == kFormTextBox && row.checked ? LinkWidth(*list, row) : row.width;
        // Every text is copied: a row's text lives only as long as the build.
        FormItem* item = FormListAddItem(list, row.kind, row.text.c_str(), row.key, &row.line,
                                         row.value, row.underlined, row.bold, row.checked, true,
                                         row.button, row.x, row.contX, -1, width);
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
