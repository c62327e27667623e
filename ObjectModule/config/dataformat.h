#pragma once

#include "lmobjectmodule_global.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

// Typed values as text: numbers, lengths, currency, percentages, fractions,
// dates, durations and booleans are written by a format picture and read
// back, and the localised tables of date pictures, time pictures, number
// units and currencies are offered to the user. Only static members.
//
// Lengths are in pixels; dates are days since 1970-01-01 00:00 UTC (the
// fraction is the time of day); durations are days of 24 hours. A value that
// cannot be read is NaN.
class LMOBJECTMODULE_EXPORT DataFormat
{
public:
    // Callers pass these as integers: the numbers never change.
    enum eDataType {
        dtText = 0,
        dtNumber = 1,
        dtDate = 2,
        dtDuration = 3,
        dtCurrency = 4,
        dtBoolean = 5,
        dtFixedList = 6,
        dtPercent = 7,
        dtScientific = 8,
        dtPlainText = 9,
        dtFraction = 10
    };

    // One entry of the number-unit or the currency table.
    struct LMOBJECTMODULE_EXPORT FmtUnit
    {
        QString local; // localised name
        QString newFlag; // short mark; the settings keep the user's currency by it
        QString flag; // second mark shown before amounts; empty for number units

        QString displayString() const;
    };

    DataFormat() = delete;

    // --- tables ------------------------------------------------------------
    // Loads the localised tables once per process; safe from any thread.
    static void init();
    static void loadLocalize();

    // --- pictures and lookups ----------------------------------------------
    static void formatInfo(const QString& picture, int& groupSize, int& decimals, QString& unit);
    static void formatInfo2(
        const QString& picture, QVector<int>& groupSizes, QVector<int>& decimals, QStringList& units);
    static int numberUnitIndex(const QString& text);
    static int currencyUnitIndex(const QString& text);
    // Option lists are ";"-joined texts; "LMDATEFORMAT" stands for the date
    // pictures. Positions are 1-based.
    static int lookUpU(const QString& list, const QString& value);
    static QString indexU(int position, const QString& list);
    static int lookUp(const QByteArray& list, const QByteArray& value);
    static QByteArray index(int position, const QByteArray& list);

    // --- numbers to text ---------------------------------------------------
    static QString formatNumber(double value, int groupSize, int decimals, int roundDigits);
    static QString formatFraction(double value);
    static QString numberToString(double value, const QString& picture, eDataType type);
    static QString stringToString(QString text, QString picture, eDataType type);
    static QByteArray fmlFormat(const QByteArray& picture, double value, QByteArray unit);
    static int numberDigit(int value);

    // --- text to numbers ---------------------------------------------------
    static double numberFromString(const QString& text, const QString& picture, unsigned int type);
    static double numberFromStringMU(const QString& text, const QVector<QString>& units);
    static double numberFromStringSU(const QString& text, const QString& unit);
    static QString stringFromString(const QString& text, const QString& list, unsigned int type);
    static QString spanInclude(const QString& text, const QString& chars);
    static QString spanExclude(const QString& text, const QString& chars);
    static bool isAbsReal(const QString& text, double& value);
    static bool isAbsBool(const QString& text, bool& value);
    static bool isAbsString(const QString& text, QString& value);
    // "TRUE" in any letter case, or exactly "1".
    static bool stringToBool(const QString& text);

    // --- dates and durations -----------------------------------------------
    static bool daysFromDateString(const QString& text, const QString& picture, double& days);
    static bool dayMinuteFromDateString(
        const QString& text, const QString& picture, double& days, int& minute);
    static QString secsToDateString(unsigned int seconds, const QString& picture);
    static double dateTimeToDouble(QDateTime dateTime);
    static double timeToDuration(int days, int hours, int minutes, int seconds);
    static void durationToTime(double duration, int& days, int& hours, int& minutes, int& seconds);
    static QString durationToString(double duration, const QString& picture);
    static QString formatDuration(double& remaining, const QString& code);
    static double durationFromString(const QString& text, const QString& picture);

    // --- format lists ------------------------------------------------------
    static void generateFormats(QList<QString>& list, eDataType type, bool grouping, int decimals,
        int unitIndex, const QString& unitText);

    // --- the localised tables ----------------------------------------------
    static std::atomic<bool> s_isLoaded;
    static QStringList s_dateFormats;
    static int s_defDateFmt;
    static QStringList s_timeFormats;
    static int s_defTimeFmt;
    static QVector<FmtUnit> s_numberUnits;
    static QVector<FmtUnit> s_currencyUnits;
    static int s_defCurrencyFmt;
    static QString s_dtUnits[8];
    static QVector<QString> s_durUnits;
    static QString s_strFormts[3];

    // Built-in pictures: feet and decimal inches, and feet and inches with
    // sixteenths (long and short form).
    static const QString m_fpInche;
    static const QString m_fpIncheFrac;
    static const QString m_fpIncheFracBrev;
};
