/*
 * Converts between calendar fields, text, Unix seconds and a single count of 100-nanosecond ticks
 * since year 1. Calendar work goes through std::chrono, whose days count from 1970, so
 * UnixEpochDays is added or subtracted at each crossing. Fractional amounts pass through Scaled
 * and sums through DateTime's operator+, and both clamp, which keeps results within years 1 to
 * 9999. Parse walks the text once with a Scanner, while ToString walks its pattern run by run.
 * WallClock reads the system's clock until a time is stored in setTicks.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

namespace engine
{
namespace date_time
{

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochDays = 719'162;
constexpr int64_t UnixEpochTicks = UnixEpochDays * TimeSpan::TicksPerDay;
// Ticks within DateTime's range are not negative, so -1 cannot be mistaken for a time that was
// set.
constexpr int64_t FollowsSystem = -1;

std::atomic<int64_t> setTicks = FollowsSystem;

// 1.5 days become 1.5 * 864,000,000,000 = 1,296,000,000,000 ticks. NaN gives 0, and the clamp
// keeps huge or infinite amounts within what llround can return.
TimeSpan Scaled(double amount, int64_t ticksPerUnit)
{
    const double limit = static_cast<double>(DateTime::MaxValue().Ticks);
    const double ticks = amount * static_cast<double>(ticksPerUnit);
    return TimeSpan(std::isnan(ticks) ? 0 : std::llround(std::clamp(ticks, -limit, limit)));
}

// Does not check the day; a caller that takes outside input must ask ok() first, as Parse does.
std::chrono::year_month_day CalendarDay(int year, int month, int day)
{
    return std::chrono::year(year) / month / day;
}

std::chrono::year_month_day CalendarDay(DateTime time)
{
    // The division drops the time of day. Tick 0 gives day -719,162 from 1970, which is
    // 0001-01-01.
    return std::chrono::sys_days(std::chrono::days(time.Ticks / TimeSpan::TicksPerDay - UnixEpochDays));
}

/// Takes the pieces of a date text from its front.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : _Rest(text) {}

    bool AtEnd() const { return _Rest.empty(); }

    // Takes one character if it is among those given; otherwise leaves the text as it was.
    bool Skip(std::string_view anyOf)
    {
        if (AtEnd() || anyOf.find(_Rest.front()) == std::string_view::npos)
            return false;
        _Rest.remove_prefix(1);
        return true;
    }

    void SkipBlanks()
    {
        while (Skip(" \t\r\n"))
        {
        }
    }

    // Takes up to maxDigits digits and stops early at anything else, so "1/" yields 1 and leaves
    // "/". False, with value 0, when no digit is there.
    bool Number(int maxDigits, int& value)
    {
        int digits = 0;
        for (value = 0; digits < maxDigits && !AtEnd() && _Rest.front() >= '0' && _Rest.front() <= '9'; ++digits)
        {
            value = value * 10 + (_Rest.front() - '0');
            _Rest.remove_prefix(1);
        }
        return digits > 0;
    }

private:
    std::string_view _Rest;
};

std::optional<TimeSpan> ScanTimeOfDay(Scanner& scanner)
{
    int hour = 0, minute = 0, second = 0;
    if (!scanner.Number(2, hour) || !scanner.Skip(":") || !scanner.Number(2, minute))
        return std::nullopt;
    // Seconds may be left out, as in "9:05", but a second colon must have digits after it.
    if (scanner.Skip(":") && !scanner.Number(2, second))
        return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    TimeSpan time(hour, minute, second);
    if (scanner.Skip("."))
    {
        int digit = 0;
        // ".5" adds 5 * 1,000,000 ticks. After seven digits the unit has reached 0, so further
        // digits are consumed but add nothing.
        for (int64_t unit = TimeSpan::TicksPerSecond / 10; scanner.Number(1, digit); unit /= 10)
            time.Ticks += digit * unit;
    }
    return time;
}

// Accepts "Z", "+09", "+0900" and "+09:00". It reports no failure itself: whatever it cannot take
// stays in the scanner, where Parse's AtEnd check finds it.
void SkipZone(Scanner& scanner)
{
    int unused = 0;
    scanner.SkipBlanks();
    if (!scanner.Skip("Z") && scanner.Skip("+-") && scanner.Number(2, unused))
    {
        scanner.Skip(":");
        scanner.Number(2, unused);
    }
    scanner.SkipBlanks();
}

std::optional<int> PatternField(DateTime time, char letter, size_t run)
{
    switch (letter)
    {
    case 'y': return run <= 2 ? time.Year() % 100 : time.Year();
    case 'M': return time.Month();
    case 'd': return time.Day();
    case 'H': return time.Hour();
    case 'm': return time.Minute();
    case 's': return time.Second();
    // Cuts rather than rounds: 250 ms gives 2 for "f", 25 for "ff" and 250 for "fff".
    case 'f': return time.Millisecond() / (run == 1 ? 100 : run == 2 ? 10 : 1);
    default: return std::nullopt;
    }
}

} // namespace date_time

TimeSpan TimeSpan::FromDays(double days)
{
    return date_time::Scaled(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours)
{
    return date_time::Scaled(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes)
{
    return date_time::Scaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return date_time::Scaled(seconds, TicksPerSecond);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
{
    // A day past the month's end runs on into the next month: 30 February 2026 becomes 2 March.
    const int64_t days = std::chrono::sys_days(date_time::CalendarDay(year, month, day)).time_since_epoch().count();
    *this = DateTime((days + date_time::UnixEpochDays) * TimeSpan::TicksPerDay) + TimeSpan(hour, minute, second);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds)
{
    return DateTime(date_time::UnixEpochTicks) + TimeSpan(seconds * TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const
{
    return (Ticks - date_time::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    date_time::Scanner scanner(text);
    int year = 0, month = 0, day = 0;
    scanner.SkipBlanks();
    const bool hasDate = scanner.Number(4, year) && scanner.Skip("-/") && scanner.Number(2, month) &&
                         scanner.Skip("-/") && scanner.Number(2, day);
    // Year 0 is valid to std::chrono but lies before tick 0, hence the separate test.
    if (!hasDate || year < 1 || !date_time::CalendarDay(year, month, day).ok())
        return std::nullopt;

    const DateTime date(year, month, day);
    // Not required yet, because a date alone is complete, with or without blanks after it.
    const bool hasSeparator = scanner.Skip("T ");
    scanner.SkipBlanks();
    if (scanner.AtEnd())
        return date;

    const std::optional<TimeSpan> time = date_time::ScanTimeOfDay(scanner);
    date_time::SkipZone(scanner);
    // Judges the earlier steps together; after a failed time, the zone scan does no harm because
    // the result is dropped here.
    if (!hasSeparator || !time || !scanner.AtEnd())
        return std::nullopt;
    return date + *time;
}

DateTime DateTime::ParseOr(std::string_view text, DateTime fallback)
{
    return Parse(text).value_or(fallback);
}

int DateTime::Year() const
{
    return static_cast<int>(date_time::CalendarDay(*this).year());
}
int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(date_time::CalendarDay(*this).month()));
}
int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(date_time::CalendarDay(*this).day()));
}

DateTime DateTime::AddMonths(int months) const
{
    // 31 January plus one month gives 31 February, which is not ok() and becomes the last day of
    // February.
    std::chrono::year_month_day target = date_time::CalendarDay(*this) + std::chrono::months(months);
    if (!target.ok())
        target = target.year() / target.month() / std::chrono::last;
    // Moving by whole days keeps the time of day.
    const auto days = std::chrono::sys_days(target) - std::chrono::sys_days(date_time::CalendarDay(*this));
    return AddDays(static_cast<double>(days.count()));
}

std::string DateTime::ToString(std::string_view pattern) const
{
    std::string text;
    while (!pattern.empty())
    {
        // "yyyy-MM" splits into "yyyy", "-" and "MM". When the run reaches the pattern's end the
        // search gives npos, which min turns into the remaining length.
        const size_t run = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        // The run's length is a minimum width: month 1 prints as "1" for "M" and "01" for "MM",
        // while 12 prints in full for both.
        if (const std::optional<int> field = date_time::PatternField(*this, pattern.front(), run))
            text += fmt::format("{:0{}}", *field, run);
        else
            text += pattern.substr(0, run);
        pattern.remove_prefix(run);
    }
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const
{
    // Two values within the range's limits sum to about 6.3e18 at most, which int64_t holds, so
    // the clamp sees a true sum.
    return DateTime(std::clamp<int64_t>(Ticks + span.Ticks, 0, MaxValue().Ticks));
}

DateTime WallClock::UtcNow()
{
    // Loaded once into a local, so that a Set on another thread cannot come between the test and
    // the use.
    if (const int64_t ticks = date_time::setTicks; ticks != date_time::FollowsSystem)
        return DateTime(ticks);
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(date_time::UnixEpochTicks + sinceEpoch.count());
}

void WallClock::Set(DateTime utc)
{
    date_time::setTicks = utc.Ticks;
}

void WallClock::Advance(TimeSpan span)
{
    // Without this test, Set would detach a clock that still follows the system.
    if (date_time::setTicks != date_time::FollowsSystem)
        Set(UtcNow() + span);
}

void ReadTimeZoneOnce()
{
    // A TZ that is already set is respected. setenv changes the environment that other threads
    // might be reading, which is why this must run before they start.
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

} // namespace engine
