#include "dataformat.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// Runs a test in one time zone and gives the process its old zone back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_oldZone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone;
    QByteArray m_oldZone;
};

enum Zone { Utc, Shanghai, NewYork };
const char* const kZoneNames[] = { "UTC", "Asia/Shanghai", "America/New_York" };

class DatesInZone : public ::testing::TestWithParam<Zone>
{
protected:
    DatesInZone()
        : m_zone(kZoneNames[GetParam()])
    {
    }
    // One expected answer per zone, in the order of the zones above.
    static const char* pick(const char* const (&answers)[3]) { return answers[GetParam()]; }
    static double pick(const double (&answers)[3]) { return answers[GetParam()]; }

private:
    ScopedTimeZone m_zone;
};

const char* const kPicture = "yyyy-MM-dd HH:mm:ss";

} // namespace

TEST_P(DatesInZone, TypedDatesAreWrittenInLocalTime)
{
    const struct
    {
        double days;
        const char* const texts[3];
    } cases[] = {
        { 0, { "1970-01-01 00:00:00", "1970-01-01 08:00:00", "1969-12-31 19:00:00" } },
        { 1.5, { "1970-01-02 12:00:00", "1970-01-02 20:00:00", "1970-01-02 07:00:00" } },
        // Past 2038 a 32-bit count of seconds has wrapped.
        { 25719, { "2040-06-01 00:00:00", "2040-06-01 08:00:00", "2040-05-31 20:00:00" } },
        { 25719.25, { "2040-06-01 06:00:00", "2040-06-01 14:00:00", "2040-06-01 02:00:00" } },
        { -1, { "1969-12-31 00:00:00", "1969-12-31 08:00:00", "1969-12-30 19:00:00" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFormat::numberToString(c.days, q(kPicture), DataFormat::dtDate), q(pick(c.texts)))
            << c.days;
    EXPECT_EQ(DataFormat::numberToString(std::nan(""), q(kPicture), DataFormat::dtDate), QString());
    EXPECT_EQ(DataFormat::numberToString(1e300, q(kPicture), DataFormat::dtDate), QString());
}

TEST_P(DatesInZone, TypedDatesAreReadFromLocalTime)
{
    const double read
        = DataFormat::numberFromString(q("2040-06-01 00:00:00"), q(kPicture), DataFormat::dtDate);
    EXPECT_NEAR(read, pick({ 25719.0, 25719.0 - 8.0 / 24, 25719.0 + 4.0 / 24 }), 1e-9);
    EXPECT_TRUE(std::isnan(DataFormat::numberFromString(q("not a date"), q(kPicture), DataFormat::dtDate)));
    // What is written reads back to the same moment in every zone.
    for (double days : { 0.0, 19724.5, 25719.75 }) {
        const QString text = DataFormat::numberToString(days, q(kPicture), DataFormat::dtDate);
        EXPECT_NEAR(DataFormat::numberFromString(text, q(kPicture), DataFormat::dtDate), days, 1e-9)
            << text.toStdString();
    }
}

// The calendar date typed by the user is the date counted, whatever the
// zone: local parsing with UTC day counting put dates east of Greenwich on
// the day before.
TEST_P(DatesInZone, TypedCalendarDatesKeepTheirDay)
{
    double days = -1;
    ASSERT_TRUE(DataFormat::daysFromDateString(q("2024-01-02"), q("yyyy-MM-dd"), days));
    EXPECT_EQ(days, 19724);

    ASSERT_TRUE(DataFormat::daysFromDateString(q("2040-06-01 12:30"), q("yyyy-MM-dd"), days));
    EXPECT_DOUBLE_EQ(days, 25719 + 750.0 / 1440);

    int minute = -1;
    ASSERT_TRUE(DataFormat::dayMinuteFromDateString(q("2024-01-02 12:30"), q("yyyy-MM-dd"), days, minute));
    EXPECT_EQ(std::floor(days), 19724);
    EXPECT_EQ(minute, 750);

    ASSERT_TRUE(DataFormat::dayMinuteFromDateString(q("2024-07-04 08:15:59"), q("yyyy-MM-dd"), days, minute));
    EXPECT_EQ(minute, 495);
    ASSERT_TRUE(DataFormat::dayMinuteFromDateString(q("2024-07-04 23"), q("yyyy-MM-dd"), days, minute));
    EXPECT_EQ(minute, 23 * 60);
    ASSERT_TRUE(DataFormat::dayMinuteFromDateString(q("01/02/1960"), q("MM/dd/yyyy"), days, minute));
    EXPECT_EQ(days, -3652);
    EXPECT_EQ(minute, 0);
}

TEST_P(DatesInZone, UnreadableDatesLeaveTheOutputs)
{
    double days = 42;
    int minute = 7;
    EXPECT_FALSE(DataFormat::daysFromDateString(q("2024-13-45"), q("yyyy-MM-dd"), days));
    EXPECT_FALSE(DataFormat::dayMinuteFromDateString(q("soon"), q("yyyy-MM-dd"), days, minute));
    EXPECT_EQ(days, 42);
    EXPECT_EQ(minute, 7);
}

TEST_P(DatesInZone, SecondsSinceTheEpoch)
{
    EXPECT_EQ(DataFormat::secsToDateString(0, q(kPicture)),
        q(pick({ "1970-01-01 00:00:00", "1970-01-01 08:00:00", "1969-12-31 19:00:00" })));
    // Beyond the signed 32-bit range.
    EXPECT_EQ(DataFormat::secsToDateString(4000000000u, q(kPicture)),
        q(pick({ "2096-10-02 07:06:40", "2096-10-02 15:06:40", "2096-10-02 03:06:40" })));
    EXPECT_EQ(DataFormat::dateTimeToDouble(QDateTime(QDate(2040, 6, 1), QTime(0, 0), Qt::UTC)), 25719);
    EXPECT_TRUE(std::isnan(DataFormat::dateTimeToDouble(QDateTime())));
}

std::string zoneName(const ::testing::TestParamInfo<Zone>& info)
{
    static const char* const names[] = { "UTC", "Shanghai", "NewYork" };
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(DataFormatDates, DatesInZone, ::testing::Values(Utc, Shanghai, NewYork), zoneName);

// --- durations ---------------------------------------------------------------------

TEST(DataFormatDurations, ToText)
{
    const struct
    {
        double days;
        const char* picture;
        const char* text;
    } cases[] = {
        { 2.25, "[d]\"d \"[h]\"h\"", "2d 6h" },
        { 2.25, "[hh]", "54.0" },
        { 10, "[w] [d]", "1 3" },
        { 2.25, "[d]/[d]", "2/2" },
        { 2.25, "[h]", "54" },
        { 14, "[ww]", "2.0" },
        { 1.5, "[dd]", "1.5" },
        { 0.5, "[mm] min", "720 min" },
        { 0.25, "[h]:[mm]", "6:0" },
        { 0.5, "[ss]", "43200" },
        { 3, "no codes", "no codes" },
        { 3, "[x] left", " left" },
        { 1, "[d] [h] [mm]", "1 0 [mm]" },
        { -1.5, "[d] [h]", "-1 -12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFormat::durationToString(c.days, q(c.picture)), q(c.text)) << c.picture;
    EXPECT_EQ(DataFormat::durationToString(std::nan(""), q("[d]")), QString());
}

TEST(DataFormatDurations, FromText)
{
    const struct
    {
        const char* text;
        const char* picture;
        double days;
    } cases[] = {
        { "2d 6h", "[d]\"d \"[h]\"h\"", 2.25 },
        { "36", "[hh]\"h\"", 1.5 },
        { "30", "[h]", 1.25 },
        { "90", "[mm]", 0.0625 },
        { "3", "[ww]", 21 },
        { "1.5", "[dd]", 1.5 },
        { "1 3", "[w] [d]", 10 },
        { "2.7", "[d]", 2 },
        { "45", "[ss]", 45.0 / 86400 },
        { "1 30", "[mm] [ss]", 90.0 / 86400 },
        { "nothing", "[d]", 0 },
        { "5", "no codes", 0 },
        { "1 2", "[d] [dd]", 1 },
        { "99999999999999999999", "[d]", 1e20 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DataFormat::durationFromString(q(c.text), q(c.picture)), c.days)
            << c.text << " " << c.picture;
}

TEST(DataFormatDurations, SplitAndJoin)
{
    int days = -1;
    int hours = -1;
    int minutes = -1;
    int seconds = -1;
    DataFormat::durationToTime(1.5, days, hours, minutes, seconds);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(hours, 12);
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(seconds, 0);
    DataFormat::durationToTime(DataFormat::timeToDuration(2, 3, 4, 5) + 1e-9, days, hours, minutes, seconds);
    EXPECT_EQ(days, 2);
    EXPECT_EQ(hours, 3);
    EXPECT_EQ(minutes, 4);
    EXPECT_EQ(seconds, 5);
    DataFormat::durationToTime(1e300, days, hours, minutes, seconds);
    EXPECT_EQ(days, 0);
    EXPECT_DOUBLE_EQ(DataFormat::timeToDuration(1, 12, 0, 0), 1.5);
    EXPECT_EQ(DataFormat::numberToString(2.25, q("[d]\"d \"[h]\"h\""), DataFormat::dtDuration), q("2d 6h"));
    EXPECT_DOUBLE_EQ(
        DataFormat::numberFromString(q(" 2d   6h "), q("[d]\"d \"[h]\"h\""), DataFormat::dtDuration), 2.25);
}
