// Where an empty screen leads, and where Return leaves the Monograph Viewer
// for: the screen machine's rules as plain functions.
#pragma once

#include <cstdint>

#include "engine/engine_types.h"
#include "main_program/screen_ids.h"
#include "main_program/screen_registry.h"
#include "suite/launch_records.h"

// Where an empty screen skips to by its registry row, or kNoTarget when it
// stays (a screen without empty targets is always shown).
ScreenId SkipTarget(ScreenId screen, bool travelForward);

// What Return on the Monograph Viewer does.
enum class MonographReturn {
    kShowReport,     // back to the recommendation report
    kShowIndex,      // from a monograph to the monograph index
    kStartSusceptra, // back to the caller, then end
    kStartSanivor,
    kStartDosivar,
    kStartLauncher,
    kEndOnly, // end without starting anything
};

struct MonographReturnState {
    ScreenId openedFrom;      // the screen that opened the viewer
    bool knowledgeBaseLoaded; // false on a monograph-only start
    bool monographShown;      // a monograph (not the index) is shown
    ConceptId monographKey;
    LaunchRecordRef callerRecord; // LaunchRecords received, or none
    LaunchRecordRef monographRecord;
};

MonographReturn DecideMonographReturn(const MonographReturnState& state);

// The record handed to the program that Return starts: the caller's second
// record, only when its type is the type of that program; else null.
LaunchRecordRef RecordHandedBack(MonographReturn action, LaunchRecordRef secondRecord);
