#include "main_program/monograph_markup.h"

#include <algorithm>

using namespace monograph_markup;

namespace {

constexpr std::size_t kNone = std::string_view::npos;

MonographSectionRow TextRow(std::string_view text) {
    return {MonographRowKind::Text, std::string(text), 0};
}

} // namespace

std::vector<MonographSectionRow> MonographSectionRows(std::string_view section, std::size_t base) {
    std::vector<MonographSectionRow> rows;
    std::size_t at = 0;
    for (;;) {
        std::size_t title = section.find(kTitleOpen, at);
        if (title == kNone) {
            rows.push_back(TextRow(section.substr(at)));
            return rows;
        }
        rows.push_back(TextRow(section.substr(at, title - at)));
        std::size_t titleText = title + kTitleOpen.size();
        std::size_t titleEnd = section.find(kTitleClose, titleText);
        if (titleEnd == kNone) {
            rows.push_back({MonographRowKind::TableLink, std::string(kMissingTitle), base + title});
            at = titleText;
            continue;
        }
        std::string_view name = section.substr(titleText, titleEnd - titleText);
        rows.push_back({MonographRowKind::TableLink, std::string(name.empty() ? kEmptyTitle : name),
                        base + title});
        std::size_t tableEnd = section.find(kTableClose, titleEnd + kTitleClose.size());
        // Without its end the table takes the rest of the section: its markup
        // is never shown as text.
        at = tableEnd == kNone ? section.size() : tableEnd + kTableClose.size();
    }
}

std::string_view MonographTableText(const MonographRecord& record, std::size_t position) {
    for (int s = 0; s < record.SectionCount(); ++s) {
        std::size_t start = record.SectionOffset(s);
        std::string_view section = record.Section(s);
        if (position >= start && position - start < section.size()) {
            return section.substr(position - start);
        }
    }
    return {};
}

MonographTable ParseMonographTable(std::string_view text) {
    MonographTable table;
    std::size_t titleStart = text.find(kTitleOpen);
    if (titleStart != kNone) {
        titleStart += kTitleOpen.size();
        std::size_t titleEnd = text.find(kTitleClose, titleStart);
        if (titleEnd != kNone) {
            std::string_view title = text.substr(titleStart, titleEnd - titleStart);
            table.title = title.empty() ? kEmptyTitle : title.substr(0, kTitleCapacity);
        }
    }

    std::size_t at = text.find(kTableOpen);
    if (at == kNone) {
        return table;
    }
    at += kTableOpen.size();
    std::size_t cellCount = 0;
    std::vector<std::string> row;
    for (;;) {
        std::size_t cellEnd = text.find(kCellEnd, at);
        std::size_t rowEnd = text.find(kRowEnd, at);
        std::size_t tableEnd = text.find(kTableClose, at);
        if (tableEnd < cellEnd && tableEnd < rowEnd) {
            break;
        }
        if (cellEnd < rowEnd) {
            row.emplace_back(text.substr(at, std::min(cellEnd - at, kCellCapacity)));
            ++cellCount;
            at = std::min(cellEnd + kCellEndStep, text.size());
        } else if (rowEnd != kNone) {
            table.rows.push_back(std::move(row));
            row.clear();
            at = rowEnd + kRowEnd.size();
        } else {
            break; // the text ends inside the table
        }
    }
    if (!row.empty()) {
        table.rows.push_back(std::move(row));
    }
    if (cellCount == 0) {
        table.rows.clear();
        return table;
    }
    for (const auto& cells : table.rows) {
        table.columns = std::max(table.columns, static_cast<int>(cells.size()));
    }
    return table;
}
