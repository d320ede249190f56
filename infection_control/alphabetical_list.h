// The alphabetical list (state 3): a modal popup with a button per letter and
// the index entries of the chosen letter.
#pragma once

#include "infection_control/topic_file.h"
#include "infection_control/topic_rows.h"

// The entries whose name starts with the letter (case-sensitive), in index
// order: read-only underlined fields keyed by topic id, valued by index kind;
// a notice when the letter has none.
TopicRows AlphaRows(const TopicTables& tables, char letter);

// The category an index kind opens its topic in: 0 leaves the category as
// it is, -1 for a kind that opens nothing.
int CategoryOfIndexKind(int kind);

INT_PTR AlphaListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The next showing of the list starts at its first line.
void RewindAlphabeticalList();
