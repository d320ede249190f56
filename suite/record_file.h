// Small local files: fixed-slot files (the general preferences) and plain
// 16-byte files, named by handheld paths, and the trivial dialog procedure of
// the "Loading" dialogs.
#pragma once

#include "platform/services/types.h"

// Replaces the file whole with the record, so that it holds this record alone
// as slot 0; when the write fails the old file stays as it was. Returns the slot number asked for,
// or -1 when nothing was written (no path, no record, the file could not be opened or not written
// whole).
int WritePreferenceRecord(const char16_t* path, int slot, const void* record, int recordSize);

// Reads slot `slot` of a file of *recordSize-byte slots into the buffer: 1
// when the slot exists and is not deleted (first byte 'x'), else 0 (the
// buffer may then hold an earlier slot). The mark flag changes nothing in the
// file; with the empty flag (and no mark flag) the file is emptied afterwards.
int ReadPreferenceRecord(const char16_t* path, int slot, void* record, int* recordSize,
                         int markFlag, int emptyFlag);

// Reads slot `slot` as it lies in the file, whatever its first byte: 1 when
// the file holds the slot whole, else 0. For a file whose records may begin
// with 'x' as data, such as a general preference record whose institution id
// has the low byte 0x78, which the deleted-slot rule above would lose.
int ReadPreferenceSlot(const char16_t* path, int slot, void* record, int recordSize);

constexpr int kPreferenceFileSize = 16;

// Reads up to 16 bytes of the file into the buffer: 1 when the file could be
// opened, else 0.
int ReadPreferenceFile(void* buffer, const char16_t* path);
// Replaces the file whole with the 16 bytes: 1 when they were written, else 0
// (the old file then stays as it was).
int WritePreferenceFile(const void* buffer, const char16_t* path);

// True for the dialog's initialisation message, false for every other one.
BOOL TrivialDialogProc(UINT message);
