// Command lines and the small record files are outside input too: random and
// damaged ones parse into records of a known type or read as documented.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "suite/allocation.h"
#include "suite/launch_records.h"
#include "suite/record_file.h"
#include "tests/fuzz/mutator.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/writer/entry_tables.h"

namespace {

// Tags and awkward number pieces, including values past the 32-bit and float ranges, that the
// random lines are built from.
constexpr const char* kTags[] = {"SPX:", "GRX:", "SNX:", "OVX:", "MGI:"};
constexpr const char* kPieces[] = {
    " ",           "-",   ".",      "0",  "7",  "99999999999999999999999",
    "-2147483649", "1.5", "3.4e39", "..", "\t", "x"};

// Makes up to eleven parts, each a tag, a piece, an extreme number in decimal, or a single byte
// from 1 to 255.
std::string RandomCommandLine(Mutator& mutator) {
    std::string line;
    std::size_t parts = mutator.Below(12);
    for (std::size_t i = 0; i < parts; ++i) {
        switch (mutator.Below(4)) {
        case 0:
            line += kTags[mutator.Below(std::size(kTags))];
            break;
        case 1:
            line += kPieces[mutator.Below(std::size(kPieces))];
            break;
        case 2:
            line += std::to_string(mutator.Extreme());
            break;
        default:
            line += static_cast<char>(1 + mutator.Below(255)); // never the terminator
            break;
        }
    }
    return line;
}

// A command line as the senders write it, from random records.
std::string FormattedCommandLine(Mutator& mutator) {
    // Formats two records with random types and extreme fields, separated by spaces, so the parser
    // also sees well-formed lines.
    std::string line;
    for (int i = 0; i < 2; ++i) {
        // Below(5) gives 0 to 4, so the type runs from 1 to 5.
        auto type = static_cast<LaunchRecordType>(1 + mutator.Below(5));
        DoseLaunchRecord dose{type,
                              mutator.Extreme(),
                              static_cast<std::int32_t>(mutator.Extreme()),
                              1.5f,
                              -2.25f,
                              1e30f,
                              -1,
                              2,
                              3,
                              0};
        IdLaunchRecord id{type, static_cast<std::uint64_t>(mutator.Extreme()) << 20, 4, 0};
        MainLaunchRecord main{type, 2, 0};
        // Dosivar gets the dose record, Germivex the main record, and every other type the id
        // record.
        const LaunchRecordRef record = type == kLaunchDosivar    ? LaunchRecordRef(&dose)
                                       : type == kLaunchGermivex ? LaunchRecordRef(&main)
                                                                 : LaunchRecordRef(&id);
        char16_t* text = nullptr;
        // Only a successful format is appended. Each UTF-16 unit is narrowed to char, so units
        // above 0xFF lose their high bits.
        if (FormatLaunchRecord(type, record, &text) == 1) {
            for (const char16_t* c = text; *c != 0; ++c) {
                line += static_cast<char>(*c);
            }
        }
        SuiteFree(text);
        line += ' ';
    }
    return line;
}

// A missing record passes; a present one must carry a type in the known range.
void ExpectKnownRecord(LaunchRecordRef record) {
    if (record) {
        LaunchRecordType type = LaunchRecordTypeOf(record);
        EXPECT_TRUE(type >= kLaunchSusceptra && type <= kLaunchMonograph) << int(type);
    }
}

TEST(LaunchRecordsFuzz, RandomAndDamagedCommandLinesParse) {
    Mutator mutator(0x5eed0020u);
    for (int i = 0; i < 800; ++i) {
        std::string line =
            mutator.OneIn(2) ? RandomCommandLine(mutator) : FormattedCommandLine(mutator);
        if (mutator.OneIn(2)) {
            mutator.Mutate(line);
        }
        // Mutation may insert zero bytes, and assigning from c_str keeps only the text before the
        // first one.
        line = line.c_str(); // a command line ends at its first terminator
        // An exact-size copy, so that a read past the terminator is caught.
        std::unique_ptr<char[]> text(new char[line.size() + 1]);
        // The copy includes the terminator, so the buffer is exactly the string plus its end.
        std::copy(line.c_str(), line.c_str() + line.size() + 1, text.get());
        SCOPED_TRACE(line);

        LaunchRecordBox slot1;
        LaunchRecordBox slot2;
        // Whatever the line holds, the returned type must be known, and a filled first slot must
        // carry that type.
        LaunchRecordType type = ParseLaunchCommandLine(text.get(), &slot1, &slot2);
        EXPECT_TRUE(type >= kLaunchSusceptra && type <= kLaunchMonograph) << int(type);
        ExpectKnownRecord(slot1);
        ExpectKnownRecord(slot2);
        if (slot1) {
            EXPECT_EQ(LaunchRecordTypeOf(slot1), type);
        }

        LaunchRecordBox slot;
        // Any byte value is used as the type, mostly outside the known range. The start offset may
        // land on the terminator, giving an empty text.
        auto anyType = static_cast<LaunchRecordType>(mutator.Byte());
        ParseLaunchRecord(anyType, text.get() + mutator.Below(line.size() + 1), &slot);
        // A slot must be filled exactly when the type is known, even for empty or nonsense text.
        EXPECT_EQ(static_cast<bool>(slot),
                  anyType >= kLaunchSusceptra && anyType <= kLaunchMonograph);
        ExpectKnownRecord(slot);
    }
}

// The same file twice: the device path the reader takes, and the folder-relative path the test
// writes to.
constexpr char16_t kPreferencePath[] = u"\\Program Files\\Clinaxis\\Fuzz.dat";
constexpr char kPreferenceFile[] = "Program Files/Clinaxis/Fuzz.dat";

TEST(RecordFileFuzz, DamagedSlotFilesReadOnlyWholeSlots) {
    TempDeviceFolder folder;
    Mutator mutator(0x5eed0021u);
    // The seeds are a 24-byte-slot file with a deleted slot in the middle, a single 16-byte slot,
    // and an empty file.
    const std::vector<std::vector<unsigned char>> seeds = {
        *writer::BuildFixedSlotFile(24, {{1, 2, 3}, writer::DeletedSlot(24), {'p', 'r', 'e', 'f'}}),
        *writer::BuildFixedSlotFile(16, {{9, 9, 9, 9}}),
        {},
    };
    int wholeSlots = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<unsigned char> file = seeds[mutator.Below(seeds.size())];
        mutator.Mutate(file);
        folder.WriteDeviceFile(kPreferenceFile, std::string(file.begin(), file.end()));
        SCOPED_TRACE("iteration " + std::to_string(i));

        // The size and slot asked for are the caller's; the file decides the rest.
        int size = 1 + static_cast<int>(mutator.Below(40));
        // The slot runs from -1 to 4, so a negative slot is asked for too.
        int slot = static_cast<int>(mutator.Below(6)) - 1;
        std::unique_ptr<unsigned char[]> record(new unsigned char[static_cast<std::size_t>(size)]);
        int recordSize = size;
        int found = ReadPreferenceRecord(kPreferencePath, slot, record.get(), &recordSize, 1, 0);
        std::size_t at = static_cast<std::size_t>(slot) * static_cast<std::size_t>(size);
        // A slot is whole when it is non-negative, lies fully inside the file, and its first byte
        // is not 'x'. For example, size 24 and slot 2 give at 48, which needs at least 72 bytes.
        // The slot >= 0 test comes first, so the wrapped at of slot -1 is never used.
        bool whole =
            slot >= 0 && at + static_cast<std::size_t>(size) <= file.size() && file[at] != 'x';
        EXPECT_EQ(found, whole ? 1 : 0);
        wholeSlots += found;
        if (found == 1) {
            EXPECT_TRUE(std::equal(record.get(), record.get() + size,
                                   file.begin() + static_cast<long>(at)));
        }
        // The size passed in comes back unchanged whether or not a slot was found.
        EXPECT_EQ(recordSize, size);

        // The buffer starts zeroed. The whole-file read must succeed even for empty or short
        // files, and its first min(file size, kPreferenceFileSize) bytes must match the file.
        std::unique_ptr<unsigned char[]> small(new unsigned char[kPreferenceFileSize]());
        EXPECT_EQ(ReadPreferenceFile(small.get(), kPreferencePath), 1);
        std::size_t shown = std::min<std::size_t>(file.size(), kPreferenceFileSize);
        EXPECT_TRUE(std::equal(file.begin(), file.begin() + static_cast<long>(shown), small.get()));
    }
    // Over 20 found slots show that the successful path was exercised, not only refusals.
    EXPECT_GT(wholeSlots, 20);
}

} // namespace
