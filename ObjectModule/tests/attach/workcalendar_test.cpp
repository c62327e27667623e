// The working-day calendar of task times, under UTC and under zones with
// daylight saving time.
#include "lmdocument.h"
#include "lmtaskinfo.h"
#include "marktesting.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using marktest::at;
using marktest::local;

namespace {

// 4 to 10 March 2024: Monday to Sunday. No zone below changes its clocks in
// that week; Europe/Berlin does so on 31 March, America/New_York on 10 March
// at 02:00 (after the Sunday midnight the examples use).
class WorkCalendar : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { m_zone.reset(new marktest::ScopedTimeZone(GetParam())); }
    void TearDown() override { m_zone.reset(); }

    LMDocument m_document;
    std::unique_ptr<marktest::ScopedTimeZone> m_zone;
};

TEST_P(WorkCalendar, ClockAndWorkingDayScaleConvert)
{
    const LMDocument* d = &m_document;
    EXPECT_EQ(LMTaskInfo::secsHourTransDay(d, at(2024, 3, 4, 12)), at(2024, 3, 4, 12));
    EXPECT_EQ(LMTaskInfo::secsHourTransDay(d, at(2024, 3, 4, 16)), at(2024, 3, 5));
    EXPECT_EQ(LMTaskInfo::secsHourTransDay(d, at(2024, 3, 4, 10)), at(2024, 3, 4, 6));
    EXPECT_EQ(LMTaskInfo::secsDayTransHour(d, at(2024, 3, 4, 6)), at(2024, 3, 4, 10));
    // 15:59:59 rounds up: seconds from 40 on go to the next minute.
    EXPECT_EQ(LMTaskInfo::secsDayTransHour(d, at(2024, 3, 5) - 1), at(2024, 3, 4, 16));
    EXPECT_EQ(LMTaskInfo::showDateTime(d, at(2024, 3, 9), false), local(2024, 3, 8, 16));
    EXPECT_EQ(LMTaskInfo::showDateTime(d, at(2024, 3, 4), true), local(2024, 3, 4, 8));
}

TEST_P(WorkCalendar, DaysOffAndDurations)
{
    const LMDocument* d = &m_document;
    EXPECT_EQ(LMTaskInfo::totalDayOff(d, at(2024, 3, 8), at(2024, 3, 11)), 2);
    EXPECT_EQ(LMTaskInfo::totalDayOff(d, at(2024, 3, 11), at(2024, 3, 8)), 0);

    const unsigned int monday = at(2024, 3, 4);
    const unsigned int nextMonday = at(2024, 3, 11);
    if (std::string(GetParam()) != "America/New_York") {
        struct Case
        {
            int unit;
            unsigned int seconds;
            double value;
        };
        const Case cases[] = { { 0, 604800, 604800 / 31536000.0 }, { 1, 604800, 604800 / 7776000.0 },
            { 2, 604800, 604800 / 2592000.0 }, { 3, 432000, 1.0 }, { 4, 432000, 5.0 }, { 5, 144000, 40.0 } };
        for (const Case& c : cases) {
            const unsigned int seconds = LMTaskInfo::durationSecs(d, monday, nextMonday, c.unit);
            EXPECT_EQ(seconds, c.seconds) << "unit " << c.unit;
            EXPECT_DOUBLE_EQ(LMTaskInfo::getDurationValue(d, seconds, c.unit), c.value) << "unit " << c.unit;
        }
    } else {
        // The week loses an hour to the clock change; working days still
        // count as dates.
        EXPECT_EQ(LMTaskInfo::durationSecs(d, monday, nextMonday, 4), 432000u - 3600u);
        EXPECT_EQ(LMTaskInfo::durationSecs(d, monday, nextMonday, 5), 144000u);
    }
    EXPECT_EQ(LMTaskInfo::durationSecs(d, nextMonday, monday, 4), 0u) << "a finish before the start";
}

TEST_P(WorkCalendar, FinishesFromDurations)
{
    const LMDocument* d = &m_document;
    const unsigned int monday = at(2024, 3, 4);
    const unsigned int thursday = at(2024, 3, 7);
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, monday, monday, 5, 4), at(2024, 3, 9));
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, thursday, thursday, 3, 4), at(2024, 3, 12));
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, thursday, at(2024, 3, 20), 3, 4), at(2024, 3, 12));
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, monday, monday, 4, 5), at(2024, 3, 4, 12));
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, monday, monday, 10, 5), at(2024, 3, 5, 6));
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, monday, monday, 1, 3), at(2024, 3, 9));
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, monday, monday, 0.0, 4), monday);
}

TEST_P(WorkCalendar, ExceptionRangesTakeDaysOff)
{
    m_document.m_exceptDates.m_list.append(
        { QStringLiteral("holiday"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05") });
    const LMDocument* d = &m_document;
    EXPECT_EQ(LMTaskInfo::totalDayOff(d, at(2024, 3, 4), at(2024, 3, 6)), 1);
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, at(2024, 3, 4), at(2024, 3, 4), 2, 4), at(2024, 3, 7));
    EXPECT_FALSE(LMTaskInfo::isWorkday(d, local(2024, 3, 5, 9)));
    // A range whose end does not parse never matches.
    m_document.m_exceptDates.m_list[0].m_endDate = QStringLiteral("5 March");
    EXPECT_TRUE(LMTaskInfo::isWorkday(d, local(2024, 3, 5, 9)));
}

TEST_P(WorkCalendar, EditedClockTimesClampToTheWorkingDay)
{
    const LMDocument* d = &m_document;
    for (bool flag : { true, false })
        EXPECT_EQ(LMTaskInfo::editTimeTransDayTime(d, local(2024, 3, 4, 7, 30), flag), local(2024, 3, 4));
    EXPECT_EQ(LMTaskInfo::editTimeTransDayTime(d, local(2024, 3, 4, 18, 10), true), local(2024, 3, 5));
    EXPECT_EQ(LMTaskInfo::editTimeTransDayTime(d, local(2024, 3, 4, 18, 10), false), local(2024, 3, 4));
}

TEST_P(WorkCalendar, DatesAcrossAClockChangeStayOnTheirDay)
{
    // Thursday 28 March 2024 plus three working days crosses the last Sunday
    // of March and ends at Tuesday's start of day.
    const LMDocument* d = &m_document;
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(d, at(2024, 3, 28), at(2024, 3, 28), 3, 4), at(2024, 4, 2));
    EXPECT_EQ(LMTaskInfo::totalDayOff(d, at(2024, 3, 29), at(2024, 4, 1)), 2);
    EXPECT_EQ(LMTaskInfo::showDateTime(d, at(2024, 4, 2), false), local(2024, 4, 1, 16));
}

INSTANTIATE_TEST_SUITE_P(Zones, WorkCalendar, ::testing::Values("UTC", "Europe/Berlin", "America/New_York"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        QString name = QString::fromLatin1(info.param);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        return name.toStdString();
    });

TEST(WorkCalendarNeutral, NullDocumentGivesNeutralValues)
{
    const QDateTime when = local(2024, 3, 4, 9);
    EXPECT_EQ(LMTaskInfo::startOrFinishHour(nullptr, true), 0);
    EXPECT_FALSE(LMTaskInfo::isHaveWorkDay(nullptr));
    EXPECT_FALSE(LMTaskInfo::isWorkday(nullptr, when));
    EXPECT_EQ(LMTaskInfo::secsHourTransDay(nullptr, 5), 0u);
    EXPECT_FALSE(LMTaskInfo::showDateTime(nullptr, 5, true).isValid());
    EXPECT_EQ(LMTaskInfo::editTimeTransDayTime(nullptr, when, true), when);
    EXPECT_EQ(LMTaskInfo::getSecsByDuration(nullptr, 7, 9, 2.0, 4), 7u);
    EXPECT_EQ(LMTaskInfo::dateOnDayOff(nullptr, when, false, true), when);
}

TEST(WorkCalendarNeutral, CalendarWithoutWorkingDays)
{
    LMDocument document;
    std::fill(std::begin(document.m_workDays), std::end(document.m_workDays), false);
    EXPECT_EQ(LMTaskInfo::totalDayOff(&document, at(2024, 3, 4), at(2024, 3, 11)), 0);
    EXPECT_EQ(LMTaskInfo::durationSecs(&document, at(2024, 3, 4), at(2024, 3, 6), 4), 172800u);
    EXPECT_DOUBLE_EQ(LMTaskInfo::getDurationValue(&document, 604800, 3), 1.0);
}

// A working day that does not end after it starts leaves nothing to divide
// by; a document read with one falls back to the default day, and one set
// up in memory still converts without a fault.
TEST(WorkCalendarNeutral, ZeroHourWorkingDayLoadsWithTheDefaultDay)
{
    struct Case
    {
        const char* start;
        const char* finish;
    };
    const Case cases[] = { { "36000", "36000" }, { "57600", "28800" }, { "90000", "97200" }, { "0", "0" } };
    for (const Case& c : cases) {
        const QByteArray xml = QByteArray("<GanttOption><WorkDay V=\"1;1;1;1;1;0;0\"/><StartTime V=\"")
            + c.start + "\"/><FinishTime V=\"" + c.finish + "\"/><TaskFormatType V=\"3\"/></GanttOption>";
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        LMDocument document;
        document.parseGanttOption(reader);
        EXPECT_EQ(document.m_startTime, LMDocument::kDefaultStartTime) << c.start << " " << c.finish;
        EXPECT_EQ(document.m_finishTime, LMDocument::kDefaultFinishTime);
        EXPECT_EQ(document.m_taskFormatType, 3) << "the rest of the section is still read";
    }

    LMDocument inMemory;
    inMemory.m_startTime = inMemory.m_finishTime = 36000;
    const unsigned int monday = at(2024, 3, 4, 10);
    LMTaskInfo::secsHourTransDay(&inMemory, monday);
    LMTaskInfo::secsDayTransHour(&inMemory, monday);
    LMTaskInfo::totalWorkDays(&inMemory, monday, monday + 86400, 5);
    LMTaskInfo::getSecsByDuration(&inMemory, monday, monday, 10, 6);
    SUCCEED();
}

TEST(WorkCalendarNeutral, GanttOptionRoundTrips)
{
    LMDocument document;
    document.m_workDays[5] = true;
    document.m_startTime = 32400;
    document.m_finishTime = 63000;
    document.m_showDurationNoDecimal = true;
    document.m_taskVisibleType = 2;
    document.m_exceptDates.m_list.append(
        { QStringLiteral("spring"), QStringLiteral("2024-04-01"), QStringLiteral("2024-04-02") });
    QByteArray bytes;
    {
        XmlStreamWriter writer(&bytes);
        document.saveGanttOption(writer);
    }
    QXmlStreamReader reader(bytes);
    reader.readNextStartElement();
    LMDocument read;
    read.parseGanttOption(reader);
    EXPECT_TRUE(read.m_workDays[5]);
    EXPECT_FALSE(read.m_workDays[6]);
    EXPECT_EQ(read.m_startTime, 32400u);
    EXPECT_EQ(read.m_finishTime, 63000u);
    EXPECT_TRUE(read.m_showDurationNoDecimal);
    EXPECT_EQ(read.m_taskVisibleType, 2);
    EXPECT_TRUE(read.m_exceptDates == document.m_exceptDates);
    // 17:30 counts as a working hour up to 18:00.
    EXPECT_EQ(LMTaskInfo::startOrFinishHour(&read, false), 18);
}

TEST(WorkCalendarNeutral, DaysOffEverywhereEndInBoundedTime)
{
    LMDocument document;
    document.m_exceptDates.m_list.append(
        { QStringLiteral("all"), QStringLiteral("1900-01-01"), QStringLiteral("2200-12-31") });
    const unsigned int monday = at(2024, 3, 4);
    LMTaskInfo::getSecsByDuration(&document, monday, monday, 3, 4);
    LMTaskInfo::getSecsByDuration(&document, monday, monday, 1e300, 4);
    LMTaskInfo::getSecsByDuration(&document, monday, monday, -1e300, 5);
    LMTaskInfo::removeLastDayOff(&document, local(2024, 3, 4));
    SUCCEED();
}

} // namespace
