// The rows of Sanivor's list screens, in the kinds of row they show; the
// screens add them with AddFormRows. The value a row stands
// for (a topic id, a group number, an index kind) stays in the row and in
// its item; the item's child control gets a generated id of its own, so no
// value can pass for a fixed control of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "suite_controls/form_rows.h"

enum class TopicRowKind : std::uint8_t {
    Text,         // plain text, bold when asked
    Link,         // underlined and tappable
    SearchBox,    // the search text box
    SearchButton, // " Search "
    IndexField,   // an alphabetical entry: a read-only, underlined, tappable field
    NoticeField,  // a read-only field that does nothing when tapped
};

using TopicRows = std::vector<FormRow>;

// Collects rows line by line.
class TopicRowBuilder {
  public:
    FormRow& Add(TopicRowKind kind, std::string text, int x, int contX, bool bold = false,
                 int value = 0);
    void NextLine() { ++line_; }
    int Line() const { return line_; }
    TopicRows Take() { return std::move(rows_); }

  private:
    TopicRows rows_;
    int line_ = 0;
};

// The value a tapped item stands for (its row's value), and its key.
int ItemValue(const FormItem* item);
