/*
 * Compiles a folder of readable topic sources into one topic database file. Each *.topic file is
 * parsed into a topic record, with tab-separated header fields followed by "== " section texts,
 * and its markers are checked as they are scanned. The topics are then indexed by id, and six
 * tab-separated tables under tables/ are read in a fixed order. Precautions come first because
 * markers and related items name precaution keys, and groups come before related items because
 * each related item must match a (topic, reference) pair from a group row. The first problem stops
 * everything with its file, line and reason; otherwise the writer's bytes go to
 * WriteFileAtomically.
 */
#include "tools/topicc/topic_compiler.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "tools/kbc/latin1_text.h"
#include "tools/kbc/pdb_output.h"
#include "tools/kbc/source_folder.h"
#include "tools/writer/pdb_writer.h"

namespace {

using namespace topic_layout;

// sizeof of each array minus one is the marker's length without the terminating null, which
// ScanMarkers compares as a prefix at each "#st" it finds.
constexpr char kPrecautionMarker[] = "#stprecaution";
constexpr char kTopicMarker[] = "#stBV[";

// A marker found in a text: which kind, the number it names, its line.
struct Marker {
    // True for a precaution marker and false for a "#stBV[" topic marker; this decides whether
    // number is later looked up as a precaution key or as a topic id.
    bool precaution;
    long number;
    int line;
};

// Keeps what the checks after parsing need: the file and the line of the topic field for
// duplicate-id errors, and the markers, whose targets are only known once all files and the
// precautions table are read.
struct ParsedTopic {
    writer::TopicSource source;
    std::string file;
    int idLine = 0;
    std::vector<Marker> markers;
};

using TopicsById = std::map<long, const ParsedTopic*>;
using TopicReference = std::pair<long, long>; // (topic, reference)

bool Fail(KbcError* error, const std::string& file, int line, std::string reason) {
    *error = {file, line, std::move(reason)};
    return false;
}

// The whole text must be consumed: "12a" fails because from_chars stops at 'a'. Leading blanks or
// '+' are refused, a '-' is refused for unsigned types, out-of-range values fail through the error
// code, and an empty text is refused before the call.
template <typename Number> bool ParseNumber(const std::string& text, Number* out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

// A whole number in [low, high], or a reason.
bool ParseInRange(const std::string& text, long low, long high, long* out, std::string* reason) {
    // For example, "0" checked against 1 to 32767 fails with "'0' is not a number from 1 to
    // 32767".
    if (!ParseNumber(text, out) || *out < low || *out > high) {
        *reason = "'" + text + "' is not a number from " + std::to_string(low) + " to " +
                  std::to_string(high);
        return false;
    }
    return true;
}

// The match is exact and case-sensitive, so "Infections" is refused; the three names map to the
// codes 1, 3 and 4.
bool ParseCategory(const std::string& text, std::uint8_t* category) {
    static const std::map<std::string, std::uint8_t> kCategories = {
        {"infections", 1}, {"guidelines", 3}, {"isolation", 4}};
    auto found = kCategories.find(text);
    if (found == kCategories.end()) {
        return false;
    }
    *category = found->second;
    return true;
}

// Which sections may hold which markers.
bool TakesPrecautionMarkers(int section) {
    // Precaution markers may appear only in these four sections. Topic markers are limited
    // further, to Exposure management, in ScanMarkers.
    return section == kDescription || section == kInfectionControl ||
           section == kIsolationSpecification || section == kExposureManagement;
}

// Finds the markers of one source line: each must close with '#' and name a
// number in brackets.
bool ScanMarkers(const std::string& file, int line, const std::string& text, int section,
                 std::vector<Marker>* markers, KbcError* error) {
    // Any "#st" that begins neither marker stays as plain text. After a valid marker the search
    // resumes past its closing '#', so the marker's own text is not scanned again.
    for (std::size_t at = text.find("#st"); at != std::string::npos;
         at = text.find("#st", at + 1)) {
        const bool precaution =
            text.compare(at, sizeof kPrecautionMarker - 1, kPrecautionMarker) == 0;
        const bool topic = text.compare(at, sizeof kTopicMarker - 1, kTopicMarker) == 0;
        if (!precaution && !topic) {
            continue;
        }
        // The section rules are checked before the syntax, so a misplaced marker is refused even
        // when it is well formed.
        if (precaution && !TakesPrecautionMarkers(section)) {
            return Fail(error, file, line,
                        "a precaution marker in the section '" + TopicSectionNames()[section] +
                            "', which shows markers as written");
        }
        if (topic && section != kExposureManagement) {
            return Fail(error, file, line,
                        "a topic marker outside the section 'Exposure management'");
        }
        // The closing '#' is the first one after the marker's own; '[' and ']' must both come
        // before it. Example: in "#stBV[12]#", at is 0, close is 9, open is 5 and end is 8, so the
        // digits taken are "12".
        const std::size_t close = text.find('#', at + 1);
        const std::size_t open = text.find('[', at);
        const std::size_t end = text.find(']', at);
        long number = 0;
        if (close == std::string::npos || open == std::string::npos || open > close ||
            end == std::string::npos || end > close ||
            !ParseNumber(text.substr(open + 1, end - open - 1), &number)) {
            return Fail(error, file, line,
                        "a marker must read " +
                            std::string(precaution ? kPrecautionMarker : "#stBV") + "[number]#");
        }
        // Only the syntax is checked here. Whether the number names an existing precaution or
        // topic is left to CheckMarkers.
        markers->push_back({precaution, number, line});
        at = close;
    }
    return true;
}

// The text is first converted from UTF-8 to Latin-1, so conversion problems carry the line
// reported by Latin1FromUtf8. Lines before the first "== " header are header fields; after it,
// every line belongs to some section, and a line starting with '#' there is text, not a comment.
bool ParseTopic(const std::string& file, const std::string& text, ParsedTopic* parsed,
                KbcError* error) {
    writer::TopicSource& topic = parsed->source;
    std::string latin1;
    Latin1Problem problem;
    if (!Latin1FromUtf8(text, &latin1, &problem)) {
        return Fail(error, file, problem.line, problem.reason);
    }
    std::istringstream lines(latin1);
    std::string line;
    int number = 0;
    // -1 while still in the header; otherwise the index of the current section in
    // TopicSectionNames.
    int section = -1;
    std::set<std::string> fields;
    std::set<int> sections;
    // The lines of the current section: joined with blanks, a blank line
    // making a paragraph break.
    std::vector<std::string> paragraph;
    // Joins the buffered lines: leading and trailing blank lines are dropped, each run of blank
    // lines becomes one "\n", and other line breaks become one space. Example: "a", "b", "", "",
    // "c", "" gives "a b\nc".
    auto closeSection = [&]() {
        if (section < 0) {
            return;
        }
        std::string& out = topic.texts[static_cast<std::size_t>(section)];
        while (!paragraph.empty() && paragraph.back().empty()) {
            paragraph.pop_back();
        }
        bool breakPending = false;
        for (const std::string& part : paragraph) {
            if (part.empty()) {
                breakPending = !out.empty();
                continue;
            }
            if (breakPending) {
                out += "\n";
            } else if (!out.empty()) {
                out += " ";
            }
            breakPending = false;
            out += part;
        }
        paragraph.clear();
    };
    while (std::getline(lines, line)) {
        ++number;
        // Strips a CRLF ending, so files with Windows line endings parse the same and no '\r' ends
        // up in section names, values or texts.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A starts-with test. The name after "== " must equal one of TopicSectionNames exactly,
        // case included; sections may come in any order, but each only once.
        if (line.rfind("== ", 0) == 0) {
            closeSection();
            const std::string name = line.substr(3);
            const auto& names = TopicSectionNames();
            const auto found = std::find(names.begin(), names.end(), name);
            if (found == names.end()) {
                return Fail(error, file, number, "unknown section '" + name + "'");
            }
            section = static_cast<int>(found - names.begin());
            if (!sections.insert(section).second) {
                return Fail(error, file, number, "section '" + name + "' given twice");
            }
            continue;
        }
        if (section >= 0) {
            // A tab inside a section text is refused with its line.
            if (line.find('\t') != std::string::npos) {
                return Fail(error, file, number, "a tab inside a section text");
            }
            if (!ScanMarkers(file, number, line, section, &parsed->markers, error)) {
                return false;
            }
            paragraph.push_back(line);
            continue;
        }
        // Blank lines and lines starting with '#' are skipped, but only in the header.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Only the first tab splits the line, so a value keeps any further tabs.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            return Fail(error, file, number, "expected 'field<TAB>value' or '== Section'");
        }
        const std::string field = line.substr(0, tab);
        const std::string value = line.substr(tab + 1);
        if (!fields.insert(field).second) {
            return Fail(error, file, number, "field '" + field + "' given twice");
        }
        std::string reason;
        long id = 0;
        // 1 to 32767 keeps the id within int16_t and matches kTopicColumn, so ids in the tables
        // can refer to it.
        if (field == "topic") {
            if (!ParseInRange(value, 1, 32767, &id, &reason)) {
                return Fail(error, file, number, "topic: " + reason);
            }
            topic.topicId = static_cast<std::int16_t>(id);
            parsed->idLine = number;
        } else if (field == "key") {
            // key is not among the required fields, so a file without it keeps whatever key the
            // TopicSource starts with.
            if (!ParseNumber(value, &topic.key)) {
                return Fail(error, file, number, "key: '" + value + "' is not an unsigned number");
            }
        } else if (field == "name") {
            if (value.empty()) {
                return Fail(error, file, number, "empty name");
            }
            topic.name = value;
        } else if (field == "category") {
            if (!ParseCategory(value, &topic.category)) {
                return Fail(error, file, number,
                            "category must be infections, guidelines or isolation");
            }
        } else {
            return Fail(error, file, number, "unknown field '" + field + "'");
        }
    }
    // The last section has no following header to close it, so it is closed here.
    closeSection();
    for (const char* required : {"topic", "name", "category"}) {
        if (fields.count(required) == 0) {
            return Fail(error, file, 0, std::string("missing field '") + required + "'");
        }
    }
    return true;
}

// ---- Tables ----

struct Column {
    // One numeric table column and its inclusive range, as Number checks it.
    const char* name;
    long low;
    long high;
};

// Returns the first table whose collection matches, or null. ReadTopicTables ensures all six exist
// exactly once, which is what lets ReadTopicSources dereference the result.
const SourceTable* FindTable(const std::vector<SourceTable>& tables, const std::string& name) {
    for (const SourceTable& t : tables) {
        if (t.collection == name) {
            return &t;
        }
    }
    return nullptr;
}

// The header must hold every wanted column and nothing else except note columns. Errors point at
// the header line.
bool CheckColumns(const SourceTable& table, const std::vector<std::string>& wanted,
                  KbcError* error) {
    for (const std::string& column : wanted) {
        if (std::find(table.columns.begin(), table.columns.end(), column) == table.columns.end()) {
            return Fail(error, table.file, table.headerLine, "missing field '" + column + "'");
        }
    }
    for (const std::string& column : table.columns) {
        if (!IsNoteColumn(column) &&
            std::find(wanted.begin(), wanted.end(), column) == wanted.end()) {
            return Fail(error, table.file, table.headerLine, "unknown field '" + column + "'");
        }
    }
    return true;
}

// Errors are prefixed with the column name, for example "group: '15' is not a number from 1 to
// 14".
bool Number(const SourceTable& table, const SourceRow& row, const Column& column, long* out,
            KbcError* error) {
    std::string reason;
    if (!ParseInRange(CellOf(table, row, column.name), column.low, column.high, out, &reason)) {
        return Fail(error, table.file, row.line, std::string(column.name) + ": " + reason);
    }
    return true;
}

// The name cell must not be empty, which also lets ReadAlphaIndex read its first character.
bool Name(const SourceTable& table, const SourceRow& row, std::string* out, KbcError* error) {
    *out = CellOf(table, row, "name");
    if (out->empty()) {
        return Fail(error, table.file, row.line, "empty name");
    }
    return true;
}

constexpr Column kTopicColumn{"topic", 1, 32767};

// Checks against the ids of every parsed topic file, not only earlier ones.
bool KnownTopic(const TopicsById& topics, const SourceTable& table, const SourceRow& row, long id,
                KbcError* error) {
    if (topics.count(id) == 0) {
        return Fail(error, table.file, row.line, "no topic has the id " + std::to_string(id));
    }
    return true;
}

// The folder's *.topic files in name order, which is the order they are written in.
bool ListTopicFiles(const std::string& folder, std::vector<std::filesystem::path>* files,
                    KbcError* error) {
    // An empty result is an error, so the compiler never builds a file with no topics.
    if (!ListSourceFiles(folder, ".topic", FolderWalk::kOwnFiles, files, error)) {
        return false;
    }
    if (files->empty()) {
        return Fail(error, folder, 0, "no topic files (*.topic)");
    }
    return true;
}

// The topics are parsed in file name order and parsing stops at the first failure. The vector must
// be complete before IndexTopicIds takes pointers into it.
bool ParseTopicFiles(const std::vector<std::filesystem::path>& files,
                     std::vector<ParsedTopic>* topics, KbcError* error) {
    topics->reserve(files.size());
    for (const std::filesystem::path& path : files) {
        std::string text;
        ParsedTopic parsed;
        parsed.file = path.string();
        if (!ReadSourceFile(path, &text, error) || !ParseTopic(parsed.file, text, &parsed, error)) {
            return false;
        }
        topics->push_back(std::move(parsed));
    }
    return true;
}

// Points into `topics`, which must not grow after.
bool IndexTopicIds(const std::vector<ParsedTopic>& topics, TopicsById* byId, KbcError* error) {
    for (const ParsedTopic& t : topics) {
        // emplace keeps the first entry on a clash, so the error names the later file in name
        // order and reports the file that owns the id first.
        if (!byId->emplace(t.source.topicId, &t).second) {
            return Fail(error, t.file, t.idLine,
                        "topic id " + std::to_string(t.source.topicId) + " is already " +
                            (*byId)[t.source.topicId]->file + "'s");
        }
    }
    return true;
}

// The folder's tables/, each of the six tables there exactly once.
bool ReadTopicTables(const std::string& folder, std::vector<SourceTable>* tables, KbcError* error) {
    if (!ReadSourceFolder(folder + "/tables", tables, error)) {
        return false;
    }
    const std::vector<std::string> known = {"synonyms",  "precautions", "groups",
                                            "alt_names", "alpha_index", "related_items"};
    for (const SourceTable& t : *tables) {
        if (std::find(known.begin(), known.end(), t.collection) == known.end()) {
            return Fail(error, t.file, 0, "not a table of the topic file");
        }
        if (std::count_if(tables->begin(), tables->end(), [&](const SourceTable& other) {
                return other.collection == t.collection;
            }) > 1) {
            return Fail(error, t.file, 0, "the table " + t.collection + " is given twice");
        }
    }
    for (const std::string& name : known) {
        if (FindTable(*tables, name) == nullptr) {
            return Fail(error, folder + "/tables/" + name + ".tsv", 0, "missing table");
        }
    }
    return true;
}

// Keys run from 1 and must be unique, so 0 never names a precaution; ReadRelatedItems uses 0 to
// mean no precaution. The collected keys feed CheckMarkers and ReadRelatedItems.
bool ReadPrecautions(const SourceTable& t, std::vector<writer::PrecautionSource>* precautions,
                     std::set<long>* keys, KbcError* error) {
    if (!CheckColumns(t, {"code", "key", "name"}, error)) {
        return false;
    }
    for (const SourceRow& row : t.rows) {
        writer::PrecautionSource p;
        long code = 0;
        long key = 0;
        if (!Number(t, row, {"code", 0, 32767}, &code, error) ||
            !Number(t, row, {"key", 1, 32767}, &key, error) || !Name(t, row, &p.name, error)) {
            return false;
        }
        if (!keys->insert(key).second) {
            return Fail(error, t.file, row.line,
                        "precaution key " + std::to_string(key) + " given twice");
        }
        p.code = static_cast<std::int16_t>(code);
        p.key = static_cast<std::int16_t>(key);
        precautions->push_back(p);
    }
    return true;
}

// Every marker of the texts names a precaution or topic that exists.
bool CheckMarkers(const std::vector<ParsedTopic>& topics, const TopicsById& byId,
                  const std::set<long>& precautionKeys, KbcError* error) {
    // Runs only after all topics and the precautions are read, so a topic marker may name a topic
    // from any file, including a later one.
    for (const ParsedTopic& t : topics) {
        for (const Marker& m : t.markers) {
            if (m.precaution && precautionKeys.count(m.number) == 0) {
                return Fail(error, t.file, m.line,
                            "no precaution has the key " + std::to_string(m.number));
            }
            if (!m.precaution && byId.count(m.number) == 0) {
                return Fail(error, t.file, m.line,
                            "no topic has the id " + std::to_string(m.number));
            }
        }
    }
    return true;
}

// A table of (topic, name) rows: the synonyms and the alternative names.
template <typename Entry>
bool ReadTopicNames(const SourceTable& t, const TopicsById& byId, std::vector<Entry>* entries,
                    KbcError* error) {
    // Entry must have topicId and name members; rows keep their file order.
    if (!CheckColumns(t, {"topic", "name"}, error)) {
        return false;
    }
    for (const SourceRow& row : t.rows) {
        Entry e;
        long topic = 0;
        if (!Number(t, row, kTopicColumn, &topic, error) ||
            !KnownTopic(byId, t, row, topic, error) || !Name(t, row, &e.name, error)) {
            return false;
        }
        e.topicId = static_cast<std::int16_t>(topic);
        entries->push_back(e);
    }
    return true;
}

// Each (topic, reference) pair seen is recorded so that ReadRelatedItems can require a matching
// group row. Repeated pairs are allowed.
bool ReadGroups(const SourceTable& t, const TopicsById& byId,
                std::vector<writer::GroupSource>* groups, std::set<TopicReference>* references,
                KbcError* error) {
    if (!CheckColumns(t, {"group", "reference", "topic", "name"}, error)) {
        return false;
    }
    for (const SourceRow& row : t.rows) {
        writer::GroupSource g;
        long group = 0;
        long reference = 0;
        long topic = 0;
        if (!Number(t, row, {"group", 1, 14}, &group, error) ||
            !Number(t, row, {"reference", 0, 32767}, &reference, error) ||
            !Number(t, row, kTopicColumn, &topic, error) ||
            !KnownTopic(byId, t, row, topic, error) || !Name(t, row, &g.name, error)) {
            return false;
        }
        g.group = static_cast<std::int8_t>(group);
        g.reference = static_cast<std::int16_t>(reference);
        g.topicId = static_cast<std::int16_t>(topic);
        references->insert({topic, reference});
        groups->push_back(g);
    }
    // The entries of a group together, the groups ascending.
    std::stable_sort(groups->begin(), groups->end(),
                     [](const auto& a, const auto& b) { return a.group < b.group; });
    return true;
}

bool ReadAlphaIndex(const SourceTable& t, const TopicsById& byId,
                    std::vector<writer::AlphaSource>* index, KbcError* error) {
    if (!CheckColumns(t, {"topic", "kind", "name"}, error)) {
        return false;
    }
    for (const SourceRow& row : t.rows) {
        writer::AlphaSource a;
        long topic = 0;
        long kind = 0;
        if (!Number(t, row, kTopicColumn, &topic, error) ||
            !KnownTopic(byId, t, row, topic, error) ||
            !Number(t, row, {"kind", 1, 6}, &kind, error) || !Name(t, row, &a.name, error)) {
            return false;
        }
        // Name has already refused an empty name, so name[0] exists. Only an ASCII capital passes,
        // so a lowercase letter or a digit is refused.
        if (a.name[0] < 'A' || a.name[0] > 'Z') {
            return Fail(error, t.file, row.line,
                        "an index name must start with a capital letter A-Z");
        }
        a.topicId = static_cast<std::int16_t>(topic);
        a.kind = static_cast<std::int8_t>(kind);
        index->push_back(a);
    }
    // By name, so that the entries of one letter stand together.
    std::stable_sort(index->begin(), index->end(),
                     [](const auto& a, const auto& b) { return a.name < b.name; });
    return true;
}

// Needs the precaution keys and the group references, so precautions and groups must be read
// first. link is only range-checked, and text may be empty because it does not go through Name.
bool ReadRelatedItems(const SourceTable& t, const TopicsById& byId,
                      const std::set<long>& precautionKeys,
                      const std::set<TopicReference>& groupReferences,
                      std::vector<writer::RelatedItemSource>* items, KbcError* error) {
    if (!CheckColumns(t, {"topic", "reference", "precaution", "link", "text"}, error)) {
        return false;
    }
    for (const SourceRow& row : t.rows) {
        writer::RelatedItemSource r;
        long topic = 0;
        long reference = 0;
        long precaution = 0;
        long link = 0;
        if (!Number(t, row, kTopicColumn, &topic, error) ||
            !KnownTopic(byId, t, row, topic, error) ||
            !Number(t, row, {"reference", 0, 32767}, &reference, error) ||
            !Number(t, row, {"precaution", 0, 32767}, &precaution, error) ||
            !Number(t, row, {"link", 0, 32767}, &link, error)) {
            return false;
        }
        if (groupReferences.count({topic, reference}) == 0) {
            return Fail(error, t.file, row.line,
                        "no group entry of topic " + std::to_string(topic) + " has the reference " +
                            std::to_string(reference));
        }
        if (precaution != 0 && precautionKeys.count(precaution) == 0) {
            return Fail(error, t.file, row.line,
                        "no precaution has the key " + std::to_string(precaution));
        }
        r.topicId = static_cast<std::int16_t>(topic);
        r.reference = static_cast<std::int16_t>(reference);
        r.precautionKey = static_cast<std::int16_t>(precaution);
        r.link = static_cast<std::int16_t>(link);
        r.text = CellOf(t, row, "text");
        items->push_back(r);
    }
    return true;
}

} // namespace

// The position in this list is the section index used for the section texts, for
// TakesPrecautionMarkers and for the topic-marker rule. "== " headers must match one of these
// twelve names exactly.
const std::vector<std::string>& TopicSectionNames() {
    static const std::vector<std::string> kNames = {"Description",
                                                    "Occurrence",
                                                    "Isolation note",
                                                    "Reservoir",
                                                    "Transmission",
                                                    "Incubation",
                                                    "Infection control",
                                                    "Isolation specification",
                                                    "Exposure management",
                                                    "Clinical findings",
                                                    "Treatment recommendations",
                                                    "Search only"};
    return kNames;
}

// Parses one file on its own: marker targets and the uniqueness of the topic id are not checked
// here.
bool ParseTopicSource(const std::string& file, const std::string& text, writer::TopicSource* topic,
                      KbcError* error) {
    ParsedTopic parsed;
    if (!ParseTopic(file, text, &parsed, error)) {
        return false;
    }
    *topic = std::move(parsed.source);
    return true;
}

// The || chain stops at the first failure and can leave content partly filled. ReadTopicTables
// runs before any FindTable result is dereferenced, and the precautions table is read before the
// markers, groups before related items.
bool ReadTopicSources(const std::string& folder, writer::TopicFileContent* content,
                      KbcError* error) {
    std::vector<std::filesystem::path> files;
    std::vector<ParsedTopic> topics;
    TopicsById byId;
    std::vector<SourceTable> tables;
    std::set<long> precautionKeys;
    std::set<TopicReference> groupReferences;
    if (!ListTopicFiles(folder, &files, error) || !ParseTopicFiles(files, &topics, error) ||
        !IndexTopicIds(topics, &byId, error) || !ReadTopicTables(folder, &tables, error) ||
        // Precautions first: the markers and related items name their keys.
        !ReadPrecautions(*FindTable(tables, "precautions"), &content->precautions, &precautionKeys,
                         error) ||
        !CheckMarkers(topics, byId, precautionKeys, error) ||
        !ReadTopicNames(*FindTable(tables, "synonyms"), byId, &content->synonyms, error) ||
        !ReadGroups(*FindTable(tables, "groups"), byId, &content->groups, &groupReferences,
                    error) ||
        !ReadTopicNames(*FindTable(tables, "alt_names"), byId, &content->altNames, error) ||
        !ReadAlphaIndex(*FindTable(tables, "alpha_index"), byId, &content->alphaIndex, error) ||
        !ReadRelatedItems(*FindTable(tables, "related_items"), byId, precautionKeys,
                          groupReferences, &content->relatedItems, error)) {
        return false;
    }
    // The topics are moved out only after every check has passed, in file name order. byId still
    // points at the moved-from records, so it must not be used after this.
    for (ParsedTopic& t : topics) {
        content->topics.push_back(std::move(t.source));
    }
    return true;
}

bool CompileTopics(const std::string& sourceFolder, const std::string& outputPath,
                   std::int64_t creationTime, KbcError* error) {
    writer::TopicFileContent content;
    if (!ReadTopicSources(sourceFolder, &content, error)) {
        return false;
    }
    std::string reason;
    std::optional<writer::Bytes> file =
        writer::BuildTopicFile(content, writer::PdbTimeFromUnix(creationTime), &reason);
    if (!file) {
        return Fail(error, sourceFolder, 0, reason);
    }
    return WriteFileAtomically(outputPath, *file, error);
}
