#include "suite_controls/form_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/suite_controls/fixed_metrics.h"

namespace {

// What an item keeps of its row.
struct ItemView {
    int line;
    int kind;
    std::string text;
    int flags;
    int controlId;
    int group;
    int width;

    bool operator==(const ItemView&) const = default;
};

void PrintTo(const ItemView& v, std::ostream* os) {
    *os << "{line " << v.line << ", kind " << v.kind << ", '" << v.text << "', flags " << v.flags
        << ", id " << v.controlId << ", group " << v.group << ", width " << v.width << "}";
}

std::vector<ItemView> Items(const FormList& list) {
    std::vector<ItemView> out;
    for (const FormItem* item = list.head; item != nullptr; item = item->next)
        out.push_back({item->line, item->kind, item->text != nullptr ? item->text : "", item->flags,
                       item->controlId, item->group, item->width});
    return out;
}

constexpr int kShown = kFormVisible | kFormOwnsText;

TEST(FormRows, RowsWithoutALineFollowTheListAndRowsWithOneKeepIt) {
    FixedList f;
    f.Add(kFormStaticText, "before", 3);
    const std::vector<FormRow> rows = {
        {.text = "next line", .bold = true},
        {.text = "beside it", .sameLine = true},
        {.text = "placed", .line = 7},
        {.text = "after the placed row"},
        {.text = "beside that", .sameLine = true},
    };
    EXPECT_EQ(AddFormRows(&f.list, rows), 5);
    EXPECT_EQ(Items(f.list), (std::vector<ItemView>{
                                 {3, kFormStaticText, "before", kShown, 0, 0, -1},
                                 {4, kFormStaticText, "next line", kShown | kFormFontA, 0, 0, -1},
                                 {4, kFormStaticText, "beside it", kShown, 0, 0, -1},
                                 {7, kFormStaticText, "placed", kShown, 0, 0, -1},
                                 {8, kFormStaticText, "after the placed row", kShown, 0, 0, -1},
                                 {8, kFormStaticText, "beside that", kShown, 0, 0, -1},
                             }));
}

TEST(FormRows, TheFirstRowOfAnEmptyListTakesLineZeroEvenOnTheSameLine) {
    FixedList f;
    const std::vector<FormRow> rows = {{.text = "first", .sameLine = true}, {.text = "second"}};
    AddFormRows(&f.list, rows);
    EXPECT_EQ(f.list.head->line, 0);
    EXPECT_EQ(f.list.tail->line, 1);
}

TEST(FormRows, EachItemKeepsItsOwnCopyOfItsRowsTexts) {
    FixedList f;
    {
        const std::vector<FormRow> rows = {
            {.kind = kFormDropDown,
             .text = "Cefazolin",
             .group = 1,
             .options = {{"Cefazolin", 11, 1}, {"Vancomycin", 12, 2}}},
        };
        AddFormRows(&f.list, rows);
    }
    const FormItem* item = f.list.head;
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text, "Cefazolin");
    EXPECT_TRUE(item->flags & kFormOwnsText);
    const FormOption* second = FormItemOptionAt(item, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->text, "Vancomycin");
    EXPECT_EQ(second->key, 12u);
    EXPECT_TRUE(second->ownsText);
}

TEST(FormRows, AFieldAsWideAsItsTextIsMeasuredInItsFontWithinTheList) {
    FixedList f;
    const std::string longName(60, 'x'); // 360 pixels, wider than the list
    const std::vector<FormRow> rows = {
        {.kind = kFormTextBox, .text = "Drug A", .readOnly = true, .widthOfText = true},
        {.kind = kFormTextBox, .text = longName, .readOnly = true, .widthOfText = true},
        {.kind = kFormTextBox, .text = "Drug B", .readOnly = true, .width = 40},
    };
    AddFormRows(&f.list, rows);
    const std::vector<ItemView> items = Items(f.list);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].width, 6 * 6);
    EXPECT_EQ(items[1].width, f.list.width);
    EXPECT_EQ(items[2].width, 40);
}

} // namespace
