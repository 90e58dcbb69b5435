#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// A signed length of time, in ticks of 100 nanoseconds.
struct TimeSpan
{
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t Ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : Ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : Ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond)
    {
    }

    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);

    // The components of "d.hh:mm:ss.fff"; each carries the sign of the whole.
    int Days() const { return static_cast<int>(Ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(Ticks / TicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(Ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(Ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(Ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-Ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

/// A calendar date and time with no zone, from year 1 to 9999. The default is the minimum; arithmetic stays in range.
struct DateTime
{
    /// Since 0001-01-01 00:00:00.
    int64_t Ticks = 0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : Ticks(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(3'155'378'975'999'999'999); }
    static DateTime FromUnixSeconds(int64_t seconds);

    /// Reads "2026-01-31", "2026/1/31 9:05" or "2026-01-31T09:05:00.5+09:00". A zone suffix is accepted and ignored.
    static std::optional<DateTime> Parse(std::string_view text);
    /// The parsed text, or the fallback when it is no date.
    static DateTime ParseOr(std::string_view text, DateTime fallback = MinValue());

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// 0 is Sunday.
    int DayOfWeek() const { return static_cast<int>((Ticks / TimeSpan::TicksPerDay + 1) % 7); }
    DateTime Date() const { return DateTime(Ticks - TimeOfDay().Ticks); }
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks % TimeSpan::TicksPerDay); }
    int64_t ToUnixSeconds() const;

    /// The day is cut to the length of the month reached.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

    /// Runs of y, M, d, H, m, s and f stand for the fields, padded to the run's length; all else is copied.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(Ticks - other.Ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;
};

/// The device's calendar clock, which tests and scripted runs can take over. Any thread may read it.
class WallClock
{
public:
    static DateTime UtcNow();
    /// Detaches the clock from the system's: from now on only Set and Advance move it.
    static void Set(DateTime utc);
    /// Moves a clock that was set; the system's clock is left alone.
    static void Advance(TimeSpan span);
};

/// Has the C library read the device's time zone once. While TZ is unset it looks at the zone's file again at every
/// conversion to local time, and the zip reader makes one for each entry of a bundle: some forty thousand as the
/// content is mounted. TZ is then set to the file that it would have read anyway. Call it first in main, before any
/// thread starts.
void ReadTimeZoneOnce();

} // namespace engine
