/*
 * Converts between a tick count and calendar dates, text and a 64-bit stored form. ticks_ stays
 * within 0 to kMaxTicks because computed values pass through the clamping constructor, so the
 * accessors can divide without meeting a negative count. Dates go through a day number counted
 * from 1970, and the parsers mostly check layout, leaving calendar ranges to FromParts. The kind
 * is a label that arithmetic carries along; only the UTC conversions and the stored form act on
 * it.
 */
#include "engine/platform/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Days from 0001-01-01, where ticks start, to 1970-01-01, where the two helpers below start
// counting.
constexpr int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is taken to start in March, so the leap day falls at its end and one formula covers
  // the month lengths. 1970-01-01 belongs to year 1969: era 4, yoe 369, doy 306, doe 135080, and 4
  // * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives the year within the era.
  // For 1970-01-01 doe is 135080, and 135080 - 92 + 3 - 0 = 134991, which gives 369.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year but open the next calendar year, hence the
  // added 1.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t Clamp(int64_t ticks) {
  return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
}

// A small left-to-right reader for the two text forms.
struct Reader {
  std::string_view s;
  size_t i = 0;
  bool done() const { return i >= s.size(); }
  void SkipBlanks() {
    while (!done() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  }
  bool Char(char c) {
    if (done() || s[i] != c) return false;
    ++i;
    return true;
  }
  // minDigits..maxDigits decimal digits.
  bool Number(int minDigits, int maxDigits, int& out) {
    int n = 0, v = 0;
    // Digits past maxDigits stay unread for the next step to judge: Parse refuses "20261-01-01"
    // because it finds a 1 where the dash should be. The limit also keeps v from overflowing.
    while (!done() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
      v = v * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    out = v;
    return n >= minDigits;
  }
};

std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, DateTimeKind kind) {
  // Second 60 is refused, so a leap second has no representation.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                      second * kTicksPerSecond + millisecond * kTicksPerMillisecond,
                  kind);
}

DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second,
                      DateTimeKind kind) {
  if (auto d = FromParts(year, month, day, hour, minute, second, 0, kind)) return *d;
  char buf[96];
  std::snprintf(buf, sizeof buf, "DateTime: %d-%d-%d %d:%d:%d is not a valid date-time", year,
                month, day, hour, minute, second);
  Debug::LogWarning(buf);
  return DateTime(0, kind);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  // The kind is attached as given; no zone offset is applied.
  return DateTime(kUnixEpochTicks, kind).AddSeconds(seconds);
}

void DateTime::Civil(int& year, int& month, int& day) const {
  CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
int DateTime::DayOfYear() const {
  int y, m, d;
  Civil(y, m, d);
  return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}
DayOfWeek DateTime::GetDayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}
int DateTime::Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
double DateTime::TimeOfDaySeconds() const {
  return static_cast<double>(ticks_ % kTicksPerDay) / kTicksPerSecond;
}
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Saturate instead of overflowing: both operands are far below INT64_MAX / 2 after the clamp.
  if (ticks > kMaxTicks) ticks = kMaxTicks;
  if (ticks < -kMaxTicks) ticks = -kMaxTicks;
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN would fail both limit tests below and reach llround, which has no defined result for it.
  if (std::isnan(seconds)) return *this;
  const double t = seconds * static_cast<double>(kTicksPerSecond);
  // The limits are tested while the product is still a double, because a huge or infinite one
  // would not fit llround's result. A step this large reaches the end of the range from any
  // starting point.
  if (t >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks, kind_);
  if (t <= -static_cast<double>(kMaxTicks)) return DateTime(0, kind_);
  return AddTicks(std::llround(t));
}

int64_t DateTime::WholeSecondsBetween(DateTime from, DateTime to) {
  // Both counts lie within 0 to kMaxTicks, so the subtraction cannot overflow. A gap of -1.9 s
  // gives -1.
  return (to.ticks_ - from.ticks_) / kTicksPerSecond;  // integer division truncates toward zero
}

double DateTime::SecondsBetween(DateTime from, DateTime to) {
  return static_cast<double>(to.ticks_ - from.ticks_) / kTicksPerSecond;
}

std::string DateTime::ToString() const {
  int y, m, d;
  Civil(y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(),
                Second());
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
  Reader r{Trim(text)};
  int y, mo, d, h, mi, s;
  // The chain stops at the first mismatch, so the uninitialised parts are used only after all of
  // them have been read.
  if (!r.Number(4, 4, y) || !r.Char('-') || !r.Number(2, 2, mo) || !r.Char('-') ||
      !r.Number(2, 2, d))
    return std::nullopt;
  if (!r.Char(' ') && !r.Char('T')) return std::nullopt;
  if (!r.Number(2, 2, h) || !r.Char(':') || !r.Number(2, 2, mi) || !r.Char(':') ||
      !r.Number(2, 2, s) || !r.done())
    return std::nullopt;
  return FromParts(y, mo, d, h, mi, s, 0, kind);
}

std::string DateTime::ToShortDateString() const {
  int y, m, d;
  Civil(y, m, d);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d", m, d, y);  // yyyy: four digits, so it reads back
  return buf;
}

std::string DateTime::ToCultureString() const {
  const int h = Hour();
  char buf[48];
  // Hours 0 and 12 both print as 12: 00:05 gives 12:05:00 AM and 13:05 gives 1:05:00 PM.
  std::snprintf(buf, sizeof buf, "%s %d:%02d:%02d %s", ToShortDateString().c_str(),
                h % 12 == 0 ? 12 : h % 12, Minute(), Second(), h < 12 ? "AM" : "PM");
  return buf;
}

std::optional<DateTime> DateTime::ParseCulture(std::string_view text, DateTimeKind kind) {
  Reader r{Trim(text)};
  int mo, d, y;
  if (!r.Number(1, 2, mo) || !r.Char('/') || !r.Number(1, 2, d) || !r.Char('/') ||
      !r.Number(4, 4, y))
    return std::nullopt;
  int h = 0, mi = 0, s = 0;
  r.SkipBlanks();
  if (!r.done()) {
    if (!r.Number(1, 2, h) || !r.Char(':') || !r.Number(2, 2, mi)) return std::nullopt;
    // Seconds may be left out, but a second colon must be followed by two digits.
    if (r.Char(':') && !r.Number(2, 2, s)) return std::nullopt;
    r.SkipBlanks();
    if (!r.done()) {
      std::string_view rest = r.s.substr(r.i);
      auto is = [&](const char* word) {
        return rest.size() == 2 && std::toupper(static_cast<unsigned char>(rest[0])) == word[0] &&
               std::toupper(static_cast<unsigned char>(rest[1])) == word[1];
      };
      const bool am = is("AM"), pm = is("PM");
      // With a suffix the hour must be 1 to 12, so "13:00 PM" and "0:30 AM" are refused. Without
      // one, FromParts applies the 0 to 23 limit.
      if ((!am && !pm) || h < 1 || h > 12) return std::nullopt;
      // h % 12 turns 12 into 0 before the afternoon shift: 12 AM becomes 0, 12 PM becomes 12 and 1
      // PM becomes 13.
      h = h % 12 + (pm ? 12 : 0);
    }
  }
  return FromParts(y, mo, d, h, mi, s, 0, kind);
}

namespace {
// kMaxTicks is below 2^62, so the ticks fit in the low 62 bits and leave the top two free for the
// kind.
constexpr uint64_t kKindShift = 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;
}  // namespace

int64_t DateTime::ToBinary(int64_t localUtcOffsetSeconds) const {
  uint64_t bits = static_cast<uint64_t>(ticks_);
  if (kind_ == DateTimeKind::Local) {
    // Kept as the UTC instant; a negative result (before year 1 in UTC) wraps into range.
    int64_t utc = ticks_ - localUtcOffsetSeconds * kTicksPerSecond;
    if (utc < 0) utc += kTicksMask + 1;
    bits = static_cast<uint64_t>(utc);
  }
  // Local is 2, which sets the topmost bit, so a stored local value is a negative integer.
  bits |= static_cast<uint64_t>(kind_) << kKindShift;
  return static_cast<int64_t>(bits);
}

// A local 10:00 saved under an offset of 3600 is held as 09:00 UTC; read back under 7200 it
// becomes 11:00, the same instant on a different wall clock.
DateTime DateTime::FromBinary(int64_t binary, int64_t localUtcOffsetSeconds) {
  const uint64_t bits = static_cast<uint64_t>(binary);
  const uint64_t kind = bits >> kKindShift;
  const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (kind >= 2)  // 10 local, 11 local at an ambiguous hour: both turn back with today's offset
    return DateTime(ticks, DateTimeKind::Utc).ToLocal(localUtcOffsetSeconds);
  return DateTime(ticks, kind == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

DateTime DateTime::ToUniversal(int64_t localUtcOffsetSeconds) const {
  // A value already in UTC is returned untouched, so a repeated call does not subtract the offset
  // twice.
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ticks_ - localUtcOffsetSeconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocal(int64_t localUtcOffsetSeconds) const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + localUtcOffsetSeconds * kTicksPerSecond, DateTimeKind::Local);
}

}  // namespace eng
