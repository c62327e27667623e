// Typed values: numbers, lengths, currency, percentages, fractions and
// booleans written by a picture, and read back.

#include "dataformat.h"
#include "dataformatdetail.h"

#include "unitutil.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString kBrief = QStringLiteral("[br]");
constexpr int kMaxFractionNumbers = 8;

double notANumber()
{
    return std::nan("");
}

const QRegularExpression& plainNumberPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[+-]?\\d+(\\.\\d+)?"));
    return pattern;
}

const QRegularExpression& exponentNumberPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[+-]?\\d+(\\.\\d+)?([Ee][+-]?\\d{1,2})?"));
    return pattern;
}

bool firstPlainNumber(const QString& text, double& value, int* end = nullptr)
{
    const QRegularExpressionMatch match = plainNumberPattern().match(text);
    if (!match.hasMatch())
        return false;
    value = match.captured(0).toDouble();
    if (end)
        *end = match.capturedEnd();
    return true;
}

// Feet and inches with sixteenths, for the two built-in fraction pictures.
QString feetInchesText(double pixels, bool brief)
{
    if (!std::isfinite(pixels))
        return QString();
    if (pixels < 0) {
        // Worked on the magnitude so that the sixteenth keeps its sign.
        const QString text = feetInchesText(-pixels, brief);
        return text.isEmpty() ? text : QLatin1Char('-') + text;
    }
    double feet = std::trunc(UnitUtil::pixelToUnit(pixels, QStringLiteral("ft")));
    const double rest = UnitUtil::pixelToUnit(pixels, QStringLiteral("in")) - 12.0 * feet;
    double inches = std::trunc(rest);
    const double fraction = rest - inches;
    const auto whole = [](double value) { return QString::number(value, 'f', 0); };

    QString text;
    if (fraction >= 31.0 / 32.0) {
        if (inches >= 11) {
            inches = 0;
            feet += 1;
        } else {
            inches += 1;
        }
        if (feet == 0 && inches == 0)
            return QString();
        if (feet != 0) {
            text = whole(feet) + QLatin1Char('\'');
            if (inches != 0)
                text += QLatin1Char('-');
        }
        if (inches != 0)
            text += whole(inches) + QLatin1Char('"');
        return text;
    }
    if (feet != 0 || !brief) {
        text = whole(feet) + QLatin1Char('\'');
        if (feet != 0 && (inches != 0 || fraction >= 0.01))
            text += QLatin1Char('-');
    }
    if (inches != 0) {
        text += whole(inches);
        if (fraction < 0.01)
            return text + QLatin1Char('"');
    } else if (fraction < 0.01) {
        return text;
    }
    return text + DataFormat::formatFraction(fraction) + QLatin1Char('"');
}

QString numberText(double value, const QString& picture, bool brief)
{
    QVector<int> groups;
    QVector<int> decimals;
    QStringList units;
    DataFormat::formatInfo2(picture, groups, decimals, units);

    if (units.size() >= 2) {
        if (units.at(0) != QLatin1String("ft") || units.at(1) != QLatin1String("in"))
            return QString();
        const double feet = std::trunc(UnitUtil::pixelToUnit(value, QStringLiteral("ft")));
        const QString inches
            = DataFormat::formatNumber(UnitUtil::pixelToUnit(value, QStringLiteral("in")) - 12.0 * feet,
                groups.at(1), decimals.at(1), 1);
        QString text;
        if (feet != 0)
            text = QString::number(feet, 'f', 0) + QStringLiteral(" ft");
        if (inches == QLatin1String("0"))
            return feet != 0 ? text : inches + QStringLiteral(" in");
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        return text + inches + QStringLiteral(" in");
    }

    const QString unit = units.isEmpty() ? QString() : units.at(0);
    if (!unit.isEmpty())
        value = UnitUtil::pixelToUnit(value, unit);
    int thousands = 0;
    if (brief) {
        for (int i = 0; i < 4 && value > 1000; ++i) {
            value *= 0.001;
            ++thousands;
        }
    }
    QString text = DataFormat::formatNumber(value, groups.at(0), decimals.at(0), 1);
    if (thousands > 0)
        text += QLatin1Char("KMGT"[thousands - 1]);
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

QString currencyText(double value, const QString& picture, const QString& workingPicture)
{
    int group = 0;
    int places = 0;
    QString currency;
    DataFormat::formatInfo(picture, group, places, currency);
    const QString number = DataFormat::formatNumber(value, group, places, 1);
    if (currency.isEmpty())
        return number;
    const int zero = workingPicture.indexOf(QLatin1Char('0'));
    const int at = workingPicture.indexOf(currency);
    if (zero >= 0 && at >= 0 && at <= zero)
        return currency + QLatin1Char(' ') + number;
    return number + QLatin1Char(' ') + currency;
}

QString fractionText(double value, const QString& picture)
{
    if (picture == DataFormat::m_fpIncheFracBrev || picture == DataFormat::m_fpIncheFrac)
        return feetInchesText(value, picture == DataFormat::m_fpIncheFracBrev);

    QVector<int> groups;
    QVector<int> decimals;
    QStringList units;
    DataFormat::formatInfo2(picture, groups, decimals, units);
    if (units.size() >= 2) {
        const double inFirst = UnitUtil::pixelToUnit(value, units.at(0));
        const double whole = std::trunc(inFirst);
        QString text;
        if (whole > 0)
            text = QString::number(whole, 'f', 0) + QLatin1Char(' ') + units.at(0);
        const double restPixels = UnitUtil::unitToPixel(inFirst - whole, units.at(0));
        const QString fraction = DataFormat::formatFraction(UnitUtil::pixelToUnit(restPixels, units.at(1)));
        if (!fraction.isEmpty()) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += fraction + QLatin1Char(' ') + units.at(1);
        }
        return text;
    }
    const QString unit = units.isEmpty() ? QString() : units.at(0);
    if (!unit.isEmpty())
        value = UnitUtil::pixelToUnit(value, unit);
    QString text = DataFormat::formatFraction(value);
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

// Feet, inches and fractions typed by hand: 5' 3 1/2", 7 ft 2 in, 1/2".
class FractionReader
{
public:
    double read(const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char(' ')) {
                completeNumber();
                applyUnit();
            } else if (c == QLatin1Char('-')) {
                if (m_number.isEmpty() && m_completed == 0)
                    m_number = c;
            } else if (c.isDigit() || c == QLatin1Char('.')) {
                if (!m_fraction)
                    applyUnit();
                m_number += c;
            } else if (c == QLatin1Char('/')) {
                m_fraction = true;
                if (!m_number.isEmpty()) {
                    storeNumber();
                    ++m_completed;
                }
            } else {
                completeNumber();
                m_unit += c;
            }
            if (m_failed)
                return notANumber();
        }
        applyUnit();
        const bool trailingNumber = !m_number.isEmpty();
        if (trailingNumber)
            storeNumber();
        if (m_failed)
            return notANumber();
        if (m_fraction) {
            // A fraction whose denominator is missing or zero cannot be
            // read: "3/" is not infinitely long.
            if (!trailingNumber || m_numbers.size() < 2 || m_numbers.last() == 0)
                return notANumber();
            m_total += mixedValue(m_numbers.size() - 1);
        }
        return m_failed ? notANumber() : m_total;
    }

private:
    void storeNumber()
    {
        if (m_numbers.size() >= kMaxFractionNumbers) {
            m_failed = true;
            return;
        }
        m_numbers.append(m_number.toDouble());
        m_number.clear();
    }

    double mixedValue(int denominatorIndex) const
    {
        double value = 0;
        if (m_unitIndex < denominatorIndex)
            value = m_numbers.at(denominatorIndex - 1) / m_numbers.at(denominatorIndex);
        if (m_unitIndex <= denominatorIndex - 2)
            value += m_numbers.at(denominatorIndex - 2);
        return value;
    }

    void completeNumber()
    {
        if (m_number.isEmpty())
            return;
        storeNumber();
        if (m_failed)
            return;
        if (m_fraction) {
            const int denominator = m_numbers.size() - 1;
            if (denominator < 1 || m_numbers.at(denominator) == 0) {
                m_failed = true;
                return;
            }
            m_numbers[denominator] = mixedValue(denominator);
            m_fraction = false;
            m_unitIndex = denominator;
        }
        ++m_completed;
    }

    void applyUnit()
    {
        if (m_unit.isEmpty())
            return;
        QString unit = m_unit;
        if (unit == QLatin1String("'"))
            unit = QStringLiteral("ft");
        else if (unit == QLatin1String("\""))
            unit = QStringLiteral("in");
        if (m_unitIndex < m_numbers.size())
            m_total += UnitUtil::unitToPixel(m_numbers.at(m_unitIndex), unit);
        m_unit.clear();
        ++m_unitIndex;
    }

    QString m_number;
    QString m_unit;
    QVector<double> m_numbers;
    int m_completed = 0;
    int m_unitIndex = 0;
    bool m_fraction = false;
    bool m_failed = false;
    double m_total = 0;
};

} // namespace

// --- to text -----------------------------------------------------------------

QString DataFormat::numberToString(double value, const QString& picture, eDataType type)
{
    const bool brief = picture.contains(kBrief);
    const QString working = brief ? QString(picture).remove(kBrief) : picture;

    switch (type) {
    case dtNumber:
        return numberText(value, working, brief);
    case dtDate:
        return dataformatdetail::dateValueToString(value, picture);
    case dtDuration:
        return durationToString(value, picture);
    case dtCurrency:
        return currencyText(value, picture, working);
    case dtBoolean:
        return value > 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case dtPercent: {
        int group = 0;
        int places = 0;
        QString unit;
        formatInfo(picture, group, places, unit);
        return formatNumber(value * 100.0, 0, places, 1) + QLatin1Char('%');
    }
    case dtScientific: {
        int group = 0;
        int places = 0;
        QString unit;
        formatInfo(picture, group, places, unit);
        return QStringLiteral("%1").arg(value, 0, 'e', places);
    }
    case dtFraction:
        return fractionText(value, working);
    default:
        return QString::number(value, 'g', 6);
    }
}

QString DataFormat::stringToString(QString text, QString picture, eDataType type)
{
    switch (type) {
    case dtText:
        if (picture.contains(QLatin1String("@+")))
            return text.toUpper();
        if (picture.contains(QLatin1String("@-")))
            return text.toLower();
        return text;
    case dtFixedList:
    case dtPlainText:
        return text;
    case dtBoolean:
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("TRUE");
        if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("FALSE");
        return text.toDouble() > 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return numberToString(text.toDouble(), picture, type);
    }
}

// --- from text ---------------------------------------------------------------

double DataFormat::numberFromString(const QString& text, const QString& picture, unsigned int type)
{
    const QString simple = text.simplified();
    QString cutPicture = picture;
    const int briefAt = picture.indexOf(kBrief);
    const bool brief = briefAt >= 0;
    if (brief)
        cutPicture = picture.left(briefAt);

    switch (type) {
    case dtNumber: {
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        if (simple.isEmpty() || !simple.contains(digit))
            return notANumber();
        static const QRegularExpression quotedUnit(QStringLiteral("\"([^\"\\s]+)\""));
        QVector<QString> units;
        QRegularExpressionMatchIterator it = quotedUnit.globalMatch(cutPicture);
        while (it.hasNext())
            units << it.next().captured(1);
        if (!brief)
            return numberFromStringMU(simple, units);
        double value = 0;
        int end = 0;
        if (!firstPlainNumber(simple, value, &end))
            return notANumber();
        static const QRegularExpression scale(QStringLiteral("[KMGTkmgt]"));
        const QRegularExpressionMatch letter = scale.match(simple, end);
        if (letter.hasMatch()) {
            switch (letter.captured(0).at(0).toUpper().unicode()) {
            case 'K':
                value *= 1e3;
                break;
            case 'M':
                value *= 1e6;
                break;
            case 'G':
                value *= 1e9;
                break;
            case 'T':
                value *= 1e12;
                break;
            }
        }
        if (!units.isEmpty())
            value = UnitUtil::unitToPixel(value, units.last());
        return value;
    }
    case dtDate:
        return dataformatdetail::dateValueFromString(simple, cutPicture);
    case dtDuration:
        return durationFromString(simple, cutPicture);
    case dtCurrency:
    case dtPercent: {
        double value = 0;
        if (!firstPlainNumber(simple, value))
            return notANumber();
        return type == dtPercent ? value * 0.01 : value;
    }
    case dtBoolean: {
        const QString word = QString(simple).remove(QLatin1Char('"')).simplified();
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return 1;
        if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return 0;
        return word.toDouble() > 0 ? 1 : 0;
    }
    case dtScientific: {
        const QRegularExpressionMatch match = exponentNumberPattern().match(simple);
        return match.hasMatch() ? match.captured(0).toDouble() : notANumber();
    }
    case dtFraction:
        return FractionReader().read(simple);
    default:
        return notANumber();
    }
}

double DataFormat::numberFromStringMU(const QString& text, const QVector<QString>& units)
{
    static const QRegularExpression dropped(QStringLiteral("[\"',\\s]"));
    const QString compact = QString(text).remove(dropped);
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]+"));

    enum TokenKind { Number, Letters };
    struct Token
    {
        TokenKind kind;
        QString text;
    };
    QVector<Token> tokens;
    int position = 0;
    for (;;) {
        const int before = position;
        const QRegularExpressionMatch number = exponentNumberPattern().match(compact, position);
        if (number.hasMatch()) {
            tokens.append({ Number, number.captured(0) });
            position = number.capturedEnd();
        }
        const QRegularExpressionMatch word = letters.match(compact, position);
        if (word.hasMatch()) {
            tokens.append({ Letters, word.captured(0) });
            position = word.capturedEnd();
        }
        if (position == before)
            break;
    }

    double sum = 0;
    int numbersRead = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).kind != Number)
            continue;
        double value = tokens.at(i).text.toDouble();
        if (i + 1 < tokens.size() && tokens.at(i + 1).kind == Letters) {
            value = UnitUtil::unitToPixel(value, tokens.at(i + 1).text);
            ++i;
        } else if (!units.isEmpty()) {
            value = UnitUtil::unitToPixel(value, units.at(std::min(numbersRead, int(units.size()) - 1)));
        }
        sum += value;
        ++numbersRead;
    }
    return sum;
}

double DataFormat::numberFromStringSU(const QString& text, const QString& unit)
{
    return numberFromStringMU(text, QVector<QString> { unit });
}
