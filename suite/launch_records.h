// Program switching: the path buffer in which the library builds program and
// file paths, the LaunchRecords that travel on a command line, the senders
// that start another suite program with them, and the command-line parser.
#pragma once

#include "platform/types.h"

#include <cstdint>

// ---- LaunchPathBuffer ----

constexpr int kLaunchPathCapacity = 300; // wide characters, terminator included

struct LaunchPathBuffer {
    std::int32_t length;
    char16_t path[kLaunchPathCapacity];
};

// The host program hands the library its buffer at start-up; until then (or
// after null) the library uses one of its own.
void SetLaunchPathBuffer(LaunchPathBuffer* buffer);
LaunchPathBuffer* CurrentLaunchPathBuffer();

// Clears the buffer and copies the path into it: the path's length, or 0
// (buffer left empty) when the path is null, empty or longer than the buffer
// holds. A narrow path is widened byte by byte.
std::int32_t PutLaunchPath(const char16_t* path);
std::int32_t PutLaunchPath(const char* path);

// ---- LaunchRecords ----

using LaunchRecordType = std::int8_t;

enum : LaunchRecordType {
    kLaunchSusceptra = 1, // "SPX:", IdLaunchRecord
    kLaunchGermivex = 2,  // "GRX:", MainLaunchRecord
    kLaunchSanivor = 3,   // "SNX:", IdLaunchRecord
    kLaunchDosivar = 4,   // "OVX:", DoseLaunchRecord
    kLaunchMonograph = 5, // "MGI:", IdLaunchRecord
};

// Every record begins with the type it was parsed or built as; it is always
// written under that type, whichever program it is handed to. A record
// whose type is not 1-5 is never written.
struct IdLaunchRecord {
    LaunchRecordType type; // 1, 3 or 5
    std::uint64_t id;
    std::int8_t returnTo;
    std::int8_t extra;
};

struct MainLaunchRecord {
    LaunchRecordType type; // 2
    std::int8_t returnTo;
    std::int8_t extra;
};

struct DoseLaunchRecord {
    LaunchRecordType type; // 4
    std::uint64_t id;
    std::int32_t number;
    float real1;
    float real2;
    float real3;
    std::int8_t code1;
    std::int8_t code2;
    std::int8_t returnTo;
    std::int8_t code4;
};

// The type a record carries, and its `returnTo` (0 for an unknown type).
LaunchRecordType LaunchRecordTypeOf(const void* record);
std::int8_t LaunchRecordReturnTo(const void* record);

// One record's text holds at most this many characters; the text buffer has
// room for them and the terminator.
constexpr int kLaunchRecordTextMax = 99;
constexpr int kLaunchRecordTextSize = 100;

// When *text is null, allocates a text of 100 wide characters and makes it
// empty; then, when a record is given, writes the record's text into it under
// the record's own type. Nothing is written for a `type` outside 1-5, and a
// record of no known type or whose text would pass 99 characters is refused:
// the text is left empty. Returns 1 when the text exists and any record given
// was written, else 0.
int FormatLaunchRecord(LaunchRecordType type, const void* record, char16_t** text);

// Starts a handheld program with the command line or none; true when it
// started.
BOOL StartProgram(const char16_t* path, const char16_t* commandLine);

// Senders: start the program with the first record's text, followed by a
// blank and the second record's text when there is a second record. Without
// a first record the program starts with no command line (the monograph
// viewer with MGI:0 0 0). False when the program was not started, or a text
// could not be allocated or formatted.
BOOL LaunchGermivex(const void* firstRecord, const void* secondRecord);
BOOL LaunchMonographViewer(const void* firstRecord, const void* secondRecord);
BOOL LaunchSanivor(const void* firstRecord, const void* secondRecord);
BOOL LaunchDosivar(const void* firstRecord, const void* secondRecord);
BOOL LaunchSusceptra(const void* firstRecord, const void* secondRecord);
BOOL LaunchGermivexWithArgs(const char16_t* commandLine);

// Parses up to two records of a narrow command line into new records (free
// them with FreeLaunchRecord or SuiteFree): the one standing first in the
// text into slot 1, the other into slot 2. Returns the type of slot 1, or 1
// with both slots untouched when the text holds no tag.
LaunchRecordType ParseLaunchCommandLine(const char* commandLine, void** slot1, void** slot2);

// Parses the record whose text (tag first) starts at `text` into a new
// record of the type; a type outside 1-5 leaves the slot untouched. Fields
// missing from a short text are 0.
void ParseLaunchRecord(LaunchRecordType type, const char* text, void** slot);

// Frees a parsed record and clears the pointer.
void FreeLaunchRecord(void** record);
