#pragma once

#include "lmobjectmodule_global.h"

#include <QDateTime>
#include <QList>
#include <QString>

class LMDocument;
class LMPage;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// One named range of days off of a document's working calendar; both dates
// are "yyyy-MM-dd" texts and both are included.
struct LMOBJECTMODULE_EXPORT ExceptDate
{
    QString m_name;
    QString m_startDate;
    QString m_endDate;

    bool operator==(const ExceptDate& other) const
    {
        return m_name == other.m_name && m_startDate == other.m_startDate && m_endDate == other.m_endDate;
    }
};

// The exception ranges of a calendar, in the order the user entered them.
// They only take days off; they never make a weekend a working day.
class LMOBJECTMODULE_EXPORT ExceptDates
{
public:
    // Whether the date of `dateTime` lies inside one of the ranges. A range
    // whose end does not parse never matches.
    bool isInExceptDate(const QDateTime& dateTime) const;

    bool isEmpty() const { return m_list.isEmpty(); }
    void clear() { m_list.clear(); }
    bool operator==(const ExceptDates& other) const { return m_list == other.m_list; }

    QList<ExceptDate> m_list;
};

// A topic's task record, and the operations of the document's working
// calendar.
//
// Task times are kept on a working-day scale: a stored time is seconds
// since 1970 read as a local date-time whose time of day is the elapsed
// part of that date's working day stretched over 24 hours (00:00 is the
// start of the working day, the next midnight its end). Working-day
// arithmetic is then plain date arithmetic. Finishes are exclusive.
class LMOBJECTMODULE_EXPORT LMTaskInfo
{
public:
    LMTaskInfo() = default;
    // A copy starts with no completion kept for a parent and no measured
    // width.
    LMTaskInfo(const LMTaskInfo& other);
    // Leaves the parent completion and the measured width as they are.
    LMTaskInfo& operator=(const LMTaskInfo& other);
    void assign(const LMTaskInfo& other) { *this = other; }

    void clear();
    // A record without priority, progress, duration, resources, flags or
    // dependencies is no task; dates or a percentage alone do not count.
    bool isEmpty() const;
    bool isOverdue() const;

    // "start - finish : duration unit", cached until `force`.
    QString dateString(const LMDocument* document, bool force);
    // Resources, dates, duration and progress on four lines.
    QString dateString2(const LMDocument* document, bool force);
    double dateStringWidth(const LMPage* page, bool force);
    double dateStringWidth2(const LMPage* page, bool force);
    // The display name of a duration unit; empty for a code outside the
    // unit table (a file can hold any number there).
    static QString unitString(unsigned int unit);

    static QString showDateTimeToString(const LMDocument* document, unsigned int time, bool isStart);
    // Completion of a progress level: 1 to 8 give eighths, anything else 0.
    static double percentOfIndex(int index);
    static double percentOfIndex(const QString& text);
    static bool isPercentOfIndex(double value);
    // The 0-based position in the catalogue's progress group that a
    // completion rounds to; never the last position below 100 %.
    static int progressIndexOfPercent(double value);

    bool parse(const QDomElement& element, int version);
    bool parse(QXmlStreamReader& reader, int version);
    void saveTo(QDomElement& parent, int version) const;
    void saveTo(XmlStreamWriter& writer, int version) const;

    // The working calendar. Every operation takes the document whose
    // calendar applies and answers a neutral value for a null one.
    static int startOrFinishHour(const LMDocument* document, bool isStart);
    static bool isHaveWorkDay(const LMDocument* document);
    static bool isWorkday(const LMDocument* document, int weekday);
    static bool isWorkday(const LMDocument* document, const QDateTime& dateTime);
    static void onWeekWorkDays(const LMDocument* document, QList<unsigned int>& days, bool working);
    static unsigned int secsHourTransDay(const LMDocument* document, unsigned int clockTime);
    static unsigned int secsDayTransHour(const LMDocument* document, unsigned int scaleTime);
    static QDateTime showDateTime(const LMDocument* document, unsigned int time, bool isStart);
    static QDateTime editTimeTransDayTime(const LMDocument* document, QDateTime edited, bool flag);
    static double getDurationValue(const LMDocument* document, unsigned int seconds, int unit);
    static int totalDayOff(const LMDocument* document, unsigned int from, unsigned int to);
    static double totalWorkDays(
        const LMDocument* document, unsigned int start, unsigned int finish, int unit);
    static unsigned int durationSecs(
        const LMDocument* document, unsigned int start, unsigned int finish, int unit);
    static unsigned int getSecsByDuration(
        const LMDocument* document, unsigned int start, unsigned int currentFinish, double value, int unit);
    static QDateTime dateOnDayOff(
        const LMDocument* document, const QDateTime& dateTime, bool isStart, bool forward);
    static QDateTime removeLastDayOff(const LMDocument* document, const QDateTime& dateTime);
    static QDateTime getDateTime(const QDateTime& dateTime) { return dateTime.addSecs(-1); }

    bool m_milestone = false;
    bool m_isTaskCreated = false;
    bool m_isMouseHover = false;
    bool m_isToggler = false;
    QList<unsigned int> m_dependIDList;
    int m_priority = 0;
    int m_progress = 0;
    double m_percent = 0.0;
    double m_parentPercent = 0.0;
    unsigned int m_dateStart = 0;
    unsigned int m_dateFinish = 0;
    unsigned int m_duration = 0;
    unsigned int m_durationUnit = 4;
    QString m_resources;
    QString m_dateStr;
    QString m_dateStr2;
    int m_dateStrWidth = 0;

    // Set by the program's task editors when the user typed a time.
    static bool s_isSetTime;
};
