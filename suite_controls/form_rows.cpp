#include "suite_controls/form_rows.h"

#include <algorithm>

#include "platform/windows.h"

// A field shows its text in its own font; measured in the plain font alone
// it would cut the last letters of a drug name. The list gives the field its
// margins, so the width stays within the list.
int FormRowTextWidth(const FormList& list, const FormRow& row) {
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

int AddFormRows(FormList* list, std::span<const FormRow> rows) {
    int added = 0;
    int line = list->tail != nullptr ? list->tail->line : -1;
    for (const FormRow& row : rows) {
        if (row.line >= 0)
            line = row.line;
        else if (!row.sameLine || line < 0)
            ++line;
        const int width = row.widthOfText ? FormRowTextWidth(*list, row) : row.width;
        // Copied: a row's text lives only as long as the build.
        FormItem* item = FormListAddItem(list, {.kind = row.kind,
                                                .text = row.text.c_str(),
                                                .copyText = true,
                                                .key = row.key,
                                                .line = line,
                                                .controlId = row.value,
                                                .fontA = row.bold,
                                                .fontB = row.underlined,
                                                .ticked = row.ticked,
                                                .tappable = row.tappable,
                                                .readOnly = row.readOnly,
                                                .group = row.group,
                                                .x = row.x,
                                                .contX = row.contX,
                                                .height = row.height,
                                                .width = width});
        if (item == nullptr)
            break;
        for (const FormRowOption& option : row.options)
            FormItemAddOption(item, option.text.c_str(), option.key, option.value, true);
        ++added;
    }
    return added;
}
