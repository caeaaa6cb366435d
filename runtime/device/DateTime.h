#pragma once
// A local calendar date and time (no time zone), with the two stamp forms the
// profile stores: day stamps "yyyy/MM/dd" and time stamps "yyyy/MM/dd HH:mm:ss".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct DateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  // Field order makes the member-wise comparison chronological.
  auto operator<=>(const DateTime&) const = default;

  bool IsValid() const;
  // Seconds since 1970-01-01 00:00:00 on the same (zone-less) calendar.
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t seconds);
  DateTime AddSeconds(std::int64_t seconds) const;
  DateTime AddDays(int days) const { return AddSeconds(std::int64_t{days} * 86400); }
  // Midnight of the same day.
  DateTime Date() const { return DateTime{year, month, day, 0, 0, 0}; }
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// b - a in seconds.
std::int64_t SecondsBetween(const DateTime& a, const DateTime& b);
bool SameDay(const DateTime& a, const DateTime& b);
// The day as the number yyyymmdd: a seed for draws that must change with the
// day and stay the same all day long.
std::uint32_t DaySeed(const DateTime& day);

std::string FormatDayStamp(const DateTime& t);   // "2024/03/05"
std::string FormatTimeStamp(const DateTime& t);  // "2024/03/05 14:07:09"

// Reads a day stamp or a time stamp, as a general date parser would: one or two
// digits for month, day and the time fields, seconds optional, '/' or '-' as
// the date separator, ' ' or 'T' before the time, surrounding spaces ignored.
// Anything else, or a date that does not exist, is nullopt.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace rt
