// kbc over damaged source text: every table either compiles into records the
// engine's views read whole, or is refused with its file, a line inside the
// text and a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/kb_record.h"
#include "tests/fuzz/demo_kb.h"
#include "tests/fuzz/mutator.h"
#include "tools/kbc/kb_compiler.h"
#include "tools/kbc/kb_source.h"

namespace {

// Cells that sit at or just past the 16-bit, signed 32-bit and 64-bit limits, an overflowing
// float, non-numbers, a leading space, escapes, a bracketed word and a lone '#'.
constexpr const char* kCells[] = {"",
                                  "0",
                                  "-1",
                                  "65535",
                                  "65536",
                                  "2147483648",
                                  "18446744073709551615",
                                  "18446744073709551616",
                                  "99999999999999999999999999",
                                  "1e400",
                                  "nan",
                                  "0x10",
                                  " 7",
                                  "3.5",
                                  "abc",
                                  "[note]",
                                  "\\n\\n\\",
                                  "#"};

// Splits on '\n'. A last line without a newline is still kept, a trailing newline adds no empty
// line, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Ends every line with '\n', so text whose last line had none gains one after a round trip.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Damages the table's structure or values: a cell replaced by an odd value,
// a very long cell, a tab added or lost, a line repeated or dropped, or bytes.
std::string DamageSource(Mutator& mutator, const std::string& text) {
    std::vector<std::string> lines = Lines(text);
    // Text with no lines, and one case in four, gets raw byte damage instead of structural damage.
    if (lines.empty() || mutator.OneIn(4)) {
        std::string damaged = text;
        mutator.Mutate(damaged);
        return damaged;
    }
    std::string& line = lines[mutator.Below(lines.size())];
    switch (mutator.Below(5)) {
    case 0: { // one cell replaced
        // Skips up to seven tabs to choose a cell, stopping at the last cell when tabs run out.
        // For example, "a\tb\tc" with skip 5 reaches "c" after two tabs, then breaks.
        std::size_t start = 0;
        for (std::size_t skip = mutator.Below(8); skip > 0; --skip) {
            std::size_t tab = line.find('\t', start);
            if (tab == std::string::npos) {
                break;
            }
            start = tab + 1;
        }
        // When no tab follows, find returns npos and min clamps end to the line's size, so the
        // last cell runs to the end of the line.
        std::size_t end = std::min(line.find('\t', start), line.size());
        // One time in five, the cell is 70000 characters long, beyond any 16-bit length.
        std::string cell =
            mutator.OneIn(5) ? std::string(70000, 'W') : kCells[mutator.Below(std::size(kCells))];
        line.replace(start, end - start, cell);
        break;
    }
    case 1:
        // Below(size+1) allows a tab at the very end of the line too.
        line.insert(mutator.Below(line.size() + 1), "\t");
        break;
    case 2: {
        // Removing the first tab merges the first two cells and leaves the line one column short.
        std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            line.erase(tab, 1);
        }
        break;
    }
    case 3:
        // The chosen line is copied to a random position, duplicating a row.
        lines.insert(lines.begin() + static_cast<long>(mutator.Below(lines.size())), line);
        break;
    default:
        // The dropped line is chosen afresh, not necessarily the one picked above.
        lines.erase(lines.begin() + static_cast<long>(mutator.Below(lines.size())));
        break;
    }
    return Join(lines);
}

// A refusal must name a file and a reason, with a non-negative line. When it blames this file, the
// line may be at most lineCount.
void ExpectRefusal(const KbcError& error, const std::string& file, std::size_t lineCount) {
    EXPECT_FALSE(error.file.empty());
    EXPECT_FALSE(error.reason.empty());
    EXPECT_GE(error.line, 0);
    if (error.file == file) {
        EXPECT_LE(static_cast<std::size_t>(error.line), lineCount) << error.Text();
    }
}

TEST(KbSourceFuzz, DamagedTablesCompileOrAreRefusedWithFileLineAndReason) {
    ASSERT_TRUE(DemoKb().error.empty()) << DemoKb().error;
    const auto& sources = DemoKb().sources;
    Mutator mutator(0x5eed0030u);
    int compiled = 0;
    int refused = 0;
    for (int i = 0; i < 600; ++i) {
        const DemoSourceFile& source = sources[mutator.Below(sources.size())];
        std::string text = DamageSource(mutator, source.text);
        SCOPED_TRACE(source.path + " iteration " + std::to_string(i));
        // The +1 lets the error point one line past the last line of text.
        std::size_t lineCount = Lines(text).size() + 1;

        SourceTable table;
        KbcError error;
        // Parse refusals must blame exactly the file being parsed.
        if (!ParseSourceTable(source.path, text, &table, &error)) {
            EXPECT_EQ(error.file, source.path);
            ExpectRefusal(error, source.path, lineCount);
            ++refused;
            continue;
        }
        KbRecordBytesList records;
        if (!CompileTables({table}, &records, &error)) {
            ExpectRefusal(error, source.path, lineCount);
            ++refused;
            continue;
        }
        ++compiled;
        // What the compiler accepts, the engine reads whole.
        for (const auto& bytes : records) {
            // FreeRecord takes the pointer's address, so the deleter passes a local copy.
            std::unique_ptr<KbRecord, void (*)(KbRecord*)> record(
                CopyKbRecord(bytes), [](KbRecord* r) { FreeRecord(&r); });
            // False here means no view of the record's own type found it damaged.
            EXPECT_FALSE(ReadThroughEveryView(record.get())) << "type " << KbRecordType(bytes);
        }
    }
    // Both outcomes are reached, so the loop tests the compiler and not only the parser.
    EXPECT_GT(compiled, 100);
    EXPECT_GT(refused, 100);
}

TEST(KbSourceFuzz, RandomTextIsParsedOrRefused) {
    Mutator mutator(0x5eed0031u);
    const char alphabet[] = "\t\n\r #[]0123456789-.abc";
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (std::size_t n = mutator.Below(200); n > 0; --n) {
            // One character in eight is any byte, zero included; the rest come from the alphabet,
            // whose terminator is excluded by the -1.
            text += mutator.OneIn(8) ? static_cast<char>(mutator.Byte())
                                     : alphabet[mutator.Below(sizeof alphabet - 1)];
        }
        SourceTable table;
        KbcError error;
        // Random text has no outcome counts; only the form of a refusal is checked.
        if (!ParseSourceTable("random.tsv", text, &table, &error)) {
            ExpectRefusal(error, "random.tsv", Lines(text).size() + 1);
            continue;
        }
        KbRecordBytesList records;
        if (!CompileTables({table}, &records, &error)) {
            ExpectRefusal(error, "random.tsv", Lines(text).size() + 1);
        }
    }
}

} // namespace
