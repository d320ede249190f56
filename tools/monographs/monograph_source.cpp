/*
 * Builds the monograph data file from a folder of ASCII text sources, one monograph per .txt file.
 * ParseSource reads a preamble holding exactly one "key:" number, then "==" headings that must
 * name every section of kSectionNames once, in that order. Assemble joins each section's lines
 * into one text with a parallel map of source lines. MarkupCheck, a state machine over the table
 * tags, refuses markup the viewer would show wrongly and maps its error offset back to a source
 * line. ReadMonographFolder refuses duplicate keys, and CompileMonographs hands the images to the
 * writer and writes the result atomically.
 */
#include "tools/monographs/monograph_source.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string_view>

#include "main_program/monograph_layout.h"
#include "main_program/monograph_markup.h"
#include "tools/kbc/pdb_output.h"
#include "tools/kbc/source_folder.h"
#include "tools/writer/pdb_writer.h"

namespace {

using namespace monograph_markup;
using monograph_layout::kSectionCount;
using monograph_layout::kSectionNames;

constexpr std::size_t kNone = std::string_view::npos;
// A line that starts with "==" in its first column is a heading, and the rest of it, trimmed, must
// be a section name; "key:" and "drug:" also match only at the start of a line.
constexpr std::string_view kHeading = "==";
constexpr std::string_view kKeyLine = "key:";
constexpr std::string_view kDrugLine = "drug:";
// How a cell's end is written: "</td" and the one character that the viewer
// steps over with it.
constexpr std::string_view kCellEndTag = "</td>";
// Stops the build if the markup constants change so that "</td>" no longer starts with the cell
// end the viewer looks for, or no longer spans exactly the characters it steps over.
static_assert(kCellEndTag.size() == kCellEndStep && kCellEndTag.starts_with(kCellEnd));

struct SourceLine {
    int number;
    std::string text;
};

// A section's text, and for each of its characters the line it came from.
struct SectionText {
    int headingLine = 0;
    std::string text;
    // Has the same length as `text`: a line break added between two lines is counted as part of
    // the earlier line, so any offset maps to a source line.
    std::vector<int> lines;
};

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Trims spaces and tabs only: "  x \t" gives "x", and an all-blank input gives an empty view.
std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == kNone) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Lowers ASCII letters only; it is used to recognise tag names in any case so that the right
// message is chosen, while the matches against known tags stay exact.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

// Whether a table is open at the end of the line, given whether one was open
// at its start.
bool TableOpenAfter(std::string_view line, bool open) {
    for (std::size_t at = 0;;) {
        std::size_t opens = line.find(kTableOpen, at);
        std::size_t closes = line.find(kTableClose, at);
        if (opens == kNone && closes == kNone) {
            return open;
        }
        // Whichever of the next open and the next close comes first decides; npos is the largest
        // value, so a missing tag never wins. Example: "</table> x <table>" with a table open
        // closes at 0 and then reopens, so the result is open.
        open = opens < closes;
        at = open ? opens + kTableOpen.size() : closes + kTableClose.size();
    }
}

// The section's lines joined: blank lines at both ends dropped, line breaks
// kept except inside tables, after a title or a table end, and before a title.
SectionText Assemble(int headingLine, const std::vector<SourceLine>& body) {
    // Blank lines at both ends of a section are dropped entirely; blank lines in between stay as
    // empty lines.
    std::size_t first = 0;
    std::size_t last = body.size();
    while (first < last && IsBlank(body[first].text)) {
        ++first;
    }
    while (last > first && IsBlank(body[last - 1].text)) {
        --last;
    }
    SectionText section;
    section.headingLine = headingLine;
    bool inTable = false;
    bool joinNext = false;
    for (std::size_t i = first; i < last; ++i) {
        std::string_view line = body[i].text;
        // A line that starts, unindented, with the title tag gets no break before it; the break
        // that is added takes the number of the previous line.
        if (i > first && !joinNext && !line.starts_with(kTitleOpen)) {
            section.text.push_back('\n');
            section.lines.push_back(body[i - 1].number);
        }
        section.text.append(line);
        section.lines.insert(section.lines.end(), line.size(), body[i].number);
        inTable = TableOpenAfter(line, inTable);
        std::string_view trimmed = Trim(line);
        // The end checks use the trimmed line, so trailing spaces do not matter. Example: "Intro",
        // "<MonoTableTitle>Doses</MonoTableTitle>", "<table>", "a</td>", "</table>", "After" join
        // with no break at all into
        // "Intro<MonoTableTitle>Doses</MonoTableTitle><table>a</td></table>After".
        joinNext = inTable || trimmed.ends_with(kTableClose) || trimmed.ends_with(kTitleClose);
    }
    return section;
}

// Refuses markup that the viewer would show wrongly or not at all. A last row
// without "</tr>" and a table that runs to the end of its section are
// shapes the viewer takes as they are.
class MarkupCheck {
  public:
    // Holds references to the file name and the section, which must outlive Run; text_ views the
    // section's text, so its offsets index section_.lines directly.
    MarkupCheck(const std::string& file, const SectionText& section, KbcError* error)
        : file_(file), section_(section), text_(section.text), error_(error) {}

    // Runs two passes. The first refuses any "</td" that is not followed by '>'. The second walks
    // every '<' and passes each complete tag to Tag. A section that ends inside a title, or right
    // after one, fails; one that ends inside an open table is checked as if the table closed
    // there.
    bool Run() {
        // Wherever "</td" stands the viewer ends a cell and steps over one
        // more character, whatever it is.
        for (std::size_t at = text_.find(kCellEnd); at != kNone;
             at = text_.find(kCellEnd, at + 1)) {
            // The search is case-sensitive: "</td x" and "</tdx>" fail here, while "</TD>" is left
            // to the unknown-tag check.
            if (text_.substr(at, kCellEndTag.size()) != kCellEndTag) {
                return Fail(at, "'</td' must be followed by '>'");
            }
        }
        for (std::size_t at = text_.find('<'); at != kNone; at = text_.find('<', at + 1)) {
            std::size_t name = at + 1;
            if (name < text_.size() && text_[name] == '/') {
                ++name;
            }
            // The tag name is the run of ASCII letters after '<' or "</"; anything else after
            // them, as in "<30" or "< b", is plain text.
            std::size_t nameEnd = name;
            while (nameEnd < text_.size() && IsLetter(text_[nameEnd])) {
                ++nameEnd;
            }
            if (nameEnd == name) {
                continue; // "<" in plain text, as in "CrCl <30"
            }
            std::string lowerName = Lower(text_.substr(name, nameEnd - name));
            bool closed = nameEnd < text_.size() && text_[nameEnd] == '>';
            std::string_view tag = text_.substr(at, nameEnd - at + (closed ? 1 : 0));
            // Only a letter run followed directly by '>' is a tag. Of the unclosed ones only the
            // five table names are refused, e.g. "<table border=1>"; others such as "<b class=x>"
            // stay plain text.
            if (!closed) {
                if (lowerName == "monotabletitle" || lowerName == "table" || lowerName == "td" ||
                    lowerName == "tr" || lowerName == "th") {
                    return Fail(at, "tag '" + std::string(tag) + "' is not closed with '>'");
                }
                continue;
            }
            if (!Tag(at, tag, lowerName)) {
                return false;
            }
        }
        switch (state_) {
        case State::Text:
            return true;
        case State::Title:
            return Fail(opened_, "table title not closed with '</MonoTableTitle>'");
        case State::AfterTitle:
            return Fail(opened_, "table title without its table: '<table>' must follow it");
        case State::Table:
            return TableEnds(text_.size());
        }
        return true;
    }

  private:
    enum class State { Text, Title, AfterTitle, Table };

    // The matches are exact, so "<TABLE>" is an unknown tag; lowerName only picks the extra hint
    // for opening cell or row tags such as "<td>".
    bool Tag(std::size_t at, std::string_view tag, const std::string& lowerName) {
        bool known = tag == kTitleOpen || tag == kTitleClose || tag == kTableOpen ||
                     tag == kTableClose || tag == kCellEndTag || tag == kRowEnd;
        if (!known) {
            bool opensCell =
                tag[1] != '/' && (lowerName == "td" || lowerName == "tr" || lowerName == "th");
            return Fail(at, "unknown tag '" + std::string(tag) + "'" +
                                (opensCell ? ": a cell is its text followed by '</td>', and "
                                             "'</tr>' ends a row"
                                           : ""));
        }
        // Both errors point at the title's opening tag. Inside a title the only tag allowed is its
        // close, and after a title only "<table>", so "<MonoTableTitle>a</td>" fails at the title.
        if (state_ == State::Title && tag != kTitleClose) {
            return Fail(opened_, "table title not closed with '</MonoTableTitle>'");
        }
        if (state_ == State::AfterTitle && tag != kTableOpen) {
            return Fail(opened_, "table title without its table: '<table>' must follow it");
        }
        if (tag == kTitleOpen) {
            if (state_ == State::Table) {
                return Fail(at, "'<MonoTableTitle>' inside a table: end the table with "
                                "'</table>' first");
            }
            Enter(State::Title, at, at + tag.size());
            return true;
        }
        if (tag == kTitleClose) {
            if (state_ != State::Title) {
                return Fail(at, "'</MonoTableTitle>' without '<MonoTableTitle>'");
            }
            // mark_ sits just after the opening tag, so this is the title's length in raw
            // characters, e.g. 5 for "Doses"; a title of exactly kTitleCapacity characters passes.
            if (at - mark_ > kTitleCapacity) {
                return Fail(opened_, "table title longer than " + std::to_string(kTitleCapacity) +
                                         " characters");
            }
            // opened_ stays at the title's opening tag so that a missing "<table>" is reported
            // there; mark_ moves past the close for the NothingSince check.
            Enter(State::AfterTitle, opened_, at + tag.size());
            return true;
        }
        if (tag == kTableOpen) {
            if (state_ == State::Table) {
                return Fail(at, "'<table>' inside a table");
            }
            if (state_ != State::AfterTitle) {
                return Fail(at, "'<table>' without a table title before it");
            }
            // Only spaces, tabs and newlines may stand between the title's close and "<table>".
            if (!NothingSince(at)) {
                return Fail(mark_, "text between the table title and '<table>' is never shown");
            }
            Enter(State::Table, at, at + tag.size());
            cells_ = 0;
            return true;
        }
        // The known tags left at this point, "</td>", "</tr>" and "</table>", are allowed only
        // inside a table.
        if (state_ != State::Table) {
            return Fail(at, "'" + std::string(tag) + "' outside a table");
        }
        if (tag == kCellEndTag) {
            // The cell runs from mark_, which sits just after "<table>", the previous "</td>" or a
            // "</tr>", up to this tag, leading spaces included; exactly kCellCapacity characters
            // pass.
            if (at - mark_ > kCellCapacity) {
                return Fail(mark_,
                            "cell longer than " + std::to_string(kCellCapacity) + " characters");
            }
            ++cells_;
            mark_ = at + tag.size();
            return true;
        }
        // A row end may follow a cell end with only whitespace between them; otherwise the text
        // before it would belong to no cell. "</tr>" right after "<table>" is accepted.
        if (tag == kRowEnd) {
            if (!NothingSince(at)) {
                return LostText();
            }
            mark_ = at + tag.size();
            return true;
        }
        // Only "</table>" can be left here.
        if (!TableEnds(at)) {
            return false;
        }
        Enter(State::Text, at, at + tag.size());
        return true;
    }

    // The table ends at `at`: its last cell text must have been ended, and it
    // must have had a cell.
    bool TableEnds(std::size_t at) {
        if (!NothingSince(at)) {
            return LostText();
        }
        if (cells_ == 0) {
            return Fail(opened_, "table without cells");
        }
        return true;
    }

    std::string_view Since(std::size_t at) const {
        return std::string_view(text_).substr(mark_, at - mark_);
    }
    bool NothingSince(std::size_t at) const {
        // Spaces, tabs and newlines count as nothing; any other character is text the viewer would
        // drop.
        return Since(at).find_first_not_of(" \t\n") == kNone;
    }
    bool LostText() {
        return Fail(mark_, "text after the last cell of a row is never shown: end it with '</td>'");
    }

    void Enter(State state, std::size_t opened, std::size_t mark) {
        state_ = state;
        opened_ = opened;
        mark_ = mark;
    }

    bool Fail(std::size_t at, const std::string& reason) {
        // The offset is clamped to the last character, so a failure at the end of the text, such
        // as TableEnds(text_.size()), reports the last line; an empty text falls back to the
        // heading's line.
        int line = section_.headingLine;
        if (!section_.lines.empty()) {
            line = section_.lines[std::min(at, section_.lines.size() - 1)];
        }
        *error_ = {file_, line, reason};
        return false;
    }

    const std::string& file_;
    const SectionText& section_;
    std::string_view text_;
    KbcError* error_;
    State state_ = State::Text;
    std::size_t opened_ = 0; // the tag that opened the title or the table
    std::size_t mark_ = 0;   // where the title's text or the current cell begins
    // Cell ends seen so far in the current table.
    int cells_ = 0;
};

// An exact, case-sensitive match against kSectionNames; -1 for any other name.
int SectionIndex(std::string_view name) {
    for (int i = 0; i < kSectionCount; ++i) {
        if (name == kSectionNames[i]) {
            return i;
        }
    }
    return -1;
}

bool ParseSource(const std::string& file, const std::string& text,
                 writer::MonographImage* monograph, int* keyLine, KbcError* error) {
    auto fail = [&](int line, const std::string& reason) {
        *error = {file, line, reason};
        return false;
    };
    // The finished section texts in order; their count is the index of the section expected next.
    std::vector<std::string> sections;
    std::vector<SourceLine> body;
    int headingLine = 0;
    *keyLine = 0;
    // Joins, checks and appends the section whose lines are in `body`, then clears `body` for the
    // next section.
    auto finishSection = [&]() {
        SectionText section = Assemble(headingLine, body);
        body.clear();
        if (!MarkupCheck(file, section, error).Run()) {
            return false;
        }
        sections.push_back(std::move(section.text));
        return true;
    };

    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Every byte on every line, preamble and comments included, must be printable ASCII or a
        // tab; monograph text is not converted from UTF-8, so "é" fails here on its first byte,
        // 0xC3.
        for (char c : line) {
            auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\t') || byte >= 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", byte);
                return fail(number, std::string("character ") + code + " is not plain ASCII text");
            }
        }
        if (line.starts_with(kHeading)) {
            std::string name(Trim(std::string_view(line).substr(kHeading.size())));
            int index = SectionIndex(name);
            if (index < 0) {
                return fail(number, "unknown section '" + name + "'");
            }
            // The key must stand in the preamble; a heading before the key fails even if a key
            // follows it later.
            if (*keyLine == 0) {
                return fail(number, "no 'key:' line before the first section");
            }
            // The previous section must be finished first, because the order check below counts it
            // and only finishSection adds it to `sections`; so a markup error in that section is
            // reported before any order error in this heading.
            if (headingLine != 0 && !finishSection()) {
                return false;
            }
            int next = static_cast<int>(sections.size());
            // Example: with two sections finished, next is 2; a heading for section 1 "stands
            // twice", and one for section 3 is out of order and names kSectionNames[2].
            if (index < next) {
                return fail(number, "section '" + name + "' stands twice");
            }
            if (index > next) {
                return fail(number, "section '" + name + "' out of order: '" + kSectionNames[next] +
                                        "' comes next");
            }
            headingLine = number;
            continue;
        }
        // After the first heading every line is section text, including blank lines, '#' lines and
        // "key:" lines.
        if (headingLine != 0) {
            body.push_back({number, line});
            continue;
        }
        // The "drug:" value is neither checked nor kept.
        if (IsBlank(line) || line.front() == '#' || line.starts_with(kDrugLine)) {
            continue;
        }
        if (!line.starts_with(kKeyLine)) {
            return fail(number, "text before the first section: write 'key: NUMBER', "
                                "'drug: NAME' or a heading '== SECTION'");
        }
        if (*keyLine != 0) {
            return fail(number,
                        "a second key; the first stands on line " + std::to_string(*keyLine));
        }
        std::string_view value = Trim(std::string_view(line).substr(kKeyLine.size()));
        std::uint64_t key = 0;
        // Takes decimal digits only, after trimming: from_chars refuses a sign or an empty value
        // and reports a value beyond the uint64 range as an error, and `end` stops short on
        // trailing text such as "12a".
        auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), key);
        if (value.empty() || failure != std::errc() || end != value.data() + value.size()) {
            return fail(number, "bad key '" + std::string(value) + "'");
        }
        if (key == 0) {
            return fail(number, "key 0 is not a monograph key (it asks for the index)");
        }
        monograph->key = key;
        *keyLine = number;
    }
    // The last section ends with the text, so it is finished here.
    if (headingLine != 0 && !finishSection()) {
        return false;
    }
    if (*keyLine == 0) {
        return fail(0, "no 'key:' line");
    }
    // Names the first missing section; e.g. when only two sections are written, it names
    // kSectionNames[2].
    if (sections.size() < static_cast<std::size_t>(kSectionCount)) {
        return fail(0, "missing section '" + std::string(kSectionNames[sections.size()]) + "'");
    }
    monograph->sections = std::move(sections);
    return true;
}

} // namespace

// The same parse as the folder read; only the key's line number, which duplicate-key messages
// need, is dropped.
bool ParseMonographSource(const std::string& file, const std::string& text,
                          writer::MonographImage* monograph, KbcError* error) {
    int keyLine = 0;
    return ParseSource(file, text, monograph, &keyLine, error);
}

bool ReadMonographFolder(const std::string& folder, std::vector<writer::MonographImage>* monographs,
                         KbcError* error) {
    std::vector<std::filesystem::path> files;
    // Reads only the folder's own .txt files, in name order; subfolders are not read, and a folder
    // with none is refused.
    if (!ListSourceFiles(folder, ".txt", FolderWalk::kOwnFiles, &files, error)) {
        return false;
    }
    if (files.empty()) {
        *error = {folder, 0, "no monograph sources (*.txt)"};
        return false;
    }
    // Each key maps to the first file that used it, so a duplicate is reported at the later file's
    // key line and names the earlier file.
    std::map<std::uint64_t, std::string> keys;
    for (const auto& path : files) {
        std::string text;
        writer::MonographImage monograph;
        int keyLine = 0;
        if (!ReadSourceFile(path, &text, error) ||
            !ParseSource(path.string(), text, &monograph, &keyLine, error)) {
            return false;
        }
        auto [it, added] = keys.try_emplace(monograph.key, path.string());
        if (!added) {
            *error = {path.string(), keyLine,
                      "key " + std::to_string(monograph.key) + " is also the key of " + it->second};
            return false;
        }
        monographs->push_back(std::move(monograph));
    }
    return true;
}

bool CompileMonographs(const std::string& sourceFolder, const std::string& outputPath,
                       std::int64_t creationTime, KbcError* error) {
    std::vector<writer::MonographImage> monographs;
    if (!ReadMonographFolder(sourceFolder, &monographs, error)) {
        return false;
    }
    std::optional<writer::Bytes> file =
        writer::BuildMonographFile(monographs, writer::PdbTimeFromUnix(creationTime));
    // The writer returns nothing when the monographs do not fit one data file; the output is then
    // refused before anything is written.
    if (!file) {
        *error = {outputPath, 0, "too many monographs or bytes for one data file"};
        return false;
    }
    return WriteFileAtomically(outputPath, *file, error);
}
