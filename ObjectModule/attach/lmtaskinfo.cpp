#include "lmtaskinfo.h"

#include "dataformat.h"
#include "lmdocument.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"
#include "lmpage.h"
#include "lmtool.h"
#include "lmversion.h"
#include "unitutil.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDomElement>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>

bool LMTaskInfo::s_isSetTime = false;

namespace {

constexpr qint64 kDaySecs = 86400;
// A stored time spans 136 years; no calendar walk needs more days than
// that, and walks over dates a file names stop there rather than run on.
constexpr int kMaxDayWalk = 50000;

QDateTime localTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

unsigned int storedTime(const QDateTime& dateTime)
{
    const qint64 seconds = dateTime.toSecsSinceEpoch();
    return unsigned(std::clamp<qint64>(seconds, 0, 0xFFFFFFFFLL));
}

QDateTime atHour(const QDate& date, int hour)
{
    if (hour >= 24)
        return QDateTime(date, QTime(23, 59, 59), Qt::LocalTime);
    return QDateTime(date, QTime(std::max(0, hour), 0), Qt::LocalTime);
}

// Working hours per day. A document's loader refuses a working day that does
// not end after it starts; a calendar set up in memory could still hold
// one, and every conversion divides by this.
int hoursPerDay(const LMDocument* document)
{
    const int hours
        = LMTaskInfo::startOrFinishHour(document, false) - LMTaskInfo::startOrFinishHour(document, true);
    return std::max(1, hours);
}

// The whole part of a day count a caller or a file gave, kept to what a
// stored time can reach.
qint64 wholeDays(double value)
{
    if (!std::isfinite(value))
        return 0;
    return qint64(std::clamp(std::trunc(value), double(-kMaxDayWalk), double(kMaxDayWalk)));
}

const char* const kProgressTexts[]
    = { "nostart", "12.5%", "25%", "37.5%", "50%", "62.5%", "75%", "87.5%", "100%" };

QDate exceptDate(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// A document's working days with its exception ranges parsed once, for the
// walks over many dates.
class DayRules
{
public:
    explicit DayRules(const LMDocument* document)
    {
        std::copy(std::begin(document->m_workDays), std::end(document->m_workDays), std::begin(m_workDays));
        for (const ExceptDate& range : document->m_exceptDates.m_list)
            m_ranges.append(qMakePair(exceptDate(range.m_startDate), exceptDate(range.m_endDate)));
    }

    bool isWorkday(const QDate& date) const
    {
        if (!date.isValid() || !m_workDays[date.dayOfWeek() - 1])
            return false;
        for (const auto& range : m_ranges) {
            if (range.first <= date && date <= range.second && range.second.isValid())
                return false;
        }
        return true;
    }

    // The nearest working date from `date` on in the direction of `step`;
    // `date` itself when none lies within a stored time's reach.
    QDate nearestWorkday(const QDate& date, int step) const
    {
        QDate day = date;
        for (int walked = 0; !isWorkday(day); ++walked) {
            if (walked >= kMaxDayWalk)
                return date;
            day = day.addDays(step);
        }
        return day;
    }

private:
    bool m_workDays[7];
    QList<QPair<QDate, QDate>> m_ranges;
};

} // namespace

bool ExceptDates::isInExceptDate(const QDateTime& dateTime) const
{
    const QDate date = dateTime.date();
    for (const ExceptDate& range : m_list) {
        const QDate start = exceptDate(range.m_startDate);
        const QDate end = exceptDate(range.m_endDate);
        if (start <= date && date <= end && end.isValid())
            return true;
    }
    return false;
}

LMTaskInfo::LMTaskInfo(const LMTaskInfo& other)
{
    *this = other;
    m_parentPercent = 0.0;
    m_dateStrWidth = 0;
}

LMTaskInfo& LMTaskInfo::operator=(const LMTaskInfo& other)
{
    if (this == &other)
        return *this;
    m_milestone = other.m_milestone;
    m_isTaskCreated = other.m_isTaskCreated;
    m_isMouseHover = other.m_isMouseHover;
    m_isToggler = other.m_isToggler;
    m_dependIDList = other.m_dependIDList;
    m_priority = other.m_priority;
    m_progress = other.m_progress;
    m_percent = other.m_percent;
    m_dateStart = other.m_dateStart;
    m_dateFinish = other.m_dateFinish;
    m_duration = other.m_duration;
    m_durationUnit = other.m_durationUnit;
    m_resources = other.m_resources;
    m_dateStr = other.m_dateStr;
    m_dateStr2 = other.m_dateStr2;
    return *this;
}

void LMTaskInfo::clear()
{
    m_resources = QStringLiteral("");
    m_priority = 0;
    m_progress = 0;
    m_percent = 0.0;
    m_dateStart = 0;
    m_dateFinish = 0;
    m_duration = 0;
    m_durationUnit = 4;
    m_milestone = false;
    m_isTaskCreated = false;
    m_isToggler = false;
    m_dependIDList.clear();
}

bool LMTaskInfo::isEmpty() const
{
    return m_priority == 0 && m_progress == 0 && m_duration == 0 && m_resources.isEmpty() && !m_milestone
        && !m_isTaskCreated && !m_isToggler && m_dependIDList.isEmpty();
}

bool LMTaskInfo::isOverdue() const
{
    if (m_dateFinish == 0 || m_dateStart == 0)
        return false;
    return localTime(qint64(m_dateFinish) - 1) < QDateTime::currentDateTime();
}

QString LMTaskInfo::unitString(unsigned int unit)
{
    constexpr unsigned int units = sizeof(DataFormat::s_dtUnits) / sizeof(DataFormat::s_dtUnits[0]);
    return unit < units ? DataFormat::s_dtUnits[unit] : QString();
}

QString LMTaskInfo::dateString(const LMDocument* document, bool force)
{
    if (!document)
        return QString();
    if (!m_dateStr.isEmpty() && !force)
        return m_dateStr;
    const QString format = document->getTaskFormatStr();
    QString start;
    QString finish;
    if (!format.isEmpty()) {
        start = showDateTime(document, m_dateStart, true).toString(format);
        finish = showDateTime(document, m_dateFinish, false).toString(format);
    } else if (m_durationUnit < 5) {
        start = localTime(m_dateStart).date().toString(QStringLiteral("M/d"));
        finish = localTime(qint64(m_dateFinish) - 1).date().toString(QStringLiteral("M/d"));
    } else {
        const QDateTime first = showDateTime(document, m_dateStart, true);
        const QDateTime last = showDateTime(document, m_dateFinish, false);
        // A task within one day shows its hours, a longer one its dates.
        const QString shown = first.date() == last.date() ? QStringLiteral("hh:mm") : QStringLiteral("M/d");
        start = first.toString(shown);
        finish = last.toString(shown);
    }
    QString number = QString::number(getDurationValue(document, m_duration, int(m_durationUnit)), 'f', 1);
    if (document->m_showDurationNoDecimal)
        number.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    m_dateStr = start + QStringLiteral(" - ") + finish + QStringLiteral(" : ") + number + QLatin1Char(' ')
        + unitString(m_durationUnit);
    return m_dateStr;
}

QString LMTaskInfo::dateString2(const LMDocument* document, bool force)
{
    if (!document)
        return QString();
    if (!m_dateStr2.isEmpty() && !force)
        return m_dateStr2;
    const auto label = [](int index) {
        return index < LMTool::s_localString.size() ? LMTool::s_localString.at(index) : QString();
    };
    QStringList lines;
    lines << label(10) + m_resources;
    lines << label(11) + localTime(m_dateStart).date().toString(QStringLiteral("M/d")) + QStringLiteral(" - ")
            + localTime(qint64(m_dateFinish) - 1).date().toString(QStringLiteral("M/d"));
    lines << label(12) + QString::number(getDurationValue(document, m_duration, int(m_durationUnit)), 'f', 1)
            + QLatin1Char(' ') + unitString(m_durationUnit);
    lines << label(13) + QString::number(m_percent * 100, 'g', 6) + QStringLiteral(" %");
    m_dateStr2 = lines.join(QLatin1Char('\n'));
    return m_dateStr2;
}

namespace {

QFont taskFont()
{
    QFont font = LMVersion::s_font;
    font.setPixelSize(UnitUtil::s_pixelRatio > 1.0 ? 11 : 8);
    return UnitUtil::pixelFont(font);
}

} // namespace

double LMTaskInfo::dateStringWidth(const LMPage* page, bool force)
{
    if (!page)
        return 0;
    if (!force && m_dateStrWidth != 0)
        return m_dateStrWidth;
    const QString text = dateString(page->document(), force);
    m_dateStrWidth = QFontMetrics(taskFont()).horizontalAdvance(text) + 30;
    return m_dateStrWidth;
}

double LMTaskInfo::dateStringWidth2(const LMPage* page, bool force)
{
    if (!page)
        return 0;
    const QFontMetrics metrics(taskFont());
    int widest = 0;
    for (const QString& line : dateString2(page->document(), force).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest + 12;
}

QString LMTaskInfo::showDateTimeToString(const LMDocument* document, unsigned int time, bool isStart)
{
    if (!document)
        return QString();
    QString format;
    if (DataFormat::s_defDateFmt >= 0 && DataFormat::s_defDateFmt < DataFormat::s_dateFormats.size())
        format = DataFormat::s_dateFormats.at(DataFormat::s_defDateFmt);
    if (document->m_showTimePointInGantt)
        format += QStringLiteral(" hh:mm");
    return showDateTime(document, time, isStart).toString(format);
}

double LMTaskInfo::percentOfIndex(int index)
{
    return index >= 1 && index <= 8 ? index / 8.0 : 0.0;
}

double LMTaskInfo::percentOfIndex(const QString& text)
{
    for (int i = 0; i < 9; ++i) {
        if (text == QLatin1String(kProgressTexts[i]))
            return percentOfIndex(i);
    }
    return text == QLatin1String("finished") ? 1.0 : 0.0;
}

bool LMTaskInfo::isPercentOfIndex(double value)
{
    for (int i = 0; i <= 8; ++i) {
        if (value == percentOfIndex(i))
            return true;
    }
    return false;
}

int LMTaskInfo::progressIndexOfPercent(double value)
{
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupAt(1);
    const int count = group ? group->markCount() : 0;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        const double here = percentOfIndex(i);
        if (here == value) {
            result = i;
        } else if (i + 1 < count) {
            const double next = percentOfIndex(i + 1);
            if (here < value && value < next) {
                if (value >= here + (next - here) * 0.5)
                    result = i + 1 == count - 1 ? i : i + 1;
                else
                    result = i;
            }
        }
    }
    return result;
}

namespace {

void readDependIDs(const QString& text, QList<unsigned int>& ids)
{
    if (text.isEmpty())
        return;
    for (const QString& part : text.split(QLatin1Char(';')))
        ids.append(part.toUInt());
}

// Integers of the record are written unsigned or signed; either form reads
// back into the field's width.
qint64 readInteger(const QString& text)
{
    return text.trimmed().toLongLong();
}

QString dependText(const QList<unsigned int>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (unsigned int id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(';'));
}

} // namespace

bool LMTaskInfo::parse(const QDomElement& element, int)
{
    const auto read = [&element](const char* name, const std::function<void(const QString&)>& apply) {
        const QString text = element.attribute(QLatin1String(name));
        if (!text.isEmpty())
            apply(text);
    };
    read("Resource", [this](const QString& text) { m_resources = text; });
    read("Priority", [this](const QString& text) { m_priority = int(readInteger(text)); });
    read("Progress", [this](const QString& text) { m_progress = int(readInteger(text)); });
    read("Percent", [this](const QString& text) { m_percent = text.toDouble(); });
    read("StartDate", [this](const QString& text) { m_dateStart = text.toUInt(); });
    read("FinishDate", [this](const QString& text) { m_dateFinish = text.toUInt(); });
    read("Days", [this](const QString& text) { m_duration = unsigned(readInteger(text)); });
    read("DurationUnits", [this](const QString& text) { m_durationUnit = unsigned(readInteger(text)); });
    read("Milestone", [this](const QString& text) { m_milestone = readInteger(text) != 0; });
    read("TaskCreated", [this](const QString& text) { m_isTaskCreated = readInteger(text) != 0; });
    read("Toggler", [this](const QString& text) { m_isToggler = readInteger(text) != 0; });
    read("DependID", [this](const QString& text) { readDependIDs(text, m_dependIDList); });
    return true;
}

bool LMTaskInfo::parse(QXmlStreamReader& reader, int)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringRef name = attribute.name();
        const QString text = attribute.value().toString();
        if (name == QLatin1String("Resource"))
            m_resources = text;
        else if (name == QLatin1String("Priority"))
            m_priority = int(readInteger(text));
        else if (name == QLatin1String("Progress"))
            m_progress = int(readInteger(text));
        else if (name == QLatin1String("Percent"))
            m_percent = text.toDouble();
        else if (name == QLatin1String("StartDate"))
            m_dateStart = text.toUInt();
        else if (name == QLatin1String("FinishDate"))
            m_dateFinish = text.toUInt();
        else if (name == QLatin1String("Days"))
            m_duration = unsigned(readInteger(text));
        else if (name == QLatin1String("DurationUnits"))
            m_durationUnit = unsigned(readInteger(text));
        else if (name == QLatin1String("Milestone"))
            m_milestone = readInteger(text) != 0;
        else if (name == QLatin1String("TaskCreated"))
            m_isTaskCreated = readInteger(text) != 0;
        else if (name == QLatin1String("Toggler"))
            m_isToggler = readInteger(text) != 0;
        else if (name == QLatin1String("DependID"))
            readDependIDs(text, m_dependIDList);
    }
    return !attributes.isEmpty();
}

void LMTaskInfo::saveTo(QDomElement& parent, int) const
{
    if (isEmpty() || parent.isNull())
        return;
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("TaskInfo"));
    if (!m_resources.isEmpty())
        element.setAttribute(QStringLiteral("Resource"), XmlSanitizer::clean(m_resources));
    element.setAttribute(QStringLiteral("Priority"), m_priority);
    element.setAttribute(QStringLiteral("Progress"), m_progress);
    element.setAttribute(QStringLiteral("Percent"), m_percent);
    element.setAttribute(QStringLiteral("StartDate"), m_dateStart);
    element.setAttribute(QStringLiteral("FinishDate"), m_dateFinish);
    element.setAttribute(QStringLiteral("Days"), m_duration);
    element.setAttribute(QStringLiteral("DurationUnits"), m_durationUnit);
    element.setAttribute(QStringLiteral("Milestone"), m_milestone ? 1 : 0);
    element.setAttribute(QStringLiteral("TaskCreated"), m_isTaskCreated ? 1 : 0);
    element.setAttribute(QStringLiteral("Toggler"), m_isToggler ? 1 : 0);
    element.setAttribute(QStringLiteral("DependID"), dependText(m_dependIDList));
    parent.appendChild(element);
}

void LMTaskInfo::saveTo(XmlStreamWriter& writer, int) const
{
    if (isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("TaskInfo"));
    if (!m_resources.isEmpty())
        writer.writeAttribute(QStringLiteral("Resource"), m_resources);
    writer.writeAttribute(QStringLiteral("Priority"), m_priority);
    writer.writeAttribute(QStringLiteral("Progress"), m_progress);
    writer.writeAttribute(QStringLiteral("Percent"), m_percent);
    writer.writeAttribute(QStringLiteral("StartDate"), m_dateStart);
    writer.writeAttribute(QStringLiteral("FinishDate"), m_dateFinish);
    writer.writeAttribute(QStringLiteral("Days"), m_duration);
    writer.writeAttribute(QStringLiteral("DurationUnits"), m_durationUnit);
    writer.writeAttribute(QStringLiteral("Milestone"), m_milestone);
    writer.writeAttribute(QStringLiteral("TaskCreated"), m_isTaskCreated);
    writer.writeAttribute(QStringLiteral("Toggler"), m_isToggler);
    writer.writeAttribute(QStringLiteral("DependID"), dependText(m_dependIDList));
    writer.writeEndElement();
}

// The working calendar.

int LMTaskInfo::startOrFinishHour(const LMDocument* document, bool isStart)
{
    if (!document)
        return 0;
    if (isStart)
        return int(document->m_startTime / 3600);
    const unsigned int finish = document->m_finishTime;
    return int(finish / 3600 + ((finish / 60) % 60 != 0 ? 1 : 0));
}

bool LMTaskInfo::isHaveWorkDay(const LMDocument* document)
{
    if (!document)
        return false;
    return std::any_of(
        std::begin(document->m_workDays), std::end(document->m_workDays), [](bool day) { return day; });
}

bool LMTaskInfo::isWorkday(const LMDocument* document, int weekday)
{
    if (!document || weekday < 0 || weekday > 6)
        return false;
    return document->m_workDays[weekday];
}

bool LMTaskInfo::isWorkday(const LMDocument* document, const QDateTime& dateTime)
{
    if (!document || !dateTime.isValid())
        return false;
    if (!isWorkday(document, dateTime.date().dayOfWeek() - 1))
        return false;
    return !document->m_exceptDates.isInExceptDate(dateTime);
}

void LMTaskInfo::onWeekWorkDays(const LMDocument* document, QList<unsigned int>& days, bool working)
{
    if (!document)
        return;
    for (unsigned int i = 0; i < 7; ++i) {
        if (document->m_workDays[i] == working)
            days.append(i);
    }
}

unsigned int LMTaskInfo::secsHourTransDay(const LMDocument* document, unsigned int clockTime)
{
    if (!document)
        return 0;
    const QDateTime time = localTime(clockTime);
    const QDateTime dayStart = atHour(time.date(), startOrFinishHour(document, true));
    const QDateTime dayEnd = atHour(time.date(), startOrFinishHour(document, false));
    const qint64 elapsed = dayStart.secsTo(time);
    qint64 length = dayStart.secsTo(dayEnd);
    if (length <= 0)
        length = qint64(hoursPerDay(document)) * 3600;
    const qint64 midnight = QDateTime(time.date(), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
    const double scaled = double(elapsed) / double(length) * double(kDaySecs);
    return storedTime(localTime(midnight + qint64(std::trunc(scaled))));
}

unsigned int LMTaskInfo::secsDayTransHour(const LMDocument* document, unsigned int scaleTime)
{
    if (!document)
        return 0;
    const QDateTime time = localTime(scaleTime);
    const qint64 elapsed = QDateTime(time.date(), QTime(0, 0), Qt::LocalTime).secsTo(time);
    const qint64 start = atHour(time.date(), startOrFinishHour(document, true)).toSecsSinceEpoch();
    const double hours = double(hoursPerDay(document));
    const qint64 clock = start + qint64(std::trunc(hours * 3600.0 * (double(elapsed) / double(kDaySecs))));
    // Round to a whole minute; seconds from 40 on round up.
    const int seconds = localTime(clock).time().second();
    const qint64 rounded = seconds < 40 ? clock - seconds : clock - seconds + 60;
    return unsigned(std::clamp<qint64>(rounded, 0, 0xFFFFFFFFLL));
}

QDateTime LMTaskInfo::showDateTime(const LMDocument* document, unsigned int time, bool isStart)
{
    if (!document)
        return QDateTime();
    if (isStart)
        return localTime(secsDayTransHour(document, time));
    const unsigned int last = time == 0 ? 0 : time - 1;
    const QDate date = localTime(last).date();
    const QTime clock = localTime(secsDayTransHour(document, last)).time();
    QTime shown(clock.hour(), clock.minute());
    if (shown == QTime(0, 0))
        shown = QTime(23, 59);
    return QDateTime(date, shown, Qt::LocalTime);
}

QDateTime LMTaskInfo::editTimeTransDayTime(const LMDocument* document, QDateTime edited, bool flag)
{
    if (!document || !edited.isValid())
        return edited;
    const int hour = edited.time().hour();
    if (hour < startOrFinishHour(document, true)) {
        edited.setTime(QTime(0, 0));
        return edited;
    }
    if (hour > startOrFinishHour(document, false)) {
        edited.setTime(QTime(0, 0));
        return flag ? edited.addDays(1) : edited;
    }
    const QDateTime scaled = localTime(secsHourTransDay(document, storedTime(edited)));
    return flag ? scaled : scaled.addDays(-1);
}

double LMTaskInfo::getDurationValue(const LMDocument* document, unsigned int seconds, int unit)
{
    if (!document)
        return 0.0;
    double divisor = 0.0;
    switch (unit) {
    case 0:
        divisor = 31536000.0;
        break;
    case 1:
        divisor = 7776000.0;
        break;
    case 2:
        divisor = 2592000.0;
        break;
    case 3: {
        QList<unsigned int> days;
        onWeekWorkDays(document, days, true);
        divisor = days.isEmpty() ? 604800.0 : days.size() * double(kDaySecs);
        break;
    }
    case 4:
        divisor = double(kDaySecs);
        break;
    case 5:
        divisor = 3600.0;
        break;
    case 6:
        divisor = 60.0;
        break;
    default:
        return 0.0;
    }
    return double(seconds) / divisor;
}

int LMTaskInfo::totalDayOff(const LMDocument* document, unsigned int from, unsigned int to)
{
    if (!document || to < from || !isHaveWorkDay(document))
        return 0;
    const DayRules rules(document);
    QDate day = localTime(from).date();
    const QDate last = localTime(to).date();
    int off = 0;
    for (int step = 0; day <= last && step <= kMaxDayWalk; ++step) {
        if (!rules.isWorkday(day))
            ++off;
        day = day.addDays(1);
    }
    return off;
}

double LMTaskInfo::totalWorkDays(
    const LMDocument* document, unsigned int start, unsigned int finish, int unit)
{
    if (!document)
        return 0.0;
    double span = 0.0;
    double perDay = double(kDaySecs);
    unsigned int from = start;
    unsigned int to = finish;
    if (unit >= 5) {
        const int hours = hoursPerDay(document);
        const QDateTime first = localTime(secsDayTransHour(document, start));
        const QDateTime last = localTime(secsDayTransHour(document, finish));
        perDay = double(hours) * 3600.0;
        const qint64 days = first.date().daysTo(last.date());
        if (days <= 0) {
            span = double(first.secsTo(last));
        } else {
            const int finishHour = startOrFinishHour(document, false);
            const QDateTime firstEnd = finishHour >= 24
                ? QDateTime(first.date(), QTime(23, 59), Qt::LocalTime)
                : atHour(first.date(), finishHour);
            span = double(first.secsTo(firstEnd)) + double(days - 1) * perDay
                + double(atHour(last.date(), startOrFinishHour(document, true)).secsTo(last));
        }
        from = secsHourTransDay(document, storedTime(first));
        to = secsHourTransDay(document, storedTime(last));
    } else {
        span = double(qint64(finish) - qint64(start));
    }
    const int off = totalDayOff(document, from, to == 0 ? 0 : to - 1);
    const double result = span / perDay - off;
    return result > 0 ? result : 0.0;
}

unsigned int LMTaskInfo::durationSecs(
    const LMDocument* document, unsigned int start, unsigned int finish, int unit)
{
    if (!document)
        return 0;
    // A finish before the start has no duration rather than one that wraps
    // round to 136 years.
    const qint64 span = std::max<qint64>(0, qint64(finish) - qint64(start));
    if (!isHaveWorkDay(document))
        return unsigned(span);
    const int off = totalDayOff(document, start, finish == 0 ? 0 : finish - 1);
    qint64 result = span;
    if (unit == 3 || unit == 4) {
        result = span - qint64(off) * kDaySecs;
    } else if (unit >= 5) {
        const double worked = totalWorkDays(document, start, finish, unit);
        result = qint64(std::trunc(worked * hoursPerDay(document) * 3600.0));
    }
    return unsigned(std::clamp<qint64>(result, 0, 0xFFFFFFFFLL));
}

unsigned int LMTaskInfo::getSecsByDuration(
    const LMDocument* document, unsigned int start, unsigned int currentFinish, double value, int unit)
{
    if (!document || value == 0.0 || !std::isfinite(value))
        return start;
    QDateTime end = localTime(start);
    const QDateTime origin = end;
    double fraction = 0.0;
    qint64 wholeDaysOfHours = 0;
    switch (unit) {
    case 0:
        end = end.addDays(wholeDays(value * 365));
        break;
    case 1:
        end = end.addDays(wholeDays(value * 90));
        break;
    case 2:
        end = end.addDays(wholeDays(value * 30));
        break;
    case 3: {
        const double weeks = value * 7;
        end = end.addDays(wholeDays(weeks));
        fraction = weeks - std::trunc(weeks);
        break;
    }
    case 4:
        end = end.addDays(wholeDays(value));
        fraction = value - std::trunc(value);
        break;
    case 5:
    case 6: {
        const double perDay = unit == 5 ? hoursPerDay(document) : hoursPerDay(document) * 60.0;
        wholeDaysOfHours = wholeDays(value / perDay);
        if (wholeDaysOfHours > 0)
            end = end.addDays(wholeDaysOfHours);
        const double whole = std::clamp(std::trunc(value), -1e15, 1e15);
        const double rest = std::fmod(whole, perDay);
        fraction = (rest + (value - std::trunc(value))) / perDay;
        break;
    }
    default:
        break;
    }
    if (fraction != 0.0)
        end = end.addSecs(qint64(std::floor(fraction * double(kDaySecs) + 0.5)));
    if (unit <= 3) {
        end = removeLastDayOff(document, end);
        return unsigned(std::clamp<qint64>(end.toSecsSinceEpoch() + 1, 0, 0xFFFFFFFFLL));
    }
    // Count the dates the duration covers, then move the end until exactly
    // that many working dates lie between start and end.
    const qint64 wanted = origin.date().daysTo(end.date()) + (end.time() != QTime(0, 0) ? 1 : 0);
    end = dateOnDayOff(document, end, false, currentFinish < storedTime(end));
    int off = totalDayOff(document, storedTime(origin), storedTime(end));
    qint64 covered = origin.date().daysTo(end.date());
    // A calendar whose exceptions flip a correction back and forth must not
    // loop for ever; the correction otherwise settles within a few rounds
    // (each round adds the days off the last one met).
    for (int round = 0; round < 64; ++round) {
        const qint64 diff = wanted - (covered - off + 1);
        if (diff == 0)
            break;
        end = end.addDays(std::clamp<qint64>(diff, -kMaxDayWalk, kMaxDayWalk));
        off = totalDayOff(document, storedTime(origin), storedTime(end));
        covered = origin.date().daysTo(end.date());
        if (wholeDaysOfHours > 17144)
            break;
    }
    return unsigned(std::clamp<qint64>(end.toSecsSinceEpoch() + 1, 0, 0xFFFFFFFFLL));
}

QDateTime LMTaskInfo::dateOnDayOff(
    const LMDocument* document, const QDateTime& dateTime, bool isStart, bool forward)
{
    if (!document)
        return dateTime;
    const QDateTime day = isStart ? dateTime : dateTime.addSecs(-1);
    if (!isHaveWorkDay(document))
        return day;
    // Exception ranges can cover every day a stored time reaches; the walk
    // then stays where it started.
    const QDate workday = DayRules(document).nearestWorkday(day.date(), forward ? 1 : -1);
    return day.addDays(day.date().daysTo(workday));
}

QDateTime LMTaskInfo::removeLastDayOff(const LMDocument* document, const QDateTime& dateTime)
{
    if (!document)
        return dateTime;
    qint64 last = dateTime.toSecsSinceEpoch() - 1;
    if (isHaveWorkDay(document)) {
        const QDate date = localTime(last).date();
        const QDate workday = DayRules(document).nearestWorkday(date, -1);
        // The last second of the last working date.
        if (workday != date)
            last = QDateTime(workday.addDays(1), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch() - 1;
    }
    return localTime(last);
}
