// What a list screen shows, as plain rows that builders compute and tests
// read; one adapter turns them into FormList items. The value a row stands
// for (a topic id, a group number, an index kind) stays in the row and in
// its item; the item's child control gets a generated id of its own, so no
// value can pass for a fixed control of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "suite_controls/form_list.h"

enum class TopicRowKind : std::uint8_t {
    Text,         // plain text, bold when asked
    Link,         // underlined and tappable
    SearchBox,    // the search text box
    SearchButton, // " Search "
    IndexField,   // an alphabetical entry: a read-only, underlined, tappable field
    NoticeField,  // a read-only field that does nothing when tapped
};

struct TopicRow {
    TopicRowKind kind = TopicRowKind::Text;
    std::string text;
    int line = 0; // logical line: rows of one line stand side by side
    bool bold = false;
    int x = -1;     // first display line, relative to the list; -1 follows the row before
    int contX = -1; // wrapped display lines; -1 derived
    std::uint64_t key = 0;
    int value = 0;
};

using TopicRows = std::vector<TopicRow>;

// Collects rows line by line.
class TopicRowBuilder {
  public:
    TopicRow& Add(TopicRowKind kind, std::string text, int x, int contX, bool bold = false,
                  int value = 0) {
        TopicRow row;
        row.kind = kind;
        row.text = std::move(text);
        row.line = line_;
        row.bold = bold;
        row.x = x;
        row.contX = contX;
        row.value = value;
        rows_.push_back(std::move(row));
        return rows_.back();
    }
    void NextLine() { ++line_; }
    int Line() const { return line_; }
    TopicRows Take() { return std::move(rows_); }

  private:
    TopicRows rows_;
    int line_ = 0;
};

// Appends the rows to the list as items, each text copied.
void AddRowsToList(FormList* list, const TopicRows& rows);

// The value a tapped item stands for (its row's value), and its key.
int ItemValue(const FormItem* item);
