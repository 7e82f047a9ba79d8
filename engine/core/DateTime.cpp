/*
 * Represents a date and time as 100-nanosecond ticks since 0001-01-01, packed into one 64-bit word
 * with the kind in the top two bits. Constructors turn calendar fields into ticks and the
 * accessors turn them back through the civil-day helpers. Local conversions ask the C library for
 * the zone offset at that moment. A separate steady clock, shared through two atomics, can be
 * held, advanced and released without touching the wall-clock functions.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine
{
namespace
{
// Days from 0001-01-01 to the given date (proleptic Gregorian).
std::int64_t DaysFromCivil(int pYear, int pMonth, int pDay)
{
    // Shift to a March-based year so the leap day is last.
    const int y = pYear - (pMonth <= 2 ? 1 : 0);
    // Eras are 400-year blocks of 146097 days. The adjustment rounds down for negative years: -1
    // falls in era -1 as year 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (pMonth + 9) % 12;
    // (153 * mp + 2) / 5 gives the days before a March-based month: 0, 31, 61, 92 and so on. For
    // 0001-01-01, mp is 10 and doy is 306, so the final result is 0.
    const int doy = (153 * mp + 2) / 5 + pDay - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince0000_03_01 = static_cast<std::int64_t>(era) * 146097 + doe;
    // 0001-01-01 is 306 days after 0000-03-01.
    return daysSince0000_03_01 - 306;
}

struct Civil
{
    int year, month, day;
};

// Inverse of DaysFromCivil, using the same March-based year. Day 0 gives z = 306, yoe 0 and mp 10,
// which is January 1 of year 1.
Civil CivilFromDays(std::int64_t pDays)
{
    const std::int64_t z = pDays + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
    return {y, m, d};
}

// Every DateTime is built through this, so out-of-range results saturate at the ends and the tick
// bits never run into the kind bits.
std::int64_t ClampTicks(std::int64_t pTicks) { return std::clamp<std::int64_t>(pTicks, 0, DateTime::MaxTicks); }

// Rounds towards minus infinity where plain division rounds towards zero: -1 / 100 gives -1. Times
// before 1970 need this to land in the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t WallUtcTicks()
{
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + FloorDiv(since, 100);
}

// Offset of local time from UTC for the local wall time `pLocalTicks`, found with mktime.
std::int64_t LocalOffsetTicksAtLocal(std::int64_t pLocalTicks)
{
    const std::int64_t localSeconds = FloorDiv(pLocalTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
    const std::int64_t days = FloorDiv(localSeconds, 86400);
    // The floored day keeps this within 0..86399: second -1 is day -1, second 86399.
    const std::int64_t secondOfDay = localSeconds - days * 86400;
    const Civil c = CivilFromDays(days + DaysFromCivil(1970, 1, 1));
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = static_cast<int>(secondOfDay / 3600);
    tm.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondOfDay % 60);
    // Lets mktime decide whether daylight saving applies to this wall time.
    tm.tm_isdst = -1;
    // mktime also fills in tm_gmtoff, the seconds east of UTC that are read below.
    const std::time_t utc = std::mktime(&tm);
    if (utc == static_cast<std::time_t>(-1))
        return 0;
    return static_cast<std::int64_t>(tm.tm_gmtoff) * DateTime::TicksPerSecond;
}
} // namespace

DateTime::DateTime(std::int64_t pTicks, DateTimeKind pKind)
    : m_data(static_cast<std::uint64_t>(ClampTicks(pTicks)) | (static_cast<std::uint64_t>(pKind) << 62))
{
}

// Fields are summed without range checks, so excess carries over: hour 25 is 01:00 on the next
// day, and January 32 is February 1.
DateTime::DateTime(int pYear, int pMonth, int pDay, int pHour, int pMinute, int pSecond, int pMillisecond,
                   DateTimeKind pKind)
    : DateTime(DaysFromCivil(pYear, pMonth, pDay) * TicksPerDay +
                   (static_cast<std::int64_t>(pHour) * 3600 + pMinute * 60 + pSecond) * TicksPerSecond +
                   static_cast<std::int64_t>(pMillisecond) * TicksPerMillisecond,
               pKind)
{
}

// Takes a UTC instant, whereas LocalOffsetTicksAtLocal takes a wall time. Near a daylight-saving
// change the two can differ, so each conversion must use the one matching its input.
std::int64_t DateTime::LocalOffsetTicksAtUtc(std::int64_t pUtcTicks)
{
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(pUtcTicks - UnixEpochTicks, TicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

DateTime DateTime::UtcNow() { return DateTime(WallUtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

namespace
{
// Held instant in ticks (or -1 when running) and the shift added to the running clock.
std::atomic<std::int64_t> g_steadyHeldTicks{-1};
std::atomic<std::int64_t> g_steadyShiftTicks{0};
} // namespace

DateTime DateTime::SteadyUtcNow()
{
    const std::int64_t held = g_steadyHeldTicks.load();
    if (held >= 0)
        return DateTime(held, DateTimeKind::Utc);
    // Anchored once; later wall-clock changes do not move it.
    static const std::int64_t startUtc = WallUtcTicks();
    static const double startSteady = SteadyClock::NowSeconds();
    const double elapsed = SteadyClock::NowSeconds() - startSteady;
    return DateTime(startUtc + static_cast<std::int64_t>(elapsed * static_cast<double>(TicksPerSecond)) +
                        g_steadyShiftTicks.load(),
                    DateTimeKind::Utc);
}

// Stores raw ticks without converting, so the argument must be in UTC. Ticks are never negative
// and cannot be mistaken for the running marker -1.
void SteadyDateTimeControl::Hold(DateTime pUtc) { g_steadyHeldTicks.store(pUtc.Ticks()); }

// Moves the held instant, or shifts the running clock when nothing is held.
void SteadyDateTimeControl::Advance(double pSeconds)
{
    const auto ticks = static_cast<std::int64_t>(std::llround(pSeconds * static_cast<double>(DateTime::TicksPerSecond)));
    std::int64_t held = g_steadyHeldTicks.load();
    // A failed exchange reloads held. If Release got in between, held becomes -1, the loop ends
    // and the shift is used instead. The clamp stops a backward step from producing the marker
    // itself.
    while (held >= 0 &&
           !g_steadyHeldTicks.compare_exchange_weak(held, std::clamp<std::int64_t>(held + ticks, 0, DateTime::MaxTicks)))
    {
    }
    // After a successful exchange held still has its old non-negative value, so the shift is not
    // applied as well.
    if (held < 0)
        g_steadyShiftTicks.fetch_add(ticks);
}

void SteadyDateTimeControl::Release()
{
    g_steadyHeldTicks.store(-1);
    g_steadyShiftTicks.store(0);
}

DateTime DateTime::SteadyNow() { return SteadyUtcNow().ToLocalTime(); }

std::int64_t DateTime::UnixTimeSeconds() { return FloorDiv(WallUtcTicks() - UnixEpochTicks, TicksPerSecond); }

std::int64_t DateTime::UnixTimeMilliseconds()
{
    return FloorDiv(WallUtcTicks() - UnixEpochTicks, TicksPerMillisecond);
}

DateTime DateTime::ToUniversalTime() const
{
    if (Kind() == DateTimeKind::Utc)
        return *this;
    // A kind other than Utc is read as local time here, while ToLocalTime reads a kind other than
    // Local as UTC.
    return DateTime(Ticks() - LocalOffsetTicksAtLocal(Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (Kind() == DateTimeKind::Local)
        return *this;
    return DateTime(Ticks() + LocalOffsetTicksAtUtc(Ticks()), DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixTimeSeconds() const
{
    return FloorDiv(ToUniversalTime().Ticks() - UnixEpochTicks, TicksPerSecond);
}

std::int64_t DateTime::ToBinary() const
{
    if (Kind() != DateTimeKind::Local)
        return static_cast<std::int64_t>(m_data);
    // The UTC instant, wrapped into the 62-bit range when the offset pushes it below zero.
    std::int64_t ticks = Ticks() - LocalOffsetTicksAtLocal(Ticks());
    if (ticks < 0)
        ticks += static_cast<std::int64_t>(kTicksMask) + 1;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | 0x8000'0000'0000'0000ull);
}

DateTime DateTime::FromBinary(std::int64_t pData)
{
    const auto bits = static_cast<std::uint64_t>(pData);
    if ((bits & 0x8000'0000'0000'0000ull) == 0)
        return DateTime(static_cast<std::int64_t>(bits & kTicksMask), static_cast<DateTimeKind>((bits >> 62) & 1));
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // A value near the top of the 62-bit range is a wrapped negative instant (see ToBinary).
    if (ticks > static_cast<std::int64_t>(kTicksMask) + 1 - TicksPerDay)
        ticks -= static_cast<std::int64_t>(kTicksMask) + 1;
    // Uses this machine's zone, so a value saved in another zone keeps its instant but may show a
    // different wall time.
    return DateTime(ticks + LocalOffsetTicksAtUtc(ticks), DateTimeKind::Local);
}

// Keeps the kind, and the constructor clamps the result to the valid range.
DateTime DateTime::AddTicks(std::int64_t pTicks) const { return DateTime(Ticks() + pTicks, Kind()); }

DateTime DateTime::AddSeconds(double pSeconds) const
{
    return AddTicks(static_cast<std::int64_t>(std::llround(pSeconds * static_cast<double>(TicksPerSecond))));
}

DateTime DateTime::AddMilliseconds(double pMilliseconds) const
{
    return AddTicks(
        static_cast<std::int64_t>(std::llround(pMilliseconds * static_cast<double>(TicksPerMillisecond))));
}

// Subtracts raw ticks without looking at the kinds; mixing local and UTC would include the zone
// offset in the result.
double DateTime::SecondsSince(const DateTime& pOther) const
{
    return static_cast<double>(Ticks() - pOther.Ticks()) / static_cast<double>(TicksPerSecond);
}

int DateTime::Year() const { return CivilFromDays(Ticks() / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(Ticks() / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(Ticks() / TicksPerDay).day; }
// Ticks are never negative, so plain division and remainder are enough in these accessors.
int DateTime::Hour() const { return static_cast<int>(Ticks() / (3600 * TicksPerSecond) % 24); }
int DateTime::Minute() const { return static_cast<int>(Ticks() / (60 * TicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(Ticks() / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(Ticks() / TicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((Ticks() / TicksPerDay + 1) % 7); }

// Drops fractions of a second and does not show the kind, so local and UTC values look alike.
std::string DateTime::ToString() const
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buffer;
}
} // namespace engine
