// The task record: emptiness, progress levels, display texts and both XML
// forms.
#include "dataformat.h"
#include "lmdocument.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"
#include "lmtaskinfo.h"
#include "marktesting.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

LMTaskInfo fullTask()
{
    LMTaskInfo task;
    task.m_resources = QStringLiteral("Ann; Bob");
    task.m_priority = 3;
    task.m_progress = 4;
    task.m_percent = 0.375;
    task.m_dateStart = 1709510400;
    task.m_dateFinish = 1709683200;
    task.m_duration = 172800;
    task.m_durationUnit = 5;
    task.m_milestone = true;
    task.m_isTaskCreated = true;
    task.m_isToggler = true;
    task.m_dependIDList = { 12, 0, 40 };
    return task;
}

void expectSameRecord(const LMTaskInfo& a, const LMTaskInfo& b)
{
    EXPECT_EQ(a.m_resources, b.m_resources);
    EXPECT_EQ(a.m_priority, b.m_priority);
    EXPECT_EQ(a.m_progress, b.m_progress);
    EXPECT_DOUBLE_EQ(a.m_percent, b.m_percent);
    EXPECT_EQ(a.m_dateStart, b.m_dateStart);
    EXPECT_EQ(a.m_dateFinish, b.m_dateFinish);
    EXPECT_EQ(a.m_duration, b.m_duration);
    EXPECT_EQ(a.m_durationUnit, b.m_durationUnit);
    EXPECT_EQ(a.m_milestone, b.m_milestone);
    EXPECT_EQ(a.m_isTaskCreated, b.m_isTaskCreated);
    EXPECT_EQ(a.m_isToggler, b.m_isToggler);
    EXPECT_EQ(a.m_dependIDList, b.m_dependIDList);
}

QByteArray streamed(const LMTaskInfo& task)
{
    QByteArray bytes;
    XmlStreamWriter writer(&bytes);
    writer.writeStartElement(QStringLiteral("Topic"));
    task.saveTo(writer, 0);
    writer.writeEndElement();
    return bytes;
}

LMTaskInfo readStreamed(const QByteArray& bytes)
{
    LMTaskInfo task;
    QXmlStreamReader reader(bytes);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("TaskInfo")) {
            task.clear();
            task.parse(reader, 0);
            break;
        }
    }
    return task;
}

QDomElement domParent(QDomDocument& document)
{
    QDomElement parent = document.createElement(QStringLiteral("Topic"));
    document.appendChild(parent);
    return parent;
}

TEST(TaskInfo, RoundTripsInBothXmlForms)
{
    const LMTaskInfo task = fullTask();
    expectSameRecord(readStreamed(streamed(task)), task);

    QDomDocument document;
    QDomElement parent = domParent(document);
    task.saveTo(parent, 0);
    LMTaskInfo read;
    read.clear();
    read.parse(parent.firstChildElement(QStringLiteral("TaskInfo")), 0);
    expectSameRecord(read, task);

    // A duration above the signed range (68 years) survives too.
    LMTaskInfo longTask = task;
    longTask.m_duration = 3000000000u;
    EXPECT_EQ(readStreamed(streamed(longTask)).m_duration, 3000000000u);
}

TEST(TaskInfo, StreamedFormWritesItsAttributesInOrder)
{
    LMTaskInfo task;
    task.m_isTaskCreated = true;
    task.m_percent = 0.125;
    const QByteArray xml = streamed(task);
    EXPECT_TRUE(
        xml.contains("<TaskInfo Priority=\"0\" Progress=\"0\" Percent=\"0.125\" StartDate=\"0\" "
                     "FinishDate=\"0\" Days=\"0\" DurationUnits=\"4\" Milestone=\"0\" TaskCreated=\"1\" "
                     "Toggler=\"0\" DependID=\"\"/>"))
        << xml.constData();
}

TEST(TaskInfo, DatesOrPercentAloneAreNoTask)
{
    LMTaskInfo task;
    task.m_dateStart = 100;
    task.m_dateFinish = 200;
    task.m_percent = 0.5;
    EXPECT_TRUE(task.isEmpty());
    EXPECT_FALSE(streamed(task).contains("TaskInfo"));
    QDomDocument document;
    QDomElement parent = domParent(document);
    task.saveTo(parent, 0);
    EXPECT_TRUE(parent.firstChildElement().isNull());
}

TEST(TaskInfo, DependencyListsReadTheSameInBothForms)
{
    const QByteArray xml = "<Topic><TaskInfo TaskCreated=\"1\" DependID=\"12;;40\"/></Topic>";
    EXPECT_EQ(readStreamed(xml).m_dependIDList, (QList<unsigned int> { 12, 0, 40 }));
    QDomDocument document;
    document.setContent(xml);
    LMTaskInfo read;
    read.parse(document.documentElement().firstChildElement(), 0);
    EXPECT_EQ(read.m_dependIDList, (QList<unsigned int> { 12, 0, 40 }));

    LMTaskInfo none;
    none.m_isTaskCreated = true;
    EXPECT_TRUE(readStreamed(streamed(none)).m_dependIDList.isEmpty());
}

TEST(TaskInfo, EmptyAttributesDifferBetweenTheForms)
{
    const QByteArray xml = "<Topic><TaskInfo Priority=\"\" Resource=\"\"/></Topic>";
    QDomDocument document;
    document.setContent(xml);
    LMTaskInfo dom;
    dom.m_priority = 5;
    dom.m_resources = QStringLiteral("kept");
    dom.parse(document.documentElement().firstChildElement(), 0);
    EXPECT_EQ(dom.m_priority, 5);
    EXPECT_EQ(dom.m_resources, QStringLiteral("kept"));

    LMTaskInfo stream;
    stream.m_priority = 5;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    reader.readNextStartElement();
    EXPECT_TRUE(stream.parse(reader, 0));
    EXPECT_EQ(stream.m_priority, 0);
}

TEST(TaskInfo, CopiesStartWithoutParentPercentAndWidth)
{
    LMTaskInfo task = fullTask();
    task.m_parentPercent = 0.4;
    task.m_dateStrWidth = 77;
    const LMTaskInfo copy(task);
    EXPECT_EQ(copy.m_parentPercent, 0.0);
    EXPECT_EQ(copy.m_dateStrWidth, 0);
    LMTaskInfo assigned;
    assigned.m_parentPercent = 0.9;
    assigned.m_dateStrWidth = 5;
    assigned = task;
    EXPECT_EQ(assigned.m_parentPercent, 0.9);
    EXPECT_EQ(assigned.m_dateStrWidth, 5);
    expectSameRecord(assigned, task);

    task.clear();
    EXPECT_TRUE(task.isEmpty());
    EXPECT_EQ(task.m_durationUnit, 4u);
    EXPECT_EQ(task.m_parentPercent, 0.4) << "clear leaves the transient values";
}

TEST(TaskInfo, OverdueNeedsBothDates)
{
    LMTaskInfo task;
    task.m_dateStart = 1000;
    EXPECT_FALSE(task.isOverdue());
    task.m_dateFinish = 2000;
    EXPECT_TRUE(task.isOverdue());
}

TEST(TaskInfo, ProgressLevelsAndPercentages)
{
    struct Case
    {
        int index;
        double percent;
    };
    for (const Case c :
        { Case { 0, 0.0 }, Case { 1, 0.125 }, Case { 8, 1.0 }, Case { 9, 0.0 }, Case { -1, 0.0 } })
        EXPECT_DOUBLE_EQ(LMTaskInfo::percentOfIndex(c.index), c.percent) << c.index;
    EXPECT_DOUBLE_EQ(LMTaskInfo::percentOfIndex(QStringLiteral("37.5%")), 0.375);
    EXPECT_DOUBLE_EQ(LMTaskInfo::percentOfIndex(QStringLiteral("finished")), 1.0);
    EXPECT_DOUBLE_EQ(LMTaskInfo::percentOfIndex(QStringLiteral("Finished")), 0.0);
    EXPECT_FALSE(LMTaskInfo::isPercentOfIndex(0.3));
    EXPECT_TRUE(LMTaskInfo::isPercentOfIndex(0.375));
}

// The rounding takes the catalogue's progress group (position 1) as its
// scale; the zones make sure nothing in it depends on local time.
class ProgressRounding : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ProgressRounding, RoundsToTheNearestLevelButNeverToDone)
{
    marktest::ScopedTimeZone zone(GetParam());
    {
        marktest::CatalogueFixture catalogue;
        struct Case
        {
            double percent;
            int index;
        };
        const Case cases[] = { { 0.0625, 1 }, { 0.06, 0 }, { 0.95, 7 }, { 0.99, 7 }, { 1.0, 8 }, { 0.5, 4 },
            { 1.5, 0 }, { -0.2, 0 } };
        for (const Case& c : cases)
            EXPECT_EQ(LMTaskInfo::progressIndexOfPercent(c.percent), c.index) << c.percent;
    }
    EXPECT_EQ(LMTaskInfo::progressIndexOfPercent(0.5), 0) << "without a progress group";
}

INSTANTIATE_TEST_SUITE_P(Zones, ProgressRounding, ::testing::Values("UTC", "Europe/Berlin"));

class TaskTexts : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        m_zone.reset(new marktest::ScopedTimeZone(GetParam()));
        m_oldUnit = DataFormat::s_dtUnits[4];
        DataFormat::s_dtUnits[4] = QStringLiteral("days");
    }
    void TearDown() override
    {
        DataFormat::s_dtUnits[4] = m_oldUnit;
        m_zone.reset();
    }

    std::unique_ptr<marktest::ScopedTimeZone> m_zone;
    QString m_oldUnit;
};

TEST_P(TaskTexts, DateStringOfATwoDayTask)
{
    LMDocument document;
    LMTaskInfo task;
    task.m_dateStart = marktest::at(2024, 3, 4);
    task.m_dateFinish = marktest::at(2024, 3, 6);
    task.m_durationUnit = 4;
    task.m_duration = 172800;
    EXPECT_EQ(task.dateString(&document, true), QStringLiteral("3/4 - 3/5 : 2.0 days"));
    document.m_showDurationNoDecimal = true;
    EXPECT_EQ(task.dateString(&document, false), QStringLiteral("3/4 - 3/5 : 2.0 days")) << "cached";
    EXPECT_EQ(task.dateString(&document, true), QStringLiteral("3/4 - 3/5 : 2 days"));
    task.m_duration = 216000;
    EXPECT_EQ(task.dateString(&document, true), QStringLiteral("3/4 - 3/5 : 2.5 days"));

    document.m_taskFormatType = 5;
    EXPECT_EQ(task.dateString(&document, true), QStringLiteral("3/4 08:00 - 3/5 16:00 : 2.5 days"));
    EXPECT_TRUE(task.dateString(nullptr, true).isEmpty());
}

TEST_P(TaskTexts, HourTasksShowTheirClockTimes)
{
    const QString oldHours = DataFormat::s_dtUnits[5];
    DataFormat::s_dtUnits[5] = QStringLiteral("hours");
    LMDocument document;
    LMTaskInfo task;
    task.m_dateStart = marktest::at(2024, 3, 4);
    task.m_dateFinish = marktest::at(2024, 3, 4, 12);
    task.m_durationUnit = 5;
    task.m_duration = 14400;
    EXPECT_EQ(task.dateString(&document, true), QStringLiteral("08:00 - 12:00 : 4.0 hours"));
    task.m_dateFinish = marktest::at(2024, 3, 5, 12);
    task.m_duration = 43200;
    EXPECT_EQ(task.dateString(&document, true), QStringLiteral("3/4 - 3/5 : 12.0 hours"));
    DataFormat::s_dtUnits[5] = oldHours;
}

INSTANTIATE_TEST_SUITE_P(Zones, TaskTexts, ::testing::Values("UTC", "Europe/Berlin"));

TEST(TaskInfo, UnitNamesAreBoundedByTheirTable)
{
    const QString old = DataFormat::s_dtUnits[7];
    DataFormat::s_dtUnits[7] = QStringLiteral("spare");
    EXPECT_EQ(LMTaskInfo::unitString(7), QStringLiteral("spare"));
    EXPECT_TRUE(LMTaskInfo::unitString(8).isEmpty());
    EXPECT_TRUE(LMTaskInfo::unitString(4000000000u).isEmpty());
    DataFormat::s_dtUnits[7] = old;

    // A unit read from a file beyond the table gives texts, not a fault.
    LMDocument document;
    LMTaskInfo task;
    task.m_isTaskCreated = true;
    task.m_durationUnit = 123456;
    EXPECT_TRUE(task.dateString(&document, true).endsWith(QStringLiteral(" : 0.0 ")));
    EXPECT_FALSE(task.dateString2(&document, true).isEmpty());
}

} // namespace
