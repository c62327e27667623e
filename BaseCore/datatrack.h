#pragma once

#include "lmbase_global.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <set>

// The one road by which every module records usage events. Set up once at
// start-up with the device identity and the super properties that go with
// every event; events are key/value text pairs, a JSON object or a typed
// event object. Events are staged in "ShenCe.txt" in the configuration
// folder and sent only when a collector address is configured.
class LMBASE_EXPORT DataTrack
{
public:
    DataTrack() { }

    static void init(
        bool isTest, int pid, QString uid, bool isFirstDay, QString utmTerm, QString displayScaling);
    static void getBaseDataInfo(QByteArray& ip, QByteArray& lang, int& utcOffset, QByteArray& osVersion,
        QByteArray& osType, QByteArray& osLang, QByteArray& resolution);
    static void initSensors(bool isTest, const QByteArray& ip, const QByteArray& lang, const int& pid,
        const QString& uid, int utcOffset, const QByteArray& osVersion, const QByteArray& osType,
        const QByteArray& osLang, const QByteArray& resolution, bool isFirstDay, QString utmTerm,
        QString displayScaling);

    static void sensorsRegisterProprerties(const char* key, int value);
    static void sensorsRegisterProprerties(const char* key, const char* value);
    static void sensorsProfileSet(const char* key, const char* value);

    // Up to 27 pairs. A pair whose key is null is skipped (the pairs after
    // it still count); a null value is sent as "OK", an empty one as empty.
    static void track(const char* event, const char* key1 = nullptr, const char* value1 = nullptr,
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

    // Booleans, numbers and strings are sent; nulls, arrays and objects not.
    static void jsonTrack(const char* event, const QJsonObject& properties);

    // Null for a null pointer; otherwise the text with every invalid UTF-8
    // sequence replaced by U+FFFD.
    static QByteArray toUtf8Data(const char* text);

    static void sensorsFlush();
    static void trackOver();

    // The time-zone offset in hours read from a time-zone comment: the three
    // characters after its first "UTC" as a decimal number, 0 without one.
    static int utcOffsetFromComment(const QString& comment);

    static bool isInited() { return s_isInited; }

    // While true, set-up, recording, flushing and shutting down do nothing.
    static bool s_needBlock;

    static QString s_ipv4;
    static QString s_ver;
    static QString s_platform;
    static QString s_oslang;
    static QString s_resolution;
    static int s_utc;

    // Deployment settings. The collector's scheme, host and port (the
    // maker's collector is "https://<host>:8106"); empty sends nothing and
    // only stages events. "tid" is the product's analytics account.
    static QString s_collectorAddress;
    static QString s_trackingId;

private:
    static bool s_isInited;
};

// An event given as a type and its properties, ordered by key.
class LMBASE_EXPORT TrackBuilder
{
public:
    TrackBuilder() = default;
    TrackBuilder(const QString& eventType, const QMap<QString, QString>& properties)
        : m_eventType(eventType)
        , m_properties(properties)
    {
    }

    void track();

    QString m_eventType;
    QMap<QString, QString> m_properties;
};

// The base of the main program's typed events: the concrete event declares
// the names of its properties and sets them through named setters.
class LMBASE_EXPORT TrackEvent
{
public:
    TrackEvent(const QString& eventName, const std::set<QString>& propertyNames);
    virtual ~TrackEvent();

    virtual void track();
    void submitTrack();

    const QString& eventName() const { return m_eventName; }
    const QMap<QString, QString>& properties() const { return m_properties; }
    const std::set<QString>& propertyNames() const { return m_propertyNames; }

protected:
    // What the setters of concrete events use: an empty value is stored as
    // "OK".
    void setProperty(const QString& key, const QString& value);

    QMap<QString, QString> m_properties;
    std::set<QString> m_propertyNames;
    QString m_eventName;
};
