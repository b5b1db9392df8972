// MS-DOS dates and clamped Unix times for archive entries.
#include "core/zip/zip_time.h"

namespace zip {
namespace {

constexpr int kDosFirstYear = 1980;
constexpr int kDosLastYear = 2107;  // 7 bits of years from 1980
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kFirstSecondOf2038 = 2'145'916'800;     // 2038-01-01 00:00:00 UTC
constexpr std::int64_t kFirstSecondOfLastDay = 2'145'830'400;  // 2037-12-31 00:00:00 UTC

DosDateTime pack(int year, int month, int day, int hour, int minute, int second) {
  DosDateTime out;
  // Seconds are halved because the field has only five bits, so 13:45:31 packs as 13 << 11 | 45 <<
  // 5 | 15 and the odd second is lost.
  out.time = static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2);
  out.date = static_cast<std::uint16_t>((year - kDosFirstYear) << 9 | month << 5 | day);
  return out;
}

}  // namespace

DosDateTime dosDateTimeOf(const archive_fs::CivilTime& local) {
  // Out-of-range years are clamped to the first or last instant the form can hold, so the year
  // field always stays within its seven bits.
  if (local.year < kDosFirstYear) return pack(kDosFirstYear, 1, 1, 0, 0, 0);
  if (local.year > kDosLastYear) return pack(kDosLastYear, 12, 31, 23, 59, 58);
  return pack(local.year, local.month, local.day, local.hour, local.minute, local.second);
}

std::uint32_t timestampOf(std::int64_t seconds) {
  // C++ % keeps the dividend's sign, so adding a day and taking % again gives 0 to 86399: -1
  // becomes 86399, which is 23:59:59.
  std::int64_t timeOfDay = (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  // The time of day alone is a second count on 1970-01-01.
  if (seconds < 0) return static_cast<std::uint32_t>(timeOfDay);
  // Adding the time of day to the start of 2037-12-31 keeps the result below 2^31.
  if (seconds >= kFirstSecondOf2038) return static_cast<std::uint32_t>(kFirstSecondOfLastDay + timeOfDay);
  return static_cast<std::uint32_t>(seconds);
}

}  // namespace zip
