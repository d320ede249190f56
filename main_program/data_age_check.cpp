#include "main_program/data_age_check.h"

#include <array>
#include <cstdio>

#include "main_program/program_names.h"
#include "platform/files.h"
#include "suite/dates.h"
#include "suite/launch_records.h"
#include "suite/pdb_file.h"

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
    FileOwner file(OpenDeviceFile(CurrentLaunchPathBuffer()->path, "rb+"));
    if (!file)
        return false;
    std::array<unsigned char, kHeaderSize> header{};
    if (std::fread(header.data(), 1, header.size(), file.get()) != header.size())
        return false;
    std::uint32_t date = 0;
    for (int i = 3; i >= 0; --i)
        date = (date << 8) | header[kCreationDateOffset + i];
    date += kOldDataPostponeSeconds;
    for (int i = 0; i < 4; ++i)
        header[kCreationDateOffset + i] = static_cast<unsigned char>(date >> (8 * i));
    if (std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    return std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();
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
