// Program switching: the path buffer in which the library builds program and
// file paths, the LaunchRecords that travel on a command line, the senders
// that start another suite program with them, and the command-line parser.
#pragma once

#include "platform/services/types.h"

#include <cstddef>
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

// Which of the three layouts a record has; the type it carries says which
// program it is for.
enum class LaunchRecordKind : std::uint8_t { kNone, kId, kMain, kDose };

// A record of any layout, not owned; it knows its layout, so a record is read
// only through the struct it is.
class LaunchRecordRef {
  public:
    constexpr LaunchRecordRef() = default;
    constexpr LaunchRecordRef(std::nullptr_t) {}
    constexpr LaunchRecordRef(const IdLaunchRecord* r) : record_(r), kind_(KindOf(r, kId)) {}
    constexpr LaunchRecordRef(const MainLaunchRecord* r) : record_(r), kind_(KindOf(r, kMain)) {}
    constexpr LaunchRecordRef(const DoseLaunchRecord* r) : record_(r), kind_(KindOf(r, kDose)) {}

    explicit operator bool() const { return record_ != nullptr; }
    LaunchRecordKind Kind() const { return kind_; }
    // Null unless the record has that layout.
    const IdLaunchRecord* AsId() const { return As<IdLaunchRecord>(kId); }
    const MainLaunchRecord* AsMain() const { return As<MainLaunchRecord>(kMain); }
    const DoseLaunchRecord* AsDose() const { return As<DoseLaunchRecord>(kDose); }
    // Calls `visit` with the record as the struct it is; an empty reference
    // gives the result's default (nothing for void).
    template <typename Visitor> auto Visit(Visitor visit) const {
        using Result = decltype(visit(static_cast<const IdLaunchRecord*>(nullptr)));
        switch (kind_) {
        case LaunchRecordKind::kId:
            return visit(AsId());
        case LaunchRecordKind::kMain:
            return visit(AsMain());
        case LaunchRecordKind::kDose:
            return visit(AsDose());
        case LaunchRecordKind::kNone:
            break;
        }
        return Result();
    }
    friend bool operator==(const LaunchRecordRef&, const LaunchRecordRef&) = default;

  private:
    static constexpr LaunchRecordKind kId = LaunchRecordKind::kId;
    static constexpr LaunchRecordKind kMain = LaunchRecordKind::kMain;
    static constexpr LaunchRecordKind kDose = LaunchRecordKind::kDose;
    static constexpr LaunchRecordKind KindOf(const void* r, LaunchRecordKind kind) {
        return r != nullptr ? kind : LaunchRecordKind::kNone;
    }
    template <typename Record> const Record* As(LaunchRecordKind kind) const {
        return kind_ == kind ? static_cast<const Record*>(record_) : nullptr;
    }

    const void* record_ = nullptr;
    LaunchRecordKind kind_ = LaunchRecordKind::kNone;
};

// A parsed record, owned: freed with the box.
class LaunchRecordBox {
  public:
    LaunchRecordBox() = default;
    LaunchRecordBox(const LaunchRecordBox&) = delete;
    LaunchRecordBox& operator=(const LaunchRecordBox&) = delete;
    LaunchRecordBox(LaunchRecordBox&& other) noexcept;
    LaunchRecordBox& operator=(LaunchRecordBox&& other) noexcept;
    ~LaunchRecordBox() { Reset(); }

    // Takes over a record allocated with SuiteAlloc.
    template <typename Record> static LaunchRecordBox Adopt(Record* record) {
        LaunchRecordBox box;
        box.ref_ = LaunchRecordRef(record);
        return box;
    }

    LaunchRecordRef Ref() const { return ref_; }
    operator LaunchRecordRef() const { return ref_; }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    void Reset();

  private:
    LaunchRecordRef ref_;
};

// The type a record carries, and its `returnTo` (0 for an unknown type).
LaunchRecordType LaunchRecordTypeOf(LaunchRecordRef record);
std::int8_t LaunchRecordReturnTo(LaunchRecordRef record);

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
int FormatLaunchRecord(LaunchRecordType type, LaunchRecordRef record, char16_t** text);

// Starts a handheld program with the command line or none; true when it
// started.
BOOL StartProgram(const char16_t* path, const char16_t* commandLine);

// Senders: start the program with the first record's text, followed by a
// blank and the second record's text when there is a second record. Without
// a first record the program starts with no command line (the monograph
// viewer with MGI:0 0 0). False when the program was not started, or a text
// could not be allocated or formatted.
BOOL LaunchGermivex(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord);
BOOL LaunchMonographViewer(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord);
BOOL LaunchSanivor(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord);
BOOL LaunchDosivar(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord);
BOOL LaunchSusceptra(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord);
BOOL LaunchGermivexWithArgs(const char16_t* commandLine);

// Parses up to two records of a narrow command line into new records: the
// one standing first in the text into slot 1, the other into slot 2. Returns
// the type of slot 1, or 1 with both slots untouched when the text holds no
// tag.
LaunchRecordType ParseLaunchCommandLine(const char* commandLine, LaunchRecordBox* slot1,
                                        LaunchRecordBox* slot2);

// Parses the record whose text (tag first) starts at `text` into a new
// record of the type; a type outside 1-5 leaves the slot untouched. Fields
// missing from a short text are 0.
void ParseLaunchRecord(LaunchRecordType type, const char* text, LaunchRecordBox* slot);
