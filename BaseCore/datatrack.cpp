#include "datatrack.h"

#include "deviceinfo.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "logmask.h"
#include "networkinfo.h"
#include "runinglog.h"

#include "sensorsanalyticssdk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QJsonValue>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QTimeZone>
#include <QtDebug>

#ifndef TESSALY_PROGRAM_VERSION
#define TESSALY_PROGRAM_VERSION "13.0.16"
#endif

using sensors_analytics::Sdk;
using sensors_analytics::utils::PropertiesNode;

bool DataTrack::s_needBlock = false;
bool DataTrack::s_isInited = false;
QString DataTrack::s_ipv4;
QString DataTrack::s_ver;
QString DataTrack::s_platform;
QString DataTrack::s_oslang;
QString DataTrack::s_resolution;
int DataTrack::s_utc = 0;
QString DataTrack::s_collectorAddress;
QString DataTrack::s_trackingId;

namespace {

constexpr int kMaxStagedRecords = 2000;

std::string bytes(const QByteArray& text)
{
    return std::string(text.constData(), std::size_t(text.size()));
}

// The time-zone database of a Linux system carries descriptive comments
// ("most of Germany"), not the offset text the desktop platforms report, so
// the offset is written in that text form when the comment lacks it.
QString systemTimeZoneComment()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QString comment = zone.comment();
    if (comment.contains(QLatin1String("UTC")))
        return comment;
    const int seconds = zone.offsetFromUtc(QDateTime::currentDateTime());
    const int minutes = qAbs(seconds) / 60;
    return QStringLiteral("(UTC%1%2:%3)")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int DataTrack::utcOffsetFromComment(const QString& comment)
{
    const int at = comment.indexOf(QLatin1String("UTC"));
    if (at < 0)
        return 0;
    bool ok = false;
    const int hours = comment.mid(at + 3, 3).toInt(&ok, 10);
    return ok ? hours : 0;
}

QByteArray DataTrack::toUtf8Data(const char* text)
{
    if (!text)
        return QByteArray();
    return QString::fromUtf8(text).toUtf8();
}

void DataTrack::getBaseDataInfo(QByteArray& ip, QByteArray& lang, int& utcOffset, QByteArray& osVersion,
    QByteArray& osType, QByteArray& osLang, QByteArray& resolution)
{
    utcOffset = utcOffsetFromComment(systemTimeZoneComment());
    ip = NetworkInfo::getLocalIpAddress().toUtf8();
    osType = QSysInfo::productType().toUtf8();
    lang = LMVersion::langBrev().toUtf8();
    osVersion = DeviceInfo::getOsVersion().toUtf8();
    osLang = QLocale().name().toUtf8();
    // Without a GUI application object there is no screen to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect geometry = screen->geometry();
            resolution = QByteArray::number(geometry.width()) + 'x' + QByteArray::number(geometry.height());
        }
    }
}

void DataTrack::init(
    bool isTest, int pid, QString uid, bool isFirstDay, QString utmTerm, QString displayScaling)
{
    if (s_isInited) {
        sensorsRegisterProprerties("pid", pid);
        sensorsRegisterProprerties("uid", uid.toUtf8().constData());
        return;
    }
    QByteArray ip, lang, osVersion, osType, osLang, resolution;
    int utcOffset = 0;
    getBaseDataInfo(ip, lang, utcOffset, osVersion, osType, osLang, resolution);
    s_ipv4 = QString::fromUtf8(ip);
    s_ver = QString::fromUtf8(osVersion);
    s_platform = QString::fromUtf8(osType);
    s_oslang = QString::fromUtf8(osLang);
    s_resolution = QString::fromUtf8(resolution);
    s_utc = utcOffset;
    initSensors(isTest, ip, lang, pid, uid, utcOffset, osVersion, osType, osLang, resolution, isFirstDay,
        utmTerm, displayScaling);
    s_isInited = true;
}

void DataTrack::initSensors(bool isTest, const QByteArray& ip, const QByteArray& lang, const int& pid,
    const QString& uid, int utcOffset, const QByteArray& osVersion, const QByteArray& osType,
    const QByteArray& osLang, const QByteArray& resolution, bool isFirstDay, QString utmTerm,
    QString displayScaling)
{
    if (s_needBlock)
        return;
    const QString staging = LMFilePathManager::configPath(QStringLiteral("ShenCe.txt"));
    QString url;
    QString address = s_collectorAddress.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (!address.isEmpty())
        url = address + QStringLiteral("/sa?project=")
            + (isTest ? QStringLiteral("PC_test_project") : QStringLiteral("UA_Tessaly_All"));

    const QString distinctId = DeviceInfo::getClientSign();
    LMVersion::s_did = distinctId;
    const QString line
        = QStringLiteral("sensor DID: ") + maskIdentifier(distinctId) + QStringLiteral(" sensor url: ") + url;
    qWarning().noquote() << line;
    RuningLog::log(line);

    Sdk::Init(staging.toStdString(), url.toStdString(), distinctId.toStdString(), false, kMaxStagedRecords);
    Sdk::EnableLog(false);

    PropertiesNode properties;
    properties.SetString("tid", s_trackingId.toStdString());
    properties.SetBool("$is_first_day", isFirstDay);
    properties.SetNumber("pid", pid);
    properties.SetString("uid", uid.toStdString());
    properties.SetString("pver", TESSALY_PROGRAM_VERSION);
    properties.SetString("device_id", distinctId.toStdString());
    properties.SetNumber("oszone", utcOffset);
    properties.SetString("pbrand", "Tessaly");
    properties.SetString("plang", bytes(lang));
    properties.SetString("ip", bytes(ip));
    properties.SetNumber("osbit", 64);
    properties.SetString("os_version", bytes(osVersion));
    properties.SetString("ostype", bytes(osType));
    properties.SetString("oslang", bytes(osLang));
    properties.SetString("osresolution", bytes(resolution));
    properties.SetString("osdisplayscaling", displayScaling.toStdString());
    properties.SetNumber("lib_version", 0.9);
    properties.SetString("app_name", "Tessaly");
    properties.SetString("client_id", DeviceInfo::getClientID().toStdString());
    properties.SetString("platform_type", "Mac");
    properties.SetString("utm_term", utmTerm.toStdString());
    Sdk::RegisterSuperProperties(properties);
}

void DataTrack::sensorsRegisterProprerties(const char* key, int value)
{
    if (!key)
        return;
    PropertiesNode properties;
    properties.SetNumber(key, value);
    Sdk::RegisterSuperProperties(properties);
}

void DataTrack::sensorsRegisterProprerties(const char* key, const char* value)
{
    if (!key)
        return;
    PropertiesNode properties;
    properties.SetString(key, value);
    Sdk::RegisterSuperProperties(properties);
}

void DataTrack::sensorsProfileSet(const char* key, const char* value)
{
    if (!key || !value)
        return;
    Sdk::ProfileSetString(key, value);
}

void DataTrack::track(const char* event, const char* key1, const char* value1, const char* key2,
    const char* value2, const char* key3, const char* value3, const char* key4, const char* value4,
    const char* key5, const char* value5, const char* key6, const char* value6, const char* key7,
    const char* value7, const char* key8, const char* value8, const char* key9, const char* value9,
    const char* key10, const char* value10, const char* key11, const char* value11, const char* key12,
    const char* value12, const char* key13, const char* value13, const char* key14, const char* value14,
    const char* key15, const char* value15, const char* key16, const char* value16, const char* key17,
    const char* value17, const char* key18, const char* value18, const char* key19, const char* value19,
    const char* key20, const char* value20, const char* key21, const char* value21, const char* key22,
    const char* value22, const char* key23, const char* value23, const char* key24, const char* value24,
    const char* key25, const char* value25, const char* key26, const char* value26, const char* key27,
    const char* value27)
{
    if (s_needBlock)
        return;
    const char* const pairs[] = {
        key1,
        value1,
        key2,
        value2,
        key3,
        value3,
        key4,
        value4,
        key5,
        value5,
        key6,
        value6,
        key7,
        value7,
        key8,
        value8,
        key9,
        value9,
        key10,
        value10,
        key11,
        value11,
        key12,
        value12,
        key13,
        value13,
        key14,
        value14,
        key15,
        value15,
        key16,
        value16,
        key17,
        value17,
        key18,
        value18,
        key19,
        value19,
        key20,
        value20,
        key21,
        value21,
        key22,
        value22,
        key23,
        value23,
        key24,
        value24,
        key25,
        value25,
        key26,
        value26,
        key27,
        value27,
    };
    QString dump = QStringLiteral("============================") + QString::fromUtf8(event ? event : "");
    for (const char* argument : pairs)
        dump += QLatin1Char(' ') + QString::fromUtf8(argument ? argument : "");
    qWarning().noquote() << dump;

    PropertiesNode properties;
    for (std::size_t i = 0; i < sizeof pairs / sizeof pairs[0]; i += 2) {
        if (!pairs[i])
            continue;
        const char* value = pairs[i + 1] ? pairs[i + 1] : "OK";
        properties.SetString(bytes(toUtf8Data(pairs[i])), bytes(toUtf8Data(value)));
    }
    Sdk::Track(bytes(toUtf8Data(event)), properties);
}

void DataTrack::jsonTrack(const char* event, const QJsonObject& properties)
{
    if (s_needBlock)
        return;
    PropertiesNode node;
    QString dump = QStringLiteral("=========================== jsonTrack")
        + QString::fromUtf8(event ? event : "") + QStringLiteral(" | ");
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const std::string key = it.key().toStdString();
        const QJsonValue value = it.value();
        QString text;
        if (value.isBool()) {
            node.SetBool(key, value.toBool());
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (value.isDouble()) {
            node.SetNumber(key, value.toDouble());
            text = QString::number(value.toDouble(), 'g', 6);
        } else if (value.isString()) {
            node.SetString(key, value.toString().toStdString());
            text = value.toString();
        }
        dump += it.key() + QLatin1Char('=') + text + QStringLiteral("; ");
    }
    qWarning().noquote() << dump;
    Sdk::Track(event ? std::string(event) : std::string(), node);
}

void DataTrack::sensorsFlush()
{
    if (s_needBlock)
        return;
    Sdk::Flush();
}

void DataTrack::trackOver()
{
    if (s_needBlock)
        return;
    Sdk::Flush();
    Sdk::Shutdown();
}

void TrackBuilder::track()
{
    if (DataTrack::s_needBlock)
        return;
    PropertiesNode node;
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it)
        node.SetString(it.key().toStdString(), it.value().toStdString());
    qWarning() << "======== TrackEvent ========";
    qWarning().noquote() << QStringLiteral("Event Type: %1").arg(m_eventType);
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it)
        qWarning().noquote() << it.key() + QStringLiteral(": ") + it.value();
    qWarning() << "===========================";
    Sdk::Track(m_eventType.toStdString(), node);
}

TrackEvent::TrackEvent(const QString& eventName, const std::set<QString>& propertyNames)
    : m_propertyNames(propertyNames)
    , m_eventName(eventName)
{
}

TrackEvent::~TrackEvent() = default;

void TrackEvent::track()
{
    submitTrack();
}

void TrackEvent::submitTrack()
{
    TrackBuilder builder(m_eventName, m_properties);
    builder.track();
}

void TrackEvent::setProperty(const QString& key, const QString& value)
{
    m_properties.insert(key, value.isEmpty() ? QStringLiteral("OK") : value);
}
