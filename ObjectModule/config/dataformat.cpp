// Pictures, option lists, plain number formatting and the value tests.

#include "dataformat.h"

#include <QRegularExpression>

#include <double-conversion/double-conversion.h>

#include <algorithm>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <locale.h>

std::atomic<bool> DataFormat::s_isLoaded { false };
QStringList DataFormat::s_dateFormats;
int DataFormat::s_defDateFmt = 0;
QStringList DataFormat::s_timeFormats;
int DataFormat::s_defTimeFmt = 0;
QVector<DataFormat::FmtUnit> DataFormat::s_numberUnits;
QVector<DataFormat::FmtUnit> DataFormat::s_currencyUnits;
int DataFormat::s_defCurrencyFmt = 0;
QString DataFormat::s_dtUnits[8];
QVector<QString> DataFormat::s_durUnits;
QString DataFormat::s_strFormts[3];

const QString DataFormat::m_fpInche = QStringLiteral("0 \"ft\" 0.000 \"in\"");
const QString DataFormat::m_fpIncheFrac = QStringLiteral("0 \"ft\" # ##/## \"in\"");
const QString DataFormat::m_fpIncheFracBrev = QStringLiteral("0\"'-\"# ##/##\"in\"");

namespace {

const QRegularExpression& groupMarkPattern()
{
    static const QRegularExpression pattern(QStringLiteral("#+,(#+)"));
    return pattern;
}

const QRegularExpression& decimalZerosPattern()
{
    static const QRegularExpression pattern(QStringLiteral("0+(\\.0*)?"));
    return pattern;
}

// Group size and decimal count of one stretch of a picture; 0 for what it
// does not hold.
void sectionInfo(const QString& section, int& groupSize, int& decimals)
{
    groupSize = 0;
    decimals = 0;
    const QRegularExpressionMatch group = groupMarkPattern().match(section);
    if (group.hasMatch())
        groupSize = group.capturedLength(1);
    const QRegularExpressionMatch zeros = decimalZerosPattern().match(section);
    if (zeros.hasMatch() && zeros.capturedLength(1) > 0)
        decimals = zeros.capturedLength(1) - 1;
}

QStringList optionEntries(const QString& list)
{
    if (list == QLatin1String("LMDATEFORMAT"))
        return DataFormat::s_dateFormats;
    return list.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

QList<QByteArray> optionEntries(const QByteArray& list)
{
    if (list == "LMDATEFORMAT") {
        QList<QByteArray> entries;
        for (const QString& format : DataFormat::s_dateFormats)
            entries << format.toUtf8();
        return entries;
    }
    return list.split(';');
}

template <typename List> auto entryAt(int position, const List& entries) -> typename List::value_type
{
    if (entries.isEmpty())
        return {};
    if (position < 1 || position > entries.size())
        return entries.last();
    return entries.at(position - 1);
}

template <typename List, typename Value> int positionOf(const List& entries, const Value& value)
{
    const int index = entries.indexOf(value);
    return index < 0 ? -1 : index + 1;
}

constexpr int kFixedBufferSize = 256;

const double_conversion::DoubleToStringConverter& fixedConverter()
{
    static const double_conversion::DoubleToStringConverter converter(
        double_conversion::DoubleToStringConverter::NO_FLAGS, "inf", "nan", 'e', -6, 21, 6, 0);
    return converter;
}

// A fixed-notation number ("-1234.500") with "," between groups of its
// integer part, trailing zeros and a bare point cut, and without the sign of
// a zero.
QString groupedAndTrimmed(const char* text, int length, int groupSize)
{
    const bool negative = length > 0 && text[0] == '-';
    const char* digits = text + (negative ? 1 : 0);
    const char* end = text + length;
    const char* point = std::find(digits, end, '.');
    const char* fractionEnd = end;
    if (point != end) {
        while (fractionEnd > point + 1 && fractionEnd[-1] == '0')
            --fractionEnd;
        if (fractionEnd == point + 1)
            fractionEnd = point;
    }
    const bool zero = std::all_of(digits, fractionEnd, [](char c) { return c == '0' || c == '.'; });

    QString result;
    const int integerDigits = int(point - digits);
    const int groups = groupSize > 0 && integerDigits > 0 ? (integerDigits - 1) / groupSize : 0;
    result.resize((negative && !zero ? 1 : 0) + integerDigits + groups + int(fractionEnd - point));
    QChar* out = result.data();
    if (negative && !zero)
        *out++ = QLatin1Char('-');
    for (int i = 0; i < integerDigits; ++i) {
        if (groups > 0 && i > 0 && (integerDigits - i) % groupSize == 0)
            *out++ = QLatin1Char(',');
        *out++ = QLatin1Char(digits[i]);
    }
    for (const char* c = point; c < fractionEnd; ++c)
        *out++ = QLatin1Char(*c);
    return result;
}

const char* const kSixteenths[] = { "1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "7/16", "1/2", "9/16", "5/8",
    "11/16", "3/4", "13/16", "7/8", "15/16" };

} // namespace

// --- table entries and lookups ---------------------------------------------

QString DataFormat::FmtUnit::displayString() const
{
    if (newFlag.isEmpty())
        return local;
    if (!flag.isEmpty())
        return newFlag + QLatin1Char('[') + flag + QStringLiteral("][") + local + QLatin1Char(']');
    return newFlag + QLatin1Char('(') + local + QLatin1Char(')');
}

void DataFormat::formatInfo(const QString& picture, int& groupSize, int& decimals, QString& unit)
{
    sectionInfo(picture, groupSize, decimals);
    static const QRegularExpression unitPattern(QStringLiteral("[\"'\\[](.+?)[\"'\\]]"));
    const QRegularExpressionMatch match = unitPattern.match(picture);
    unit = match.hasMatch() ? match.captured(1) : QString();
}

void DataFormat::formatInfo2(
    const QString& picture, QVector<int>& groupSizes, QVector<int>& decimals, QStringList& units)
{
    static const QRegularExpression unitPattern(QStringLiteral("[\"'](.+?)[\"']"));
    int sectionStart = 0;
    bool anyUnit = false;
    QRegularExpressionMatchIterator it = unitPattern.globalMatch(picture);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        anyUnit = true;
        units << match.captured(1);
        int group = 0;
        int places = 0;
        sectionInfo(picture.mid(sectionStart, match.capturedStart() - sectionStart), group, places);
        groupSizes << group;
        decimals << places;
        sectionStart = match.capturedEnd();
    }
    if (!anyUnit) {
        int group = 0;
        int places = 0;
        sectionInfo(picture, group, places);
        groupSizes << group;
        decimals << places;
    }
}

int DataFormat::numberUnitIndex(const QString& text)
{
    if (text.isEmpty())
        return 0;
    for (int i = 0; i < s_numberUnits.size(); ++i) {
        const FmtUnit& unit = s_numberUnits.at(i);
        if (unit.newFlag == text || unit.local == text)
            return i;
    }
    return -1;
}

int DataFormat::currencyUnitIndex(const QString& text)
{
    if (text.isEmpty())
        return 0;
    for (int i = 0; i < s_currencyUnits.size(); ++i) {
        const FmtUnit& unit = s_currencyUnits.at(i);
        if (unit.newFlag == text || unit.local == text || unit.flag == text)
            return i;
    }
    return -1;
}

int DataFormat::lookUpU(const QString& list, const QString& value)
{
    return positionOf(optionEntries(list), value);
}

QString DataFormat::indexU(int position, const QString& list)
{
    return entryAt(position, optionEntries(list));
}

int DataFormat::lookUp(const QByteArray& list, const QByteArray& value)
{
    return positionOf(optionEntries(list), value);
}

QByteArray DataFormat::index(int position, const QByteArray& list)
{
    return entryAt(position, optionEntries(list));
}

// --- plain numbers -----------------------------------------------------------

QString DataFormat::formatNumber(double value, int groupSize, int decimals, int roundDigits)
{
    if (groupSize == -1)
        return QStringLiteral("%1").arg(value, 0, 'e', decimals);

    double number = value;
    int places = decimals < 0 ? 6 : decimals;
    if (decimals <= 0 && roundDigits >= 2) {
        // Rounded in doubles: whole numbers of any size stay exact up to
        // 2^53, where a 32-bit integer would have wrapped at two billion.
        const double step = std::pow(10.0, std::min(roundDigits, 300) - 1);
        number = std::floor(value / step + 0.5) * step;
        places = 0;
    }
    if (!std::isfinite(number))
        return QString::number(number, 'f', places);

    // Fixed notation rounded as Qt rounds it (the same converter, without
    // the locale machinery around it), then grouped and trimmed in place.
    char fixed[kFixedBufferSize];
    double_conversion::StringBuilder builder(fixed, sizeof fixed);
    QByteArray fallback;
    const char* text = fixed;
    int length = 0;
    if (fixedConverter().ToFixed(number, places, &builder)) {
        length = builder.position();
        builder.Finalize();
    } else {
        fallback = QString::number(number, 'f', places).toLatin1();
        text = fallback.constData();
        length = fallback.size();
    }
    return groupedAndTrimmed(text, length, groupSize);
}

QString DataFormat::formatFraction(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value < 0) {
        // The sixteenth belongs to the magnitude: -2.5 is "-2 1/2", not -2.
        QString text = formatFraction(-value);
        if (text.isEmpty())
            return text;
        return QLatin1Char('-') + (text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text);
    }
    const double whole = std::trunc(value);
    const double remainder = value - whole;
    if (remainder >= 31.0 / 32.0)
        return QString::number(whole + 1, 'f', 0);
    QString text;
    if (whole != 0)
        text = QString::number(whole, 'f', 0);
    if (remainder >= 0.01) {
        int sixteenth = 1;
        while (sixteenth < 15 && remainder >= (2.0 * sixteenth + 1.0) / 32.0)
            ++sixteenth;
        text += QLatin1Char(' ') + QLatin1String(kSixteenths[sixteenth - 1]);
    }
    return text;
}

QByteArray DataFormat::fmlFormat(const QByteArray& picture, double value, QByteArray unit)
{
    int zeros = 0;
    const int point = picture.indexOf('.');
    if (point >= 0) {
        for (int i = point + 1; i < picture.size() && picture.at(i) == '0'; ++i)
            ++zeros;
    }
    const bool withUnit = picture.contains('u') || picture.contains('U');
    static const char* const plain[] = { "%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%f" };
    static const char* const united[]
        = { "%.0f %s", "%.1f %s", "%.2f %s", "%.3f %s", "%.4f %s", "%.5f %s", "%f %s" };
    const int form = zeros >= 6 ? 6 : zeros;
    unit.append('\0');

    // printf's rounding, but always the C locale's decimal point, whatever
    // locale the application took from the environment.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = cLocale ? uselocale(cLocale) : locale_t(0);
    char text[256];
    if (withUnit)
        std::snprintf(text, sizeof text, united[form], value, unit.constData());
    else
        std::snprintf(text, sizeof text, plain[form], value);
    if (cLocale)
        uselocale(previous);
    return QByteArray(text);
}

int DataFormat::numberDigit(int value)
{
    qint64 magnitude = std::llabs(qint64(value));
    int digits = 0;
    while (magnitude > 0) {
        ++digits;
        magnitude /= 10;
    }
    return digits;
}

// --- value tests -------------------------------------------------------------

QString DataFormat::stringFromString(const QString& text, const QString& list, unsigned int type)
{
    switch (type) {
    case dtText:
    case dtPlainText:
        return QString(text).remove(QLatin1Char('"')).trimmed();
    case dtFixedList: {
        const QString value = QString(text).remove(QLatin1Char('"')).trimmed();
        return lookUpU(list, value) > 0 ? value : indexU(0, list);
    }
    default:
        return text;
    }
}

namespace {
QString removeByClass(const QString& text, const QString& characterClass)
{
    const QRegularExpression pattern(characterClass);
    if (!pattern.isValid())
        return text;
    return QString(text).remove(pattern);
}
} // namespace

QString DataFormat::spanInclude(const QString& text, const QString& chars)
{
    if (chars.isEmpty())
        return text;
    return removeByClass(text, QStringLiteral("[^") + chars + QLatin1Char(']'));
}

QString DataFormat::spanExclude(const QString& text, const QString& chars)
{
    if (chars.isEmpty())
        return text;
    return removeByClass(text, QLatin1Char('[') + chars + QLatin1Char(']'));
}

bool DataFormat::isAbsReal(const QString& text, double& value)
{
    if (text.isEmpty())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

bool DataFormat::isAbsBool(const QString& text, bool& value)
{
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")) {
        value = true;
        return true;
    }
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0")) {
        value = false;
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (text.isEmpty() || !ok)
        return false;
    value = number > 1e-10;
    return true;
}

bool DataFormat::isAbsString(const QString& text, QString& value)
{
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return false;
    value = text.mid(1, text.size() - 2);
    return true;
}

bool DataFormat::stringToBool(const QString& text)
{
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}
