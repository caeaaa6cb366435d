/*
 * Converts between calendar fields, a second count and text. Arithmetic goes through the count:
 * AddSeconds turns the fields into seconds since 1970, adds, and rebuilds the fields, so carries
 * over minutes, months and leap years need no code of their own. Parsing works in two stages,
 * first the shape of the text, then IsValid() on the result. The functions share no mutable state.
 */
#include "device/DateTime.h"

#include <cstdio>

namespace rt {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last, where it shifts no other month.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153u * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2u) / 5u +
                       static_cast<unsigned>(d) - 1u;
  const unsigned doe = yoe * 365u + yoe / 4u - yoe / 100u + doy;
  // An era is 400 years or 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
  // 2024-03-05 the era is 5, yoe 24, doy 4 and doe 8770, giving 730485 + 8770 - 719468 = 19787.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: splits off the era, then the year, the March-based month and the
// day, and moves January and February back into the next calendar year.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460u + doe / 36524u - doe / 146096u) / 365u;
  const unsigned doy = doe - (365u * yoe + yoe / 4u - yoe / 100u);
  const unsigned mp = (5u * doy + 2u) / 153u;
  d = static_cast<int>(doy - (153u * mp + 2u) / 5u + 1u);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Rounds towards minus infinity, where / truncates towards zero. FromSeconds(-1) needs day -1 with
// 86399 seconds left, which is 1969-12-31 23:59:59; truncation would give day 0 and a negative
// time.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Reads 1..maxDigits decimal digits.
bool ReadNumber(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, int& out) {
  int digits = 0;
  int value = 0;
  while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  // On failure out keeps its value but pos may have moved, so the caller has to give up, as
  // ParseDateTime does.
  if (digits < minDigits) return false;
  if (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') return false;  // too many digits
  out = value;
  return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

std::int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 +
         std::int64_t{minute} * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, 86400);
  const std::int64_t rest = seconds - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
  return FromSeconds(ToSeconds() + seconds);
}

std::int64_t SecondsBetween(const DateTime& a, const DateTime& b) {
  return b.ToSeconds() - a.ToSeconds();
}

bool SameDay(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::uint32_t DaySeed(const DateTime& day) {
  return static_cast<std::uint32_t>(day.year * 10000 + day.month * 100 + day.day);
}

std::string FormatDayStamp(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.year, t.month, t.day);
  return buf;
}

std::string FormatTimeStamp(const DateTime& t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  const std::string_view s = text.substr(b, e - b);

  DateTime t;
  std::size_t pos = 0;
  if (!ReadNumber(s, pos, 4, 4, t.year)) return std::nullopt;
  if (pos >= s.size() || (s[pos] != '/' && s[pos] != '-')) return std::nullopt;
  // The second separator must match this one, so "2024/03-05" is refused.
  const char sep = s[pos++];
  if (!ReadNumber(s, pos, 1, 2, t.month)) return std::nullopt;
  if (pos >= s.size() || s[pos] != sep) return std::nullopt;
  ++pos;
  if (!ReadNumber(s, pos, 1, 2, t.day)) return std::nullopt;

  // A date alone leaves hour, minute and second at their default 0.
  if (pos < s.size()) {
    if (s[pos] != 'T' && !IsSpace(s[pos])) return std::nullopt;
    if (s[pos] == 'T') {
      ++pos;
    } else {
      while (pos < s.size() && IsSpace(s[pos])) ++pos;
    }
    if (!ReadNumber(s, pos, 1, 2, t.hour)) return std::nullopt;
    if (pos >= s.size() || s[pos] != ':') return std::nullopt;
    ++pos;
    if (!ReadNumber(s, pos, 1, 2, t.minute)) return std::nullopt;
    if (pos < s.size()) {
      if (s[pos] != ':') return std::nullopt;
      ++pos;
      if (!ReadNumber(s, pos, 1, 2, t.second)) return std::nullopt;
    }
    if (pos != s.size()) return std::nullopt;
  }
  // ReadNumber limits only the digit count, so values such as month 13 or 2023/02/29 are caught
  // here.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

}  // namespace rt
