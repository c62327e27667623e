#include "deviceinfo.h"

#include "lmfilepathmanager.h"
#include "logmask.h"
#include "runinglog.h"

#include "preferencefile.h"
#include "systeminfo.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QUuid>
#include <QtDebug>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

constexpr const char* kClientSignKey = "client ID";
constexpr const char* kStoreName = "com.sollerby.helper_compact.json";
constexpr std::size_t kMinStoredSignBytes = 10;

std::mutex s_generatorMutex;
std::uint64_t s_state[2] = { 0, 0 };

// A sign made in this run that could not be stored: later calls of the same
// run hand out the same sign instead of a new one each time.
std::mutex s_sessionMutex;
std::string s_sessionSign;

enum class StoredKind { None, Text, NotText };

StoredKind readStored(const std::string& key, std::string* text)
{
    text->clear();
    const QString path = DeviceInfo::clientSignStorePath();
    if (path.isEmpty())
        return StoredKind::None;
    QJsonObject dictionary;
    if (PreferenceFile(path).read(&dictionary) != PreferenceFile::State::Readable)
        return StoredKind::None;
    const QJsonValue value = dictionary.value(QString::fromStdString(key));
    if (value.isUndefined())
        return StoredKind::None;
    if (!value.isString())
        return StoredKind::NotText;
    *text = value.toString().toStdString();
    return StoredKind::Text;
}

// The store is replaced when it cannot be read at all: its other keys are
// lost already, and keeping it would give this machine a new sign on every
// call.
bool storeText(const std::string& key, const std::string& value)
{
    const QString path = DeviceInfo::clientSignStorePath();
    if (path.isEmpty())
        return false;
    PreferenceFile store(path);
    if (store.read(nullptr) == PreferenceFile::State::Unreadable)
        RuningLog::warning(
            QStringLiteral("saveClientSign: the store was unreadable and is replaced: ") + path);
    return store.setValue(QString::fromStdString(key), QString::fromStdString(value), true);
}

std::uint64_t nextWord()
{
    std::uint64_t s1 = s_state[0];
    const std::uint64_t s0 = s_state[1];
    s_state[0] = s0;
    s1 ^= s1 << 23;
    s_state[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return s_state[1] + s0;
}

void seedLocked()
{
    QRandomGenerator* source = QRandomGenerator::system();
    s_state[0] = source->generate64();
    s_state[1] = source->generate64();
}

void generateLocked(char* out)
{
    // An all-zero state would give the same UUID on every machine.
    if (s_state[0] == 0 && s_state[1] == 0)
        seedLocked();
    const std::uint64_t words[2] = { nextWord(), nextWord() };
    unsigned char nibbles[32];
    for (int w = 0; w < 2; ++w) {
        for (int b = 0; b < 8; ++b) {
            const unsigned byte = unsigned(words[w] >> (8 * b)) & 0xffu;
            nibbles[w * 16 + b * 2] = byte & 0x0fu;
            nibbles[w * 16 + b * 2 + 1] = byte >> 4;
        }
    }
    static const char kDigits[] = "0123456789abcdef";
    static const char kTemplate[] = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    int next = 0;
    for (int i = 0; kTemplate[i]; ++i) {
        const char c = kTemplate[i];
        if (c == 'x')
            out[i] = kDigits[nibbles[next++]];
        else if (c == 'y')
            out[i] = kDigits[8 + (nibbles[next++] & 3)];
        else
            out[i] = c;
    }
    out[36] = '\0';
}

} // namespace

QString DeviceInfo::clientSignStorePath()
{
    return LMFilePathManager::configPath(QLatin1String(kStoreName));
}

int uuid4_init()
{
    std::lock_guard<std::mutex> lock(s_generatorMutex);
    seedLocked();
    return 0;
}

void uuid4_generate(char* out)
{
    if (!out)
        return;
    std::lock_guard<std::mutex> lock(s_generatorMutex);
    generateLocked(out);
}

std::string create_uuid4()
{
    char uuid[37];
    {
        std::lock_guard<std::mutex> lock(s_generatorMutex);
        seedLocked();
        generateLocked(uuid);
    }
    return std::string("{") + uuid + "G}";
}

std::string get_client_sign_mac(std::string key)
{
    std::string text;
    readStored(key, &text);
    return text;
}

void saveClientSign(std::string key, std::string value)
{
    storeText(key, value);
}

std::string get_client_sign_impl(const std::string&)
{
    std::string sign;
    const StoredKind kind = readStored(kClientSignKey, &sign);
    if (kind == StoredKind::NotText) {
        RuningLog::errorLog(QStringLiteral("get_client_sign: the stored client sign is no text"));
        return std::string();
    }
    if (sign.size() < kMinStoredSignBytes) {
        std::lock_guard<std::mutex> lock(s_sessionMutex);
        if (s_sessionSign.empty())
            s_sessionSign = create_uuid4();
        sign = s_sessionSign;
        if (storeText(kClientSignKey, sign))
            s_sessionSign.clear();
        else
            RuningLog::errorLog(QStringLiteral("get_client_sign: the client sign cannot be stored"));
    }
    if (sign.size() > kMinStoredSignBytes && sign.front() != '{')
        sign = "{" + sign + "}";
    return sign;
}

std::string get_client_sign(const std::string& brand)
{
    std::string sign = get_client_sign_impl(brand);
    for (char& c : sign) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 33 || byte > 126)
            c = '0';
    }
    return sign;
}

QVariant clientSign(std::string key)
{
    const QString path = DeviceInfo::clientSignStorePath();
    QJsonObject dictionary;
    if (path.isEmpty() || PreferenceFile(path).read(&dictionary) != PreferenceFile::State::Readable)
        return QVariant();
    const QJsonValue value = dictionary.value(QString::fromStdString(key));
    return value.isUndefined() ? QVariant() : value.toVariant();
}

QString queryIORegistryEntry(const QString& serviceClass, const QString& property)
{
    // The one registry property the program asks for is the machine's UUID.
    if (property == QLatin1String("IOPlatformUUID")
        && (serviceClass == QLatin1String("IOPlatformExpertDevice")
            || serviceClass == QLatin1String("IOService:/")))
        return SystemInfo::platformUuid();
    return QString();
}

QString fetchCPUSerialNumber()
{
    QString uuid
        = queryIORegistryEntry(QStringLiteral("IOPlatformExpertDevice"), QStringLiteral("IOPlatformUUID"));
    if (uuid.isEmpty())
        uuid = queryIORegistryEntry(QStringLiteral("IOService:/"), QStringLiteral("IOPlatformUUID"));
    return uuid;
}

QString createClientID()
{
    const QString uuid = fetchCPUSerialNumber();
    if (!uuid.isEmpty())
        return QLatin1Char('{') + uuid + QLatin1Char('}');
    return QStringLiteral("{[") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
        + QStringLiteral("]}");
}

QString DeviceInfo::getClientSignForMac()
{
    return QString::fromUtf8(QByteArray::fromStdString(get_client_sign("Sollerby")));
}

QString DeviceInfo::getClientSign()
{
    const QString sign = getClientSignForMac();
    qWarning().noquote() << "DeviceInfo::getClientSign " << maskIdentifier(sign);
    return sign;
}

QString DeviceInfo::getClientID()
{
    const QString sign = getClientSignForMac();
    qWarning().noquote() << "Windows ClientSign from sbCoreKit:" << maskIdentifier(sign);
    return sign;
}

QString DeviceInfo::getCpuName()
{
    const QString name = SystemInfo::cpuBrandString();
    qWarning().noquote() << name;
    return name;
}

QString DeviceInfo::getRamSize()
{
    const quint64 bytes = SystemInfo::memorySize();
    return bytes ? QString::number(bytes) : QString();
}

QString DeviceInfo::getOsVersion()
{
    QString version = SystemInfo::productVersion();
    if (version.isEmpty())
        version = QSysInfo::productVersion().trimmed();
    const QString line = QStringLiteral("macOS版本号: %1").arg(version);
    qWarning().noquote() << line;
    RuningLog::warning(line);
    return version;
}
