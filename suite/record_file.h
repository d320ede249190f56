// Small local files: fixed-slot files (the general preferences) and plain
// 16-byte files, named by handheld paths, and the trivial dialog procedure of
// the "Loading" dialogs.
#pragma once

#include "platform/types.h"

// Creates or empties the file and writes the record at its start, so that it
// holds this record alone as slot 0. Returns the slot number asked for, or -1
// when nothing was written (no path, no record, the file could not be opened
// or not written whole).
int WritePreferenceRecord(const char16_t* path, int slot, const void* record, int recordSize);

// Reads slot `slot` of a file of *recordSize-byte slots into the buffer: 1
// when the slot exists and is not deleted (first byte 'x'), else 0 (the
// buffer may then hold an earlier slot). The mark flag changes nothing in the
// file; with the empty flag (and no mark flag) the file is emptied afterwards.
int ReadPreferenceRecord(const char16_t* path, int slot, void* record, int* recordSize,
                         int markFlag, int emptyFlag);

constexpr int kPreferenceFileSize = 16;

// Reads up to 16 bytes of the file into the buffer: 1 when the file could be
// opened, else 0.
int ReadPreferenceFile(void* buffer, const char16_t* path);
// Creates or empties the file and writes the 16 bytes: 1 when they were
// written, else 0.
int WritePreferenceFile(const void* buffer, const char16_t* path);

// True for the dialog's initialisation message, false for every other one.
BOOL TrivialDialogProc(UINT message);
