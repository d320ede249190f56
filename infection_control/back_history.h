// The back history: every move to a topic pushes a snapshot of the screen
// being left; "Back" pops it and shows that screen again with its category,
// drop-down choice, group, section and first line.
#pragma once

#include <cstdint>

#include "suite_controls/form_list.h"

struct TopicContext;

struct HistoryEntry {
    std::int64_t state;
    std::int16_t topicId; // -1: no topic was current
    std::uint8_t category;
    std::uint8_t comboSelection;
    std::uint8_t group;
    std::int32_t firstLine;
    std::int32_t sectionIndex;
    HistoryEntry* next;
};

// Pushes a copy of the entry: 1, or 0 (nothing pushed) when no node can be had.
int PushHistory(HistoryEntry** stack, const HistoryEntry& entry);
// 1 with the top entry taken off the stack into *entry and its topic read
// into the context's current topic (none when no intact topic has its id);
// 0 on an empty stack, the entry cleared but for its first line and section.
int PopHistory(HistoryEntry** stack, HistoryEntry* entry, TopicContext* context);
void ClearHistory(HistoryEntry** stack);
void ClearHistoryEntry(HistoryEntry* entry);

// The current state as an entry; the list's first line goes into the entry
// and the list starts at its top for the screen that follows.
void SnapshotState(const TopicContext& context, FormList* list, int sectionIndex,
                   HistoryEntry* entry);
// Makes the entry's values current.
void RestoreState(TopicContext* context, FormList* list, std::uint16_t* sectionIndex,
                  HistoryEntry* entry);

// Snapshot and push in one step, over the program's records.
int PushCurrentState();
// Pop and restore in one step, over the program's records: 1 when an entry
// was made current, 0 on an empty history (nothing changed).
int PopCurrentState();
