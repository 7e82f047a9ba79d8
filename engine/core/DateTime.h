#pragma once
// Points in time as 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind (unspecified, UTC, local).
// The 64-bit binary form keeps ticks in bits 0..61 and the kind in bits 62..63; local times are written
// as their UTC instant with bit 63 set, so a stamp survives a change of time zone.
#include <compare>
#include <cstdint>
#include <string>

namespace engine
{
enum class DateTimeKind : std::uint8_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2
};

class DateTime
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    /// A point from ticks (clamped into 0..MaxTicks) and a kind.
    explicit DateTime(std::int64_t pTicks, DateTimeKind pKind = DateTimeKind::Unspecified);
    /// A point from a calendar date and time of day (proleptic Gregorian).
    DateTime(int pYear, int pMonth, int pDay, int pHour = 0, int pMinute = 0, int pSecond = 0, int pMillisecond = 0,
             DateTimeKind pKind = DateTimeKind::Unspecified);

    /// The current UTC time from the wall clock.
    static DateTime UtcNow();
    /// The current local time from the wall clock.
    static DateTime Now();
    /// The current UTC time that ignores changes of the wall clock: the wall clock at process start plus
    /// the steady time since then.
    static DateTime SteadyUtcNow();
    /// The local form of SteadyUtcNow.
    static DateTime SteadyNow();

    /// Whole seconds since 1970-01-01 UTC, fraction cut off.
    static std::int64_t UnixTimeSeconds();
    /// Whole milliseconds since 1970-01-01 UTC.
    static std::int64_t UnixTimeMilliseconds();

    std::int64_t Ticks() const { return static_cast<std::int64_t>(m_data & kTicksMask); }
    DateTimeKind Kind() const { return static_cast<DateTimeKind>(m_data >> 62); }

    /// The same instant in UTC (an unspecified time counts as local).
    DateTime ToUniversalTime() const;
    /// The same instant in local time (an unspecified time counts as UTC).
    DateTime ToLocalTime() const;
    /// Seconds since 1970-01-01 UTC of this instant.
    std::int64_t ToUnixTimeSeconds() const;

    /// The 64-bit binary form; local times store their UTC instant with bit 63 set (negative).
    std::int64_t ToBinary() const;
    /// Reads the binary form; a local stamp comes back in the current time zone.
    static DateTime FromBinary(std::int64_t pData);

    DateTime AddTicks(std::int64_t pTicks) const;
    DateTime AddSeconds(double pSeconds) const;
    DateTime AddMilliseconds(double pMilliseconds) const;
    /// Seconds from `pOther` to this point, kinds ignored (as ticks subtract).
    double SecondsSince(const DateTime& pOther) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;

    /// "yyyy-MM-dd HH:mm:ss" (for log lines and tests).
    std::string ToString() const;

    /// Ordered by ticks only, as the kind is not part of the instant.
    bool operator==(const DateTime& pOther) const { return Ticks() == pOther.Ticks(); }
    std::strong_ordering operator<=>(const DateTime& pOther) const { return Ticks() <=> pOther.Ticks(); }

    /// Offset of local time from UTC in ticks at the given UTC ticks (the current time zone, TZ honoured).
    static std::int64_t LocalOffsetTicksAtUtc(std::int64_t pUtcTicks);

private:
    static constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
    std::uint64_t m_data = 0;
};

/// Control of SteadyUtcNow for tests and scripted runs: hold it at one instant, or shift it, so code that
/// measures spans on it can be driven without waiting. Safe from any thread.
struct SteadyDateTimeControl
{
    /// SteadyUtcNow answers this instant (moved on only by Advance) until Release.
    static void Hold(DateTime pUtc);
    /// Moves the steady date-time on by pSeconds (negative moves it back), held or running.
    static void Advance(double pSeconds);
    /// Back to the running steady clock without any shift.
    static void Release();
};
} // namespace engine
