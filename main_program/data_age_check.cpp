#include "main_program/data_age_check.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/services/files.h"
#include "suite/dates.h"
#include "suite/launch_records.h"
#include "suite/pdb_file.h"
#include "suite/program_paths.h"

namespace {

constexpr long kHeaderSize = 80;
constexpr std::size_t kCreationDateOffset = 36;

} // namespace

std::int32_t DataAgeDays(std::uint32_t unixSeconds) {
    return DaysSince1970Time(unixSeconds);
}

bool PostponeDataDate(const char16_t* path) {
    if (PutLaunchPath(path) == 0)
        return false;
    const char16_t* stored = CurrentLaunchPathBuffer()->path;
    std::vector<unsigned char> bytes;
    {
        // Opened for update, as before: a file the program may not write keeps its date.
        FileOwner file(OpenDeviceFile(stored, "rb+"));
        if (!file)
            return false;
        const long size = StreamSize(file.get());
        if (size < kHeaderSize)
            return false;
        bytes.resize(static_cast<std::size_t>(size));
        if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            return false;
    }
    std::uint32_t date = 0;
    for (int i = 3; i >= 0; --i)
        date = (date << 8) | bytes[kCreationDateOffset + i];
    date += kOldDataPostponeSeconds;
    for (int i = 0; i < 4; ++i)
        bytes[kCreationDateOffset + i] = static_cast<unsigned char>(date >> (8 * i));
    // The whole file is replaced, so a write that fails keeps the old one.
    return ReplaceDeviceFile(stored, bytes);
}

void RunDataAgeCheck(HWND owner) {
    const std::int32_t created = ReadPdbCreationTime(kTimestampFilePath);
    if (created == 0)
        return;
    if (DataAgeDays(static_cast<std::uint32_t>(created)) < kOldDataDays)
        return;
    MessageBox(owner,
               u"Your database file is more than 180 days old.  Please update the Pharmicon "
               u"database file.",
               u"Old Data", MB_OK | MB_TOPMOST);
    PostponeDataDate(kTimestampFilePath);
}
