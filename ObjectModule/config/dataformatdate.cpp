// Dates as days since 1970 and durations as days, to text and back.

#include "dataformat.h"
#include "dataformatdetail.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Beyond this the date-time classes have no year to show.
constexpr double kMaxSeconds = 9.0e15;

// A whole number as text without going through an integer type, so no
// value can overflow; "-0" becomes "0".
QString wholeText(double value)
{
    QString text = QString::number(std::trunc(value), 'f', 0);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// The first two bracketed codes of a duration picture.
void durationCodes(const QString& picture, QString& first, QString& second)
{
    static const QRegularExpression codePattern(QStringLiteral("\\[([A-Za-z]+)\\]"));
    QRegularExpressionMatchIterator it = codePattern.globalMatch(picture);
    first = it.hasNext() ? it.next().captured(1) : QString();
    second = it.hasNext() ? it.next().captured(1) : QString();
}

// Reads the date text by the picture, also with a time of day after the date.
QDateTime parseWithTimeOfDay(const QString& text, const QString& picture)
{
    QDateTime parsed = QDateTime::fromString(text, picture);
    static const char* const suffixes[] = { " hh:mm", " hh:mm:ss", " hh" };
    for (const char* suffix : suffixes) {
        if (parsed.isValid())
            break;
        parsed = QDateTime::fromString(text, picture + QLatin1String(suffix));
    }
    return parsed;
}

// Days counted in the frame the text was written in: the wall-clock date and
// time, as if it were UTC. Counting the local moment in UTC instead moved
// every date east of Greenwich to the day before.
double wallClockDays(const QDateTime& parsed)
{
    const QDateTime asUtc(parsed.date(), parsed.time(), Qt::UTC);
    return double(asUtc.toSecsSinceEpoch()) / kSecondsPerDay;
}

} // namespace

namespace dataformatdetail {

QString dateValueToString(double value, const QString& picture)
{
    if (!std::isfinite(value))
        return QString();
    // A tenth of a second absorbs the error of the day fraction; floor keeps
    // dates before 1970 on their own second.
    const double seconds = std::floor(value * kSecondsPerDay + 0.1);
    if (std::fabs(seconds) > kMaxSeconds)
        return QString();
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(qint64(seconds));
    return moment.isValid() ? moment.toString(picture) : QString();
}

double dateValueFromString(const QString& text, const QString& picture)
{
    const QDateTime parsed = QDateTime::fromString(text, picture);
    if (!parsed.isValid())
        return std::nan("");
    return double(parsed.toSecsSinceEpoch()) / kSecondsPerDay;
}

} // namespace dataformatdetail

bool DataFormat::daysFromDateString(const QString& text, const QString& picture, double& days)
{
    const QDateTime parsed = parseWithTimeOfDay(text, picture);
    if (!parsed.isValid())
        return false;
    days = wallClockDays(parsed);
    return true;
}

bool DataFormat::dayMinuteFromDateString(
    const QString& text, const QString& picture, double& days, int& minute)
{
    const QDateTime parsed = parseWithTimeOfDay(text, picture);
    if (!parsed.isValid())
        return false;
    days = wallClockDays(parsed);
    const double secondsOfDay = parsed.time().msecsSinceStartOfDay() / 1000;
    minute = int(secondsOfDay / 60.0 + 0.01);
    return true;
}

QString DataFormat::secsToDateString(unsigned int seconds, const QString& picture)
{
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(picture);
}

double DataFormat::dateTimeToDouble(QDateTime dateTime)
{
    if (!dateTime.isValid())
        return std::nan("");
    return double(dateTime.toSecsSinceEpoch()) / kSecondsPerDay;
}

double DataFormat::timeToDuration(int days, int hours, int minutes, int seconds)
{
    return days + hours / 24.0 + minutes / 1440.0 + seconds / kSecondsPerDay;
}

void DataFormat::durationToTime(double duration, int& days, int& hours, int& minutes, int& seconds)
{
    if (!std::isfinite(duration) || std::fabs(duration) > 2.0e9) {
        days = hours = minutes = seconds = 0;
        return;
    }
    days = int(std::trunc(duration));
    double rest = (duration - days) * 24.0;
    hours = int(std::trunc(rest));
    rest = (rest - hours) * 60.0;
    minutes = int(std::trunc(rest));
    rest = (rest - minutes) * 60.0;
    seconds = int(std::trunc(rest));
}

QString DataFormat::formatDuration(double& remaining, const QString& code)
{
    if (code == QLatin1String("w")) {
        const double weeks = std::trunc(remaining / 7.0);
        remaining -= 7.0 * weeks;
        return wholeText(weeks);
    }
    if (code == QLatin1String("ww")) {
        const QString text = QString::number(remaining / 7.0, 'f', 1);
        remaining = 0;
        return text;
    }
    if (code == QLatin1String("d")) {
        const double days = std::trunc(remaining);
        remaining -= days;
        return wholeText(days);
    }
    if (code == QLatin1String("dd")) {
        const QString text = QString::number(remaining, 'f', 1);
        remaining = 0;
        return text;
    }
    if (code == QLatin1String("h")) {
        const double hours = std::trunc(remaining * 24.0);
        remaining -= hours / 24.0;
        return wholeText(hours);
    }
    if (code == QLatin1String("hh")) {
        const QString text = QString::number(remaining * 24.0, 'f', 1);
        remaining = 0;
        return text;
    }
    if (code == QLatin1String("mm")) {
        const double minutes = std::trunc(remaining * 1440.0);
        remaining -= minutes / 1440.0;
        return wholeText(minutes);
    }
    if (code == QLatin1String("ss")) {
        const double seconds = std::trunc(remaining * kSecondsPerDay);
        remaining = 0;
        return wholeText(seconds);
    }
    return QString();
}

QString DataFormat::durationToString(double duration, const QString& picture)
{
    if (!std::isfinite(duration))
        return QString();
    QString first;
    QString second;
    durationCodes(picture, first, second);
    double remaining = duration;
    QString result = picture;
    for (const QString& code : { first, second }) {
        if (code.isEmpty())
            continue;
        const QString text = formatDuration(remaining, code);
        result.replace(QLatin1Char('[') + code + QLatin1Char(']'), text);
    }
    return result.remove(QLatin1Char('"'));
}

double DataFormat::durationFromString(const QString& text, const QString& picture)
{
    static const QRegularExpression numberPattern(QStringLiteral("[+-]?\\d+(\\.\\d+)?"));
    QRegularExpressionMatchIterator numbers = numberPattern.globalMatch(text);
    const double first = numbers.hasNext() ? numbers.next().captured(0).toDouble() : 0.0;
    const double second = numbers.hasNext() ? numbers.next().captured(0).toDouble() : 0.0;

    QString firstCode;
    QString secondCode;
    durationCodes(picture, firstCode, secondCode);

    // Whole units are truncated, in doubles so that no text can overflow.
    double days = 0;
    double hours = 0;
    double minutes = 0;
    double seconds = 0;
    if (firstCode == QLatin1String("ww"))
        return first * 7.0;
    if (firstCode == QLatin1String("dd"))
        return first;
    if (firstCode == QLatin1String("hh"))
        return first / 24.0;
    if (firstCode == QLatin1String("w")) {
        days = std::trunc(first * 7.0);
    } else if (firstCode == QLatin1String("d")) {
        days = std::trunc(first);
    } else if (firstCode == QLatin1String("h")) {
        if (first > 24) {
            days = std::trunc(first / 24.0);
            hours = std::trunc(first - 24.0 * days);
        } else {
            hours = std::trunc(first);
        }
    } else if (firstCode == QLatin1String("mm")) {
        minutes = std::trunc(first);
    } else if (firstCode == QLatin1String("ss")) {
        seconds = std::trunc(first);
    }

    if (secondCode == QLatin1String("w"))
        days = std::trunc(days + second * 7.0);
    else if (secondCode == QLatin1String("d"))
        days = std::trunc(days + second);
    else if (secondCode == QLatin1String("h"))
        hours = std::trunc(hours + second);
    else if (secondCode == QLatin1String("mm"))
        minutes = std::trunc(minutes + second);
    else if (secondCode == QLatin1String("ss"))
        seconds = std::trunc(seconds + second);

    return days + hours / 24.0 + minutes / 1440.0 + seconds / kSecondsPerDay;
}
