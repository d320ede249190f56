// The skeleton that every program's frame follows: its records, allocated
// zero-filled and freed with what they own; the start-up order, the failed
// start, the main window's class and the message loop. Each program names its
// own steps; the order they run in is the same everywhere and is kept here.
#pragma once

#include <new>

#include "platform/windows.h"
#include "suite/allocation.h"

// A program record: allocated through SuiteAlloc (so a test can make it
// fail) and value-initialised, so every field is zero but those that say
// otherwise by their member initialiser. Null when there is no memory.
template <typename Record> Record* NewRecord() {
    void* block = SuiteAlloc(sizeof(Record));
    return block != nullptr ? new (block) Record{} : nullptr;
}

// Frees the record of a slot with everything it owns; the slot is nulled
// first, so whatever runs from here on finds the record gone.
template <typename Record> void DeleteRecord(Record*& slot) {
    Record* record = slot;
    slot = nullptr;
    if (record != nullptr) {
        record->~Record();
        SuiteFree(record);
    }
}

// The box of a start-up that cannot go on: caption "Error", topmost, stop
// icon.
void ShowStartupError(const char16_t* text);

// The class of a program's full-screen main window: no class style, the
// system window colour behind, no icon, cursor or menu.
void RegisterMainWindowClass(HINSTANCE instance, const char16_t* className, WNDPROC procedure);

// The program's steps, in the order RunProgram runs them.
struct ProgramFrame {
    // Every record of the program, or none of them.
    bool (*allocateRecords)() = nullptr;
    // Said when the records cannot be had.
    const char16_t* outOfMemory = nullptr;
    // Everything up to the message loop; false when start-up must stop (the
    // failure was said).
    bool (*startUp)(HINSTANCE instance, LPWSTR commandLine) = nullptr;
    // Frees everything; safe on a partly started program and when called
    // twice.
    void (*shutDown)() = nullptr;
    // The modeless dialog that gets the first refusal of each message, or
    // null; the program has none when this is null.
    HWND (*dialogFirst)() = nullptr;
    // A key the program acts on before the control with the focus gets it
    // (Enter in a search box): true when taken. Null: none.
    bool (*keyFirst)(const MSG& msg) = nullptr;
};

// Allocates the records (none: the out-of-memory box, -1), starts up (a
// failure: shut-down, -1) and runs the message loop until the quit message:
// its wParam.
int RunProgram(const ProgramFrame& frame, HINSTANCE instance, LPWSTR commandLine);

// GetMessage, then keyFirst, then the dialog's own handling when dialogFirst
// names one that takes the message, else TranslateMessage and
// DispatchMessage, until GetMessage returns anything but 1: the last
// message's wParam.
int RunMessageLoop(HWND (*dialogFirst)() = nullptr, bool (*keyFirst)(const MSG&) = nullptr);
