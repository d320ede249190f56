#include "infection_control/topic_rows.h"

FormRow& TopicRowBuilder::Add(TopicRowKind kind, std::string text, int x, int contX, bool bold,
                              int value) {
    FormRow row;
    row.text = std::move(text);
    row.line = line_;
    row.bold = bold;
    row.x = x;
    row.contX = contX;
    row.value = value;
    switch (kind) {
    case TopicRowKind::Text:
        break;
    case TopicRowKind::Link:
        row.underlined = true;
        row.tappable = true;
        break;
    case TopicRowKind::SearchBox:
        row.kind = kFormTextBox;
        break;
    case TopicRowKind::SearchButton:
        row.kind = kFormPushButton;
        break;
    case TopicRowKind::IndexField:
        row.kind = kFormTextBox;
        row.underlined = true;
        row.readOnly = true;
        break;
    case TopicRowKind::NoticeField:
        row.kind = kFormTextBox;
        row.readOnly = true;
        break;
    }
    // Underlined texts are bold too: with both font flags they are drawn in
    // the list's third font and measured on the bold context, so that the
    // width measured is the width drawn.
    row.bold = row.bold || row.underlined;
    rows_.push_back(std::move(row));
    return rows_.back();
}

int ItemValue(const FormItem* item) {
    return item != nullptr ? static_cast<std::int16_t>(item->controlId) : 0;
}
