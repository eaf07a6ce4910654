#pragma once
// A calendar date-time with 100 ns ticks counted from 0001-01-01 00:00:00, the encoding the game
// stores as decimal text. Years 1 to 9999; arithmetic clamps to that range instead of failing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : uint8_t { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Ticks outside the valid range are clamped.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Local);

  // Empty when a part is out of range (month 13, 30 February, hour 24, ...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Local);
  // For constants known to be valid; an invalid one gives 0001-01-01 and a warning.
  static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                     DateTimeKind kind = DateTimeKind::Local);
  static DateTime UnixEpochUtc() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;  // 1 to 366
  DayOfWeek GetDayOfWeek() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // Seconds since midnight, fraction included.
  double TimeOfDaySeconds() const;
  DateTime Date() const;  // midnight of the same day

  DateTime AddTicks(int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400); }

  // (to - from) in whole seconds, the fraction dropped toward zero; negative when to < from.
  static int64_t WholeSecondsBetween(DateTime from, DateTime to);
  static double SecondsBetween(DateTime from, DateTime to);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a bad month

  // "YYYY-MM-DD HH:MM:SS" (a 'T' may stand for the blank when parsing).
  std::string ToString() const;
  static std::optional<DateTime> Parse(std::string_view text,
                                       DateTimeKind kind = DateTimeKind::Local);
  // The en-US general form "M/d/yyyy h:mm:ss tt" ("1/15/2026 10:00:00 AM"). Parsing also takes a
  // date alone and a 24-hour time without AM/PM.
  std::string ToCultureString() const;
  static std::optional<DateTime> ParseCulture(std::string_view text,
                                              DateTimeKind kind = DateTimeKind::Local);
  std::string ToShortDateString() const;  // "M/d/yyyy"

  // The 64-bit stored form: kind in the top two bits, ticks below. Local values are kept as
  // their UTC equivalent and brought back with the local offset in force when read.
  int64_t ToBinary(int64_t localUtcOffsetSeconds) const;
  static DateTime FromBinary(int64_t binary, int64_t localUtcOffsetSeconds);
  // Kind conversions; Unspecified is taken as local by ToUniversal and as UTC by ToLocal.
  DateTime ToUniversal(int64_t localUtcOffsetSeconds) const;
  DateTime ToLocal(int64_t localUtcOffsetSeconds) const;

  // Compare the instant's ticks only, the kind is not looked at.
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  void Civil(int& year, int& month, int& day) const;
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace eng
