#include "infection_control/topic_rows.h"

void AddRowsToList(FormList* list, const TopicRows& rows) {
    for (const TopicRow& row : rows) {
        int kind = kFormStaticText;
        bool underlined = false;
        bool checked = false;
        switch (row.kind) {
        case TopicRowKind::Text:
            break;
        case TopicRowKind::Link:
            underlined = true;
            checked = true; // tappable
            break;
        case TopicRowKind::SearchBox:
            kind = kFormTextBox;
            break;
        case TopicRowKind::SearchButton:
            kind = kFormPushButton;
            checked = true;
            break;
        case TopicRowKind::IndexField:
            kind = kFormTextBox;
            underlined = true;
            checked = true; // read-only
            break;
        case TopicRowKind::NoticeField:
            kind = kFormTextBox;
            checked = true;
            break;
        }
        // Underlined texts are bold too: with both font flags they are drawn in
        // the list's third font and measured on the bold context, so that the
        // width measured is the width drawn.
        const int line = row.line;
        FormListAddItem(list, kind, row.text.c_str(), row.key, &line,
                        static_cast<std::uint16_t>(row.value), underlined, row.bold || underlined,
                        checked, true, 0, row.x, row.contX, -1, -1);
    }
}

int ItemValue(const FormItem* item) {
    return item != nullptr ? static_cast<std::int16_t>(item->controlId) : 0;
}
