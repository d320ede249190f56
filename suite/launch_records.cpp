#include "suite/launch_records.h"

#include "platform/services/process.h"
#include "suite/allocation.h"
#include "suite/conversion.h"
#include "suite/program_paths.h"

#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

LaunchPathBuffer ownBuffer{};
LaunchPathBuffer* hostBuffer = nullptr;

template <typename Unit> std::int32_t PutPath(const Unit* path) {
    LaunchPathBuffer* buffer = CurrentLaunchPathBuffer();
    std::memset(buffer->path, 0, sizeof buffer->path);
    buffer->length = 0;
    if (path == nullptr) {
        return 0;
    }
    std::size_t length = 0;
    while (path[length] != 0) {
        if (length + 1 >= static_cast<std::size_t>(kLaunchPathCapacity)) {
            return 0; // longer than the buffer holds: nothing is copied
        }
        ++length;
    }
    for (std::size_t i = 0; i < length; ++i) {
        buffer->path[i] = static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(path[i]));
    }
    buffer->length = static_cast<std::int32_t>(length);
    return buffer->length;
}

// The text after the next blank, or null when there is none.
const char* NextField(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const char* blank = std::strchr(text, ' ');
    return blank == nullptr ? nullptr : blank + 1;
}

// A record text being built; it refuses to grow past one record's limit.
class RecordText {
  public:
    void Add(const char* text) { text_ += text; }
    void AddId(std::uint64_t value) {
        char digits[kFormatU64Size];
        text_ += FormatU64(digits, value);
    }
    void AddInteger(std::int32_t value) {
        char digits[kFormatU64Size]; // room for any 32-bit value and its sign
        text_ += FormatInt(digits, value, 0, false);
    }
    void AddReal(float value) {
        char digits[400]; // the widest double with six decimals fits
        auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                    std::chars_format::fixed, 6);
        if (result.ec != std::errc{}) {
            overflow_ = true;
            return;
        }
        text_.append(digits, result.ptr);
    }
    bool Fits() const {
        return !overflow_ && text_.size() <= static_cast<std::size_t>(kLaunchRecordTextMax);
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
    bool overflow_ = false;
};

// The layout that each record type has.
LaunchRecordKind KindOfType(LaunchRecordType type) {
    switch (type) {
    case kLaunchSusceptra:
    case kLaunchSanivor:
    case kLaunchMonograph:
        return LaunchRecordKind::kId;
    case kLaunchGermivex:
        return LaunchRecordKind::kMain;
    case kLaunchDosivar:
        return LaunchRecordKind::kDose;
    default:
        return LaunchRecordKind::kNone;
    }
}

bool BuildRecordText(LaunchRecordRef record, RecordText& out) {
    // A type that does not belong to the record's layout is no record at all.
    const LaunchRecordType type = LaunchRecordTypeOf(record);
    if (KindOfType(type) != record.Kind()) {
        return false;
    }
    switch (record.Kind()) {
    case LaunchRecordKind::kId: {
        const IdLaunchRecord* fields = record.AsId();
        out.Add(type == kLaunchSusceptra ? "SPX:" : type == kLaunchSanivor ? "SNX:" : "MGI:");
        out.AddId(fields->id);
        out.Add(" ");
        out.AddInteger(static_cast<int>(fields->returnTo));
        out.Add(" ");
        if (type == kLaunchMonograph) {
            out.AddInteger(static_cast<int>(fields->extra));
        } else {
            out.Add("0");
        }
        return true;
    }
    case LaunchRecordKind::kMain: {
        const MainLaunchRecord* fields = record.AsMain();
        out.Add("GRX:");
        out.AddInteger(static_cast<int>(fields->returnTo));
        out.Add(" ");
        out.AddInteger(static_cast<int>(fields->extra));
        return true;
    }
    case LaunchRecordKind::kDose: {
        const DoseLaunchRecord* fields = record.AsDose();
        out.Add("OVX:");
        out.AddId(fields->id);
        out.Add(" ");
        out.AddInteger(fields->number);
        for (float real : {fields->real1, fields->real2, fields->real3}) {
            out.Add(" ");
            out.AddReal(real);
        }
        for (std::int8_t code : {fields->code1, fields->code2, fields->returnTo, fields->code4}) {
            out.Add(" ");
            out.AddInteger(static_cast<int>(code));
        }
        return true;
    }
    default:
        return false;
    }
}

template <typename Record> Record* NewRecord(LaunchRecordType type) {
    void* block = SuiteAlloc(sizeof(Record));
    if (block == nullptr) {
        return nullptr;
    }
    auto* record = new (block) Record{};
    record->type = type;
    return record;
}

void FreeTexts(char16_t*& a, char16_t*& b, char16_t*& c) {
    SuiteFree(a);
    SuiteFree(b);
    SuiteFree(c);
    a = b = c = nullptr;
}

// The common road of the senders: the path goes into the LaunchPathBuffer,
// then the program starts with the records' texts.
BOOL SendRecords(const char16_t* programPath, LaunchRecordType programType,
                 LaunchRecordRef firstRecord, LaunchRecordRef secondRecord,
                 const char16_t* fallbackPath = nullptr) {
    if (PutLaunchPath(programPath) <= 0) {
        return FALSE;
    }
    if (!firstRecord) {
        return StartProgram(CurrentLaunchPathBuffer()->path, nullptr);
    }
    char16_t* first = nullptr;
    char16_t* second = nullptr;
    char16_t* joined = nullptr;
    if (!FormatLaunchRecord(programType, firstRecord, &first)) {
        FreeTexts(first, second, joined);
        return FALSE;
    }
    const char16_t* commandLine = first;
    if (secondRecord) {
        if (!FormatLaunchRecord(LaunchRecordReturnTo(firstRecord), secondRecord, &second)) {
            FreeTexts(first, second, joined);
            return FALSE;
        }
        std::size_t firstLength = std::char_traits<char16_t>::length(first);
        std::size_t secondLength = std::char_traits<char16_t>::length(second);
        joined = static_cast<char16_t*>(
            SuiteAlloc((firstLength + 1 + secondLength + 1) * sizeof(char16_t)));
        if (joined == nullptr) {
            FreeTexts(first, second, joined);
            return FALSE;
        }
        std::memcpy(joined, first, firstLength * sizeof(char16_t));
        joined[firstLength] = u' ';
        std::memcpy(joined + firstLength + 1, second, (secondLength + 1) * sizeof(char16_t));
        commandLine = joined;
    }
    BOOL started = StartProgram(CurrentLaunchPathBuffer()->path, commandLine);
    if (!started && fallbackPath != nullptr && secondRecord && PutLaunchPath(fallbackPath) > 0) {
        started = StartProgram(CurrentLaunchPathBuffer()->path, commandLine);
    }
    FreeTexts(first, second, joined);
    return started;
}

// First occurrence of each tag, in the order in which the parser looks.
struct TagSearch {
    const char* tag;
    LaunchRecordType type;
};
constexpr TagSearch kTags[] = {{"GRX:", kLaunchGermivex},
                               {"MGI:", kLaunchMonograph},
                               {"OVX:", kLaunchDosivar},
                               {"SNX:", kLaunchSanivor},
                               {"SPX:", kLaunchSusceptra}};

} // namespace

void SetLaunchPathBuffer(LaunchPathBuffer* buffer) {
    hostBuffer = buffer;
}

LaunchPathBuffer* CurrentLaunchPathBuffer() {
    return hostBuffer != nullptr ? hostBuffer : &ownBuffer;
}

std::int32_t PutLaunchPath(const char16_t* path) {
    return PutPath(path);
}

std::int32_t PutLaunchPath(const char* path) {
    return PutPath(path);
}

LaunchRecordBox::LaunchRecordBox(LaunchRecordBox&& other) noexcept {
    *this = std::move(other);
}

LaunchRecordBox& LaunchRecordBox::operator=(LaunchRecordBox&& other) noexcept {
    if (this != &other) {
        Reset();
        ref_ = std::exchange(other.ref_, LaunchRecordRef());
    }
    return *this;
}

void LaunchRecordBox::Reset() {
    // The records are plain data: freeing the block ends them.
    ref_.Visit(
        [](const auto* record) { SuiteFree(const_cast<void*>(static_cast<const void*>(record))); });
    ref_ = LaunchRecordRef();
}

LaunchRecordType LaunchRecordTypeOf(LaunchRecordRef record) {
    return record.Visit([](const auto* r) -> LaunchRecordType { return r->type; });
}

std::int8_t LaunchRecordReturnTo(LaunchRecordRef record) {
    if (KindOfType(LaunchRecordTypeOf(record)) != record.Kind()) {
        return 0;
    }
    return record.Visit([](const auto* r) -> std::int8_t { return r->returnTo; });
}

int FormatLaunchRecord(LaunchRecordType type, LaunchRecordRef record, char16_t** text) {
    if (text == nullptr) {
        return 0;
    }
    if (*text == nullptr) {
        *text = static_cast<char16_t*>(SuiteAlloc(kLaunchRecordTextSize * sizeof(char16_t)));
        if (*text == nullptr) {
            return 0;
        }
    }
    (*text)[0] = 0;
    if (!record) {
        return 1;
    }
    if (type < kLaunchSusceptra || type > kLaunchMonograph) {
        return 0;
    }
    RecordText built;
    if (!BuildRecordText(record, built) || !built.Fits()) {
        return 0;
    }
    const std::string& narrow = built.Text();
    for (std::size_t i = 0; i < narrow.size(); ++i) {
        (*text)[i] = static_cast<char16_t>(static_cast<unsigned char>(narrow[i]));
    }
    (*text)[narrow.size()] = 0;
    return 1;
}

BOOL StartProgram(const char16_t* path, const char16_t* commandLine) {
    PROCESS_INFORMATION information{};
    BOOL started = CreateProcessW(path, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                                  nullptr, nullptr, nullptr, &information);
    if (started) {
        CloseHandle(information.hProcess);
    }
    return started;
}

BOOL LaunchGermivex(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord) {
    return SendRecords(kGermivexProgramPath, kLaunchGermivex, firstRecord, secondRecord);
}

BOOL LaunchMonographViewer(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord) {
    IdLaunchRecord index{kLaunchMonograph, 0, 0, 0};
    return SendRecords(kGermivexProgramPath, kLaunchMonograph,
                       firstRecord ? firstRecord : LaunchRecordRef(&index), secondRecord,
                       kEditionGermivexProgramPath);
}

BOOL LaunchSanivor(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord) {
    return SendRecords(kSanivorProgramPath, kLaunchSanivor, firstRecord, secondRecord);
}

BOOL LaunchDosivar(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord) {
    return SendRecords(kDosivarProgramPath, kLaunchDosivar, firstRecord, secondRecord);
}

BOOL LaunchSusceptra(LaunchRecordRef firstRecord, LaunchRecordRef secondRecord) {
    return SendRecords(kSusceptraProgramPath, kLaunchSusceptra, firstRecord, secondRecord);
}

BOOL LaunchGermivexWithArgs(const char16_t* commandLine) {
    if (PutLaunchPath(kGermivexProgramPath) <= 0) {
        return FALSE;
    }
    return StartProgram(CurrentLaunchPathBuffer()->path, commandLine);
}

LaunchRecordType ParseLaunchCommandLine(const char* commandLine, LaunchRecordBox* slot1,
                                        LaunchRecordBox* slot2) {
    if (commandLine == nullptr) {
        return kLaunchSusceptra;
    }
    const char* firstFound = nullptr;
    LaunchRecordType firstType = 0;
    const char* secondFound = nullptr;
    LaunchRecordType secondType = 0;
    for (const TagSearch& search : kTags) {
        const char* found = std::strstr(commandLine, search.tag);
        if (found == nullptr) {
            continue;
        }
        if (firstFound == nullptr) {
            firstFound = found;
            firstType = search.type;
        } else if (secondFound == nullptr && found != firstFound) {
            secondFound = found;
            secondType = search.type;
        }
    }
    if (firstFound == nullptr) {
        return kLaunchSusceptra;
    }
    if (secondFound == nullptr) {
        ParseLaunchRecord(firstType, firstFound, slot1);
        return firstType;
    }
    if (secondFound < firstFound) {
        std::swap(firstFound, secondFound);
        std::swap(firstType, secondType);
    }
    ParseLaunchRecord(firstType, firstFound, slot1);
    ParseLaunchRecord(secondType, secondFound, slot2);
    return firstType;
}

void ParseLaunchRecord(LaunchRecordType type, const char* text, LaunchRecordBox* slot) {
    if (slot == nullptr || text == nullptr || type < kLaunchSusceptra || type > kLaunchMonograph) {
        return;
    }
    // The tag is four characters; a text shorter than that holds no fields.
    const char* fields = text;
    for (int i = 0; i < 4 && *fields != '\0'; ++i) {
        ++fields;
    }
    switch (type) {
    case kLaunchGermivex: {
        auto* record = NewRecord<MainLaunchRecord>(type);
        if (record != nullptr) {
            record->returnTo = static_cast<std::int8_t>(ParseInt(fields));
            record->extra = 0;
        }
        *slot = LaunchRecordBox::Adopt(record);
        return;
    }
    case kLaunchDosivar: {
        auto* record = NewRecord<DoseLaunchRecord>(type);
        if (record != nullptr) {
            record->id = ParseU64(fields);
            const char* field = NextField(fields);
            record->number = ParseInt(field);
            field = NextField(field);
            record->real1 = ParseFloat(field);
            field = NextField(field);
            record->real2 = ParseFloat(field);
            field = NextField(field);
            record->real3 = ParseFloat(field);
            field = NextField(field);
            record->code1 = static_cast<std::int8_t>(ParseInt(field));
            field = NextField(field);
            record->code2 = static_cast<std::int8_t>(ParseInt(field));
            field = NextField(field);
            record->returnTo = static_cast<std::int8_t>(ParseInt(field));
            record->code4 = 0;
        }
        *slot = LaunchRecordBox::Adopt(record);
        return;
    }
    default: {
        auto* record = NewRecord<IdLaunchRecord>(type);
        if (record != nullptr) {
            record->id = ParseU64(fields);
            record->returnTo = static_cast<std::int8_t>(ParseInt(NextField(fields)));
            record->extra = 0;
        }
        *slot = LaunchRecordBox::Adopt(record);
        return;
    }
    }
}
