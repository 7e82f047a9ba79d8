/*
 * Checks calendar arithmetic, the 64-bit binary form and the clocks of DateTime. Time zone tests
 * go through a fixture that changes TZ for the whole process and puts it back afterwards. The
 * clock tests compare separate readings with a tolerance of two seconds, and use
 * SteadyDateTimeControl, whose state is also shared, to hold or shift the steady clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::SteadyDateTimeControl;

namespace
{
// Sets the process time zone for one test.
class ZoneTest : public ::testing::Test
{
protected:
    // The C library takes its zone rules from TZ when tzset runs, so changing the variable is
    // followed by that call. A test may switch zones several times.
    void SetZone(const char* pZone)
    {
        setenv("TZ", pZone, 1);
        tzset();
    }
    void SetUp() override
    {
        const char* previous = std::getenv("TZ");
        // An unset TZ differs from an empty one, so whether it existed is kept apart from its
        // text. The text is copied because a later setenv may invalidate the pointer from getenv.
        m_hadZone = previous != nullptr;
        if (previous)
            m_previous = previous;
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_previous;
};

// Ticks are 100 ns long and count from the start of year 1: 737424 days * 864000000000 ticks per
// day.
constexpr std::int64_t kNewYear2020Utc = 637134336000000000; // 2020-01-01 00:00:00
} // namespace

TEST(DateTimeValue, CalendarAndTicks)
{
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2020, 1, 1).Ticks(), kNewYear2020Utc);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // Leap day, two seconds before midnight, so that AddSeconds(2) below has to carry through
    // minute, hour, day and month at once. The 250 ms remain but ToString does not show them.
    const DateTime leap(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 23);
    EXPECT_EQ(leap.Minute(), 59);
    EXPECT_EQ(leap.Second(), 58);
    EXPECT_EQ(leap.Millisecond(), 250);
    // Days count from Sunday as 0.
    EXPECT_EQ(leap.DayOfWeek(), 4); // Thursday
    EXPECT_EQ(leap.AddSeconds(2).ToString(), "2024-03-01 00:00:00");
    EXPECT_DOUBLE_EQ(leap.AddSeconds(10800).SecondsSince(leap), 10800.0);
    EXPECT_DOUBLE_EQ(DateTime(2020, 1, 1).SecondsSince(DateTime(2020, 1, 2)), -86400.0);
}

TEST(DateTimeValue, UtcAndUnspecifiedBinaryIsTheRawForm)
{
    const DateTime utc(kNewYear2020Utc, DateTimeKind::Utc);
    // The kind sits in the top two bits and the ticks below them. Utc sets bit 62:
    // 4611686018427387904 + 637134336000000000 = 5248820354427387904. Unspecified sets neither
    // bit, so its binary form equals its ticks.
    EXPECT_EQ(utc.ToBinary(), 5248820354427387904);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Ticks(), kNewYear2020Utc);
    EXPECT_EQ(DateTime(kNewYear2020Utc).ToBinary(), kNewYear2020Utc);
}

TEST_F(ZoneTest, LocalBinaryHoldsTheUtcInstantWithBit63)
{
    SetZone("Europe/Prague");
    const DateTime local(2020, 1, 1, 1, 0, 0, 0, DateTimeKind::Local); // UTC+1 in winter
    // Local time is stored as its UTC instant with bit 63 set, which makes the number negative:
    // -9223372036854775808 + 637134336000000000. The hour of the Prague offset is gone from it and
    // is added again on reading.
    EXPECT_EQ(local.ToBinary(), -8586237700854775808LL);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), kNewYear2020Utc);

    const DateTime back = DateTime::FromBinary(-8586237700854775808LL);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.ToString(), "2020-01-01 01:00:00");

    // The same stamp read in another zone shows that zone's wall time of the same instant.
    SetZone("America/New_York");
    EXPECT_EQ(DateTime::FromBinary(-8586237700854775808LL).ToString(), "2019-12-31 19:00:00");
}

TEST_F(ZoneTest, SummerTimeConversion)
{
    SetZone("Europe/Prague");
    const DateTime utc(2020, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // Summer time makes the offset two hours, so it has to come from the date being converted and
    // not from the current or winter offset.
    EXPECT_EQ(utc.ToLocalTime().ToString(), "2020-07-01 14:00:00");
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(DateTime::FromBinary(utc.ToLocalTime().ToBinary()).Ticks(), utc.ToLocalTime().Ticks());
}

TEST_F(ZoneTest, LocalStampNearYearOneWrapsAndReadsBack)
{
    SetZone("Asia/Shanghai"); // UTC+8: local midnight of year 1 is a negative UTC instant
    const DateTime local(0, DateTimeKind::Local);
    // Subtracting the offset from tick 0 gives a value below zero, which does not fit the tick
    // field as it stands. The stored number must still have its sign bit set to mark it as local,
    // and must read back as tick 0.
    const std::int64_t binary = local.ToBinary();
    EXPECT_LT(binary, 0);
    EXPECT_EQ(DateTime::FromBinary(binary).Ticks(), 0);
}

TEST(DateTimeClock, NowValuesAgree)
{
    // The clocks are read one after another and some readings are cut to whole seconds, so they
    // may differ slightly.
    const std::int64_t unix = DateTime::UnixTimeSeconds();
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().ToUnixTimeSeconds()), static_cast<double>(unix), 2.0);
    EXPECT_NEAR(static_cast<double>(DateTime::UnixTimeMilliseconds() / 1000), static_cast<double>(unix), 2.0);
    EXPECT_NEAR(DateTime::SteadyUtcNow().SecondsSince(DateTime::UtcNow()), 0.0, 2.0);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    const DateTime a = DateTime::SteadyUtcNow();
    const DateTime b = DateTime::SteadyUtcNow();
    // Equal readings are allowed, as both calls can fall in the same tick; going backwards is not.
    EXPECT_LE(a, b);
}

TEST(DateTimeClock, SteadyControlHoldsShiftsAndReleases)
{
    const DateTime start(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // The hold affects each later reading of the steady clock in the process, so the test has to
    // release it before it ends.
    SteadyDateTimeControl::Hold(start);
    EXPECT_EQ(DateTime::SteadyUtcNow(), start);
    EXPECT_EQ(DateTime::SteadyUtcNow(), start) << "a held clock does not run";
    EXPECT_EQ(DateTime::SteadyNow().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::SteadyNow().ToUniversalTime(), start);
    SteadyDateTimeControl::Advance(90.5);
    // 90.5 s is written as 905 tenths to keep the expected tick count in whole numbers.
    EXPECT_EQ(DateTime::SteadyUtcNow().Ticks() - start.Ticks(), 905 * DateTime::TicksPerSecond / 10);
    SteadyDateTimeControl::Advance(-3600.0);
    // Advances add up and may be negative: 90.5 - 3600 puts the held clock 3509.5 s before the
    // start.
    EXPECT_EQ(DateTime::SteadyUtcNow(), start.AddSeconds(90.5 - 3600.0));

    // Release ends the hold and also drops the shifts made so far, so the clock agrees with UtcNow
    // again.
    SteadyDateTimeControl::Release();
    const DateTime running = DateTime::SteadyUtcNow();
    EXPECT_NEAR(running.SecondsSince(DateTime::UtcNow()), 0.0, 2.0);
    SteadyDateTimeControl::Advance(7200.0);
    EXPECT_NEAR(DateTime::SteadyUtcNow().SecondsSince(running), 7200.0, 2.0) << "a running clock is shifted";
    // Without this second release the two-hour shift would stay in force for later tests in the
    // same process.
    SteadyDateTimeControl::Release();
    EXPECT_NEAR(DateTime::SteadyUtcNow().SecondsSince(DateTime::UtcNow()), 0.0, 2.0);
}
