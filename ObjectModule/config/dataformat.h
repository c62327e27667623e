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
    enum eDataType : int {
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

    // --- usage events, handed to the tracker unchanged ---------------------
    static void data_eventNsVec(const char* event, const char* key1 = nullptr, const char* value1 = nullptr,
        const char* key2 = nullptr, const char* value2 = nullptr, const char* key3 = nullptr,
        const char* value3 = nullptr, const char* key4 = nullptr, const char* value4 = nullptr,
        const char* key5 = nullptr, const char* value5 = nullptr, const char* key6 = nullptr,
        const char* value6 = nullptr, const char* key7 = nullptr, const char* value7 = nullptr,
        const char* key8 = nullptr, const char* value8 = nullptr, const char* key9 = nullptr,
        const char* value9 = nullptr, const char* key10 = nullptr, const char* value10 = nullptr,
        const char* key11 = nullptr, const char* value11 = nullptr, const char* key12 = nullptr,
        const char* value12 = nullptr, const char* key13 = nullptr, const char* value13 = nullptr,
        const char* key14 = nullptr, const char* value14 = nullptr, const char* key15 = nullptr,
        const char* value15 = nullptr, const char* key16 = nullptr, const char* value16 = nullptr,
        const char* key17 = nullptr, const char* value17 = nullptr, const char* key18 = nullptr,
        const char* value18 = nullptr, const char* key19 = nullptr, const char* value19 = nullptr,
        const char* key20 = nullptr, const char* value20 = nullptr, const char* key21 = nullptr,
        const char* value21 = nullptr, const char* key22 = nullptr, const char* value22 = nullptr,
        const char* key23 = nullptr, const char* value23 = nullptr, const char* key24 = nullptr,
        const char* value24 = nullptr, const char* key25 = nullptr, const char* value25 = nullptr,
        const char* key26 = nullptr, const char* value26 = nullptr, const char* key27 = nullptr,
        const char* value27 = nullptr);
    // `extra` is not used.
    static void data_eventNs(const char* event, const char* key1, const char* value1, const char* key2,
        const char* value2, long extra);
    static void data_profile_set(const char* key, const char* value);
    static void dataRegisterProprerties(const char* key, const char* value);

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
