#include "lmconfig.h"

#include "dataformat.h"
#include "lmconfigkeys.h"
#include "lmfilepathmanager.h"
#include "lmsecretstore.h"
#include "lmversion.h"
#include "resourcemgr.h"
#include "runinglog.h"
#include "savefile.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>

#include <algorithm>
#include <limits>

using namespace lmconfigkeys;

std::atomic<bool> LMConfig::s_isLoaded { false };
bool LMConfig::s_disableGPU = false;
bool LMConfig::s_LastTimeCrashed = false;
bool LMConfig::s_cefDebug = false;
quint32 LMConfig::s_startSoftTime = 0;
bool LMConfig::s_warnedImgNum = false;
bool LMConfig::s_warnedFileSize = false;
bool LMConfig::s_warnedMemUsed = false;
bool LMConfig::s_warnedNodeLimit = false;
int LMConfig::s_warnedNodeCount = 0;
QSet<QString> LMConfig::s_popedSaveDlgDocSet;

namespace {

constexpr double kNotCustomised = -6.0;
constexpr double kCustomisedFrom = -5.0;
constexpr int kMarginKinds = 5;
constexpr int kMaxCount = 1000;
constexpr int kMaxFontColors = 12;
constexpr int kMaxRecentColors = 5;

const char* const kLanguageCodes[]
    = { "en", "fr", "de", "jp", "cn", "ch", "es", "it", "pt", "ru", "ko", "id" };
constexpr int kLanguageCount = int(sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0]));

const char* const kExpUnits[] = { "pixel", "mm", "cm", "in" };

// Built-in text margins: left and right, top and bottom, by topic kind.
const double kDefaultMargins[kMarginKinds][2] = { { 18, 14 }, { 16, 7 }, { 7, 2 }, { 12, 7 }, { 4, 4 } };

// The first read of "settings.xml" is done by one thread at a time, so a
// second caller waits and then finds it done.
QMutex& firstLoadMutex()
{
    static QMutex mutex;
    return mutex;
}

QString settingsVersionText()
{
    const LMVersion version;
    return QStringLiteral("%1.%2.%3").arg(version.getMajor()).arg(version.getMinor()).arg(version.getBuild());
}

template <typename T> T& field(LMConfig& config, const Member& member)
{
    return config.*std::get<T LMConfig::*>(member);
}

template <typename T> const T& field(const LMConfig& config, const Member& member)
{
    return config.*std::get<T LMConfig::*>(member);
}

QString shortNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString fullNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void setText(QDomElement& element, const QString& name, const QString& value)
{
    element.setAttribute(name, XmlSanitizer::clean(value));
}

bool hasValue(const QDomElement& element, const QString& name, QString& value)
{
    value = element.attribute(name);
    return !value.isEmpty();
}

int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void readRect(QRect& rect, const QDomElement& element, bool clampOrigin)
{
    QString text;
    // Work in 64 bits so that no file can overflow the edges.
    qint64 left = rect.left();
    qint64 top = rect.top();
    qint64 right = rect.right();
    qint64 bottom = rect.bottom();
    if (hasValue(element, QStringLiteral("X"), text)) {
        left = text.toInt();
        if (clampOrigin)
            left = std::max<qint64>(left, 0);
    }
    if (hasValue(element, QStringLiteral("Y"), text)) {
        top = text.toInt();
        if (clampOrigin)
            top = std::max<qint64>(top, 0);
    }
    if (hasValue(element, QStringLiteral("Width"), text))
        right = left + std::max(text.toInt(), 0) - 1;
    if (hasValue(element, QStringLiteral("Height"), text))
        bottom = top + std::max(text.toInt(), 0) - 1;
    rect.setCoords(clampToInt(left), clampToInt(top), clampToInt(right), clampToInt(bottom));
}

void writeRect(QDomElement& element, const QRect& rect)
{
    const qint64 width = qint64(rect.right()) - rect.left() + 1;
    const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
    element.setAttribute(QStringLiteral("X"), rect.left());
    element.setAttribute(QStringLiteral("Y"), rect.top());
    element.setAttribute(QStringLiteral("Width"), QString::number(width));
    element.setAttribute(QStringLiteral("Height"), QString::number(height));
}

const char* const kMarginNames[] = { "LeftMargin", "RightMargin", "TopMargin", "BottomMargin" };
// Sides of the margin attributes above in the record's order (left, top, right, bottom).
const int kMarginSides[] = { 0, 2, 1, 3 };

QStringList splitList(const QString& value)
{
    QString text = value;
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

// The settings file in a fixed form: attributes in the order each kind
// defines (a DOM keeps them in hash order, which changes from run to run),
// four spaces of indent, every text through the XML sanitiser.
int attributeRank(const QString& name)
{
    static const char* const order[] = { "Version", "V", "M", "X", "Y", "Width", "Height", "LeftMargin",
        "RightMargin", "TopMargin", "BottomMargin" };
    for (int i = 0; i < int(sizeof(order) / sizeof(order[0])); ++i) {
        if (name == QLatin1String(order[i]))
            return i;
    }
    return int(sizeof(order) / sizeof(order[0]));
}

void writeSortedAttributes(XmlStreamWriter& writer, const QDomElement& element)
{
    const QDomNamedNodeMap map = element.attributes();
    QVector<QDomAttr> attributes;
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).toAttr();
    std::sort(attributes.begin(), attributes.end(), [](const QDomAttr& a, const QDomAttr& b) {
        const int rankA = attributeRank(a.name());
        const int rankB = attributeRank(b.name());
        return rankA != rankB ? rankA < rankB : a.name() < b.name();
    });
    for (const QDomAttr& attribute : attributes)
        writer.writeAttribute(attribute.name(), attribute.value());
}

void writeElement(XmlStreamWriter& writer, const QDomElement& element)
{
    writer.writeStartElement(element.tagName());
    writeSortedAttributes(writer, element);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        writeElement(writer, child);
    writer.writeEndElement();
}

QByteArray settingsBytes(const QDomElement& root)
{
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    XmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writeElement(writer, root);
    writer.writeEndDocument();
    return bytes;
}

} // namespace

LMConfig::LMConfig()
{
    for (auto& record : m_customMarginsF)
        std::fill(std::begin(record), std::end(record), kNotCustomised);
    m_lastCheckedUpdateTime = QDateTime::currentDateTime().addDays(-31);
    m_lastTipWarpLineDate = QDate::currentDate().addDays(-31);
}

LMConfig::LMConfig(const LMConfig& other)
    : LMConfig()
{
    *this = other;
}

LMConfig::~LMConfig() = default;

LMConfig& LMConfig::operator=(const LMConfig& other)
{
    if (this == &other)
        return *this;
    int count = 0;
    const Key* table = keys(count);
    for (int i = 0; i < count; ++i) {
        const Member& member = table[i].member;
        std::visit(
            [this, &other](auto pointer) {
                if constexpr (!std::is_same_v<decltype(pointer), std::monostate>)
                    this->*pointer = other.*pointer;
            },
            member);
    }
    m_langID = other.m_langID;
    m_isUploadedJobInfo = other.m_isUploadedJobInfo;
    m_snapPickDist = other.m_snapPickDist;
    m_hitPickDist = other.m_hitPickDist;
    m_guidePickDist = other.m_guidePickDist;
    std::copy(&other.m_customMarginsF[0][0], &other.m_customMarginsF[0][0] + kMarginKinds * 4,
        &m_customMarginsF[0][0]);
    std::copy(std::begin(other.m_workDay), std::end(other.m_workDay), std::begin(m_workDay));
    std::copy(std::begin(other.m_printMargins), std::end(other.m_printMargins), std::begin(m_printMargins));
    m_formatUserSetMask = other.m_formatUserSetMask;
    m_recentColors = other.m_recentColors;
    m_recentFileManager = other.m_recentFileManager;
    for (int slot = 0; slot < kSecretCount; ++slot) {
        m_secretInStore[slot] = other.m_secretInStore[slot];
        m_secretInStoreKnown[slot] = other.m_secretInStoreKnown[slot];
        m_secretLegacy[slot] = other.m_secretLegacy[slot];
    }
    return *this;
}

// --- settings.xml ----------------------------------------------------------

bool LMConfig::load(const QString& fileName)
{
    loadIni();
    return loadXml(fileName);
}

void LMConfig::loadIni()
{
    if (m_iniLoaded)
        return;
    m_iniLoaded = true;
    initIniSettings();
}

bool LMConfig::save(const QString& fileName)
{
    saveIniSettings();
    return saveXml(fileName);
}

bool LMConfig::readXmlFile(const QString& path, QDomDocument& doc) const
{
    doc = QDomDocument();
    return !path.isEmpty() && LMFilePathManager::loadXmlFile(doc, path);
}

bool LMConfig::loadXml(const QString& fileName)
{
    if (s_isLoaded.load(std::memory_order_acquire))
        return true;
    QMutexLocker firstLoad(&firstLoadMutex());
    if (s_isLoaded.load(std::memory_order_acquire))
        return true;

    QDomDocument doc;
    const bool fromUser = readXmlFile(LMFilePathManager::configPath(fileName), doc);
    const QString defaultPath = ResourceMgr::configPath(QString()) + fileName;
    if (!fromUser && !readXmlFile(defaultPath, doc)) {
        RuningLog::errorLog(QStringLiteral("LMConfig::load failed."));
        RuningLog::errorLog(QStringLiteral("CURRENT PATH is empty? ")
            + (QDir::currentPath().isEmpty() ? QStringLiteral("1") : QStringLiteral("0")));
        return false;
    }

    bool result = false;
    bool pendingReads[kSecretCount] = { false, false, false, false };
    {
        QMutexLocker walk(&m_settingsMutex);
        for (QDomElement root = doc.firstChildElement(); !root.isNull(); root = root.nextSiblingElement()) {
            if (root.tagName() == QLatin1String("Settings"))
                result = applySettings(root, pendingReads);
        }
    }
    resolveSecrets(pendingReads);

    if (m_firstStartSinceEpoch == 0) {
        m_firstStartSinceEpoch = QDateTime::currentMSecsSinceEpoch() / 1000;
        saveIniSettings();
        saveXml(QStringLiteral("settings.xml"));
    }

    if (fromUser) {
        QDomDocument defaults;
        if (!readXmlFile(defaultPath, defaults)) {
            RuningLog::errorLog(QStringLiteral("LMConfig::load failed."));
            return false;
        }
        applyDefaultCopy(defaults);
    }

    switch (m_localLangID) {
    case 200:
        LMVersion::s_langPackingID = 1;
        break;
    case 300:
        LMVersion::s_langPackingID = 2;
        break;
    case 400:
        LMVersion::s_langPackingID = 3;
        break;
    case 500:
        LMVersion::s_langPackingID = 4;
        break;
    case 600:
        LMVersion::s_langPackingID = 5;
        break;
    case 700:
        LMVersion::s_langPackingID = 6;
        break;
    case 800:
        LMVersion::s_langPackingID = 7;
        break;
    case 900:
        LMVersion::s_langPackingID = 8;
        break;
    case 1000:
        LMVersion::s_langPackingID = 9;
        break;
    case 1100:
        LMVersion::s_langPackingID = 10;
        break;
    default:
        LMVersion::s_langPackingID = 0;
        break;
    }

    // The note window always opens at its own place.
    m_noteDlgPos = QRect();

    s_isLoaded.store(true, std::memory_order_release);
    return result;
}

// The application's copy decides the language and install package of the
// build, whatever the user's copy says.
void LMConfig::applyDefaultCopy(const QDomDocument& doc)
{
    const QDomElement root = doc.firstChildElement(QStringLiteral("Settings"));
    if (root.isNull())
        return;
    const QDomElement lang = root.firstChildElement(QStringLiteral("LocalLangID"));
    if (!lang.isNull()) {
        bool ok = false;
        const uint value = lang.attribute(QStringLiteral("V")).toUInt(&ok);
        if (ok && value >= 100 && value <= uint(std::numeric_limits<int>::max()))
            m_localLangID = int(value);
    }
    const QDomElement package = root.firstChildElement(QStringLiteral("AdPackage"));
    QString text;
    if (!package.isNull() && hasValue(package, QStringLiteral("V"), text))
        m_adPackage = text.toInt();
}

bool LMConfig::saveXml(const QString& fileName)
{
    const QString path = LMFilePathManager::configPath(fileName);
    if (path.isEmpty())
        return false;

    storeChangedSecrets();

    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Settings"));
    root.setAttribute(QStringLiteral("Version"), settingsVersionText());
    doc.appendChild(root);
    saveTo(root);

    // A crash or a full disk while writing must never cost the old settings.
    if (!saveWholeFile(path, settingsBytes(root))) {
        RuningLog::errorLog(QStringLiteral("LMConfig::saveXml could not write ") + path);
        return false;
    }
    return true;
}

bool LMConfig::loadFrom(const QDomElement& root, const QString& unused)
{
    Q_UNUSED(unused);
    bool pendingReads[kSecretCount] = { false, false, false, false };
    const bool result = applySettings(root, pendingReads);
    resolveSecrets(pendingReads);
    return result;
}

bool LMConfig::applySettings(const QDomElement& root, bool pendingReads[])
{
    if (root.isNull())
        return false;

    const QString version = root.attribute(QStringLiteral("Version"));
    if (!version.isEmpty()) {
        m_fileVersion = version;
        const LMVersion fileVersion(version);
        const LMVersion ours(settingsVersionText());
        if (fileVersion.getMajor() != ours.getMajor() || fileVersion.getMinor() != ours.getMinor())
            m_hasShowLayoutTips = false;
    }

    bool multiAppRead = false;
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const Key* key = findKey(element.tagName());
        if (!key)
            continue;
        readKey(*key, element, pendingReads);
        multiAppRead = multiAppRead || key->kind == Kind::MultiApp;
    }
    // The small file follows the switch once per read: a damaged file that
    // repeats the key thousands of times would otherwise rewrite it as often.
    if (multiAppRead)
        saveMultiOpenAPPStatus(m_multiApp ? 1 : 0);

    m_recentFileManager.m_maxCount = m_recentFileNum;

    return true;
}

void LMConfig::readKey(const Key& key, const QDomElement& element, bool pendingReads[])
{
    const QString value = element.attribute(QStringLiteral("V"));
    const Member& member = key.member;
    bool ok = false;
    switch (key.kind) {
    case Kind::Bool:
    case Kind::ReadOnlyBool:
        field<bool>(*this, member) = DataFormat::stringToBool(value);
        break;
    case Kind::BoolInt:
        field<bool>(*this, member) = value.toInt() != 0;
        break;
    case Kind::Int:
        field<int>(*this, member) = value.toInt();
        break;
    case Kind::Count: {
        // An unreadable count keeps its value: 0 would switch undo off or
        // empty the recent lists without the user asking.
        const qint64 number = value.toLongLong(&ok);
        if (ok)
            field<int>(*this, member) = int(std::clamp<qint64>(number, 0, kMaxCount));
        break;
    }
    case Kind::UInt:
        field<unsigned int>(*this, member) = value.toUInt();
        break;
    case Kind::UInt16:
        field<quint16>(*this, member) = quint16(value.toUInt());
        break;
    case Kind::Int64:
        field<qint64>(*this, member) = value.toLongLong();
        break;
    case Kind::Float:
        field<float>(*this, member) = float(value.toDouble());
        break;
    case Kind::Double:
        field<double>(*this, member) = value.toDouble();
        break;
    case Kind::DoubleFull:
        field<double>(*this, member) = double(float(value.toDouble()));
        break;
    case Kind::String:
        field<QString>(*this, member) = value;
        break;
    case Kind::List:
        if (!value.isEmpty())
            field<QStringList>(*this, member) = splitList(value);
        break;
    case Kind::Rect:
    case Kind::RectClamped:
        readRect(field<QRect>(*this, member), element, key.kind == Kind::RectClamped);
        break;
    case Kind::Margins:
        for (int i = 0; i < 4; ++i) {
            QString text;
            if (!hasValue(element, QLatin1String(kMarginNames[i]), text))
                continue;
            const double margin = text.toDouble();
            m_customMarginsF[key.arg][kMarginSides[i]] = margin >= kCustomisedFrom ? margin : kNotCustomised;
        }
        break;
    case Kind::Format: {
        field<QString>(*this, member) = value;
        QString mark;
        if (hasValue(element, QStringLiteral("M"), mark))
            m_formatUserSetMask |= 1u << key.arg;
        break;
    }
    case Kind::Secret:
        if (value.isEmpty()) {
            pendingReads[key.arg] = true;
        } else {
            // An older file kept the secret in the clear: use it, and keep
            // it in the file until the credential store has confirmed it.
            field<QString>(*this, member) = value;
            m_secretLegacy[key.arg] = value;
            m_secretInStoreKnown[key.arg] = false;
            pendingReads[key.arg] = false;
        }
        break;
    case Kind::ExpUnit: {
        int unit = 0;
        for (int i = 1; i < 4; ++i) {
            if (value == QLatin1String(kExpUnits[i]))
                unit = i;
        }
        field<int>(*this, member) = unit;
        break;
    }
    case Kind::Language: {
        int id = 0;
        for (int i = 0; i < kLanguageCount; ++i) {
            if (value == QLatin1String(kLanguageCodes[i]))
                id = i;
        }
        m_langID = id;
        LMVersion::s_langID = id;
        break;
    }
    case Kind::WorkDay:
        if (!value.isEmpty()) {
            const QStringList parts = value.split(QLatin1Char(';'), Qt::KeepEmptyParts);
            for (int i = 0; i < 7 && i < parts.size(); ++i)
                m_workDay[i] = parts.at(i) == QLatin1String("1");
        }
        break;
    case Kind::PrintMargins:
        if (!value.isEmpty()) {
            const QStringList parts = value.split(QLatin1Char(';'), Qt::KeepEmptyParts);
            if (parts.size() == 4) {
                for (int i = 0; i < 4; ++i)
                    m_printMargins[i] = parts.at(i).toInt();
            }
        }
        break;
    case Kind::UiTheme: {
        const unsigned int index = value.toUInt();
        field<unsigned int>(*this, member) = index == 1 ? 0 : index;
        break;
    }
    case Kind::ApplyTextPaste: {
        const unsigned int choice = value.toUInt();
        field<unsigned int>(*this, member) = choice >= 2 ? 0 : choice;
        break;
    }
    case Kind::MultiApp:
        // "multiapp.cfg" is written by applySettings once the file is read.
        field<bool>(*this, member) = DataFormat::stringToBool(value);
        break;
    }
}

void LMConfig::saveTo(QDomElement& root) const
{
    QDomDocument doc = root.ownerDocument();
    int count = 0;
    const Key* table = keys(count);
    for (int i = 0; i < count; ++i) {
        const Key& key = table[i];
        if (key.kind == Kind::ReadOnlyBool)
            continue;
        QDomElement element = doc.createElement(QLatin1String(key.name));
        writeKey(key, element);
        root.appendChild(element);
    }
}

void LMConfig::writeKey(const Key& key, QDomElement& element) const
{
    const QString V = QStringLiteral("V");
    const Member& member = key.member;
    switch (key.kind) {
    case Kind::Bool:
    case Kind::BoolInt:
    case Kind::MultiApp:
    case Kind::ReadOnlyBool:
        element.setAttribute(V, field<bool>(*this, member) ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case Kind::Int:
    case Kind::Count:
        element.setAttribute(V, field<int>(*this, member));
        break;
    case Kind::UInt:
    case Kind::UiTheme:
    case Kind::ApplyTextPaste:
        element.setAttribute(V, field<unsigned int>(*this, member));
        break;
    case Kind::UInt16:
        element.setAttribute(V, uint(field<quint16>(*this, member)));
        break;
    case Kind::Int64:
        element.setAttribute(V, field<qint64>(*this, member));
        break;
    case Kind::Float:
        element.setAttribute(V, shortNumber(double(field<float>(*this, member))));
        break;
    case Kind::Double:
        element.setAttribute(V, shortNumber(field<double>(*this, member)));
        break;
    case Kind::DoubleFull:
        element.setAttribute(V, fullNumber(field<double>(*this, member)));
        break;
    case Kind::String:
        setText(element, V, field<QString>(*this, member));
        break;
    case Kind::List:
        setText(element, V, field<QStringList>(*this, member).join(QLatin1Char(';')));
        break;
    case Kind::Rect:
    case Kind::RectClamped:
        writeRect(element, field<QRect>(*this, member));
        break;
    case Kind::Margins:
        for (int i = 0; i < 4; ++i)
            element.setAttribute(
                QLatin1String(kMarginNames[i]), fullNumber(m_customMarginsF[key.arg][kMarginSides[i]]));
        break;
    case Kind::Format:
        setText(element, V, field<QString>(*this, member));
        if (m_formatUserSetMask & (1u << key.arg))
            element.setAttribute(QStringLiteral("M"), QStringLiteral("TRUE"));
        break;
    case Kind::Secret: {
        // Secrets live in the credential store. Only a value an older file
        // already held in the clear, unchanged and not yet confirmed by the
        // store, is written back where it was, so that it is not lost.
        const QString& legacy = m_secretLegacy[key.arg];
        const bool keepLegacy = !legacy.isEmpty() && legacy == field<QString>(*this, member);
        setText(element, V, keepLegacy ? legacy : QString());
        break;
    }
    case Kind::ExpUnit: {
        const int unit = field<int>(*this, member);
        element.setAttribute(V, QLatin1String(kExpUnits[unit >= 0 && unit < 4 ? unit : 0]));
        break;
    }
    case Kind::Language:
        element.setAttribute(
            V, QLatin1String(kLanguageCodes[m_langID >= 0 && m_langID < kLanguageCount ? m_langID : 0]));
        break;
    case Kind::WorkDay: {
        QStringList flags;
        for (bool day : m_workDay)
            flags << (day ? QStringLiteral("1") : QStringLiteral("0"));
        element.setAttribute(V, flags.join(QLatin1Char(';')));
        break;
    }
    case Kind::PrintMargins: {
        QStringList numbers;
        for (int margin : m_printMargins)
            numbers << QString::number(margin);
        element.setAttribute(V, numbers.join(QLatin1Char(';')));
        break;
    }
    }
}

// --- secrets ---------------------------------------------------------------

void LMConfig::resolveSecrets(const bool pendingReads[])
{
    int count = 0;
    const Key* table = keys(count);
    for (int i = 0; i < count; ++i) {
        const Key& key = table[i];
        if (key.kind != Kind::Secret)
            continue;
        const int slot = key.arg;
        QString& value = field<QString>(*this, key.member);
        LMSecretStore* store = LMSecretStore::instance();
        if (pendingReads[slot]) {
            QString stored;
            switch (store->readSecret(secretName(slot), stored)) {
            case LMSecretStore::Found:
                value = stored;
                m_secretInStore[slot] = stored;
                m_secretInStoreKnown[slot] = true;
                break;
            case LMSecretStore::NotFound:
                value.clear();
                m_secretInStore[slot].clear();
                m_secretInStoreKnown[slot] = true;
                break;
            case LMSecretStore::Failed:
                // Keep what we have; the store may answer another time.
                m_secretInStoreKnown[slot] = false;
                break;
            }
            m_secretLegacy[slot].clear();
        } else if (!m_secretLegacy[slot].isEmpty() && !m_secretInStoreKnown[slot]) {
            if (store->writeSecret(secretName(slot), m_secretLegacy[slot])) {
                m_secretInStore[slot] = m_secretLegacy[slot];
                m_secretInStoreKnown[slot] = true;
                m_secretLegacy[slot].clear();
            } else {
                RuningLog::errorLog(QStringLiteral("LMConfig: the credential store did not take ")
                    + secretName(slot) + QStringLiteral("; it stays where it was"));
            }
        }
    }
}

void LMConfig::storeChangedSecrets()
{
    int count = 0;
    const Key* table = keys(count);
    for (int i = 0; i < count; ++i) {
        const Key& key = table[i];
        if (key.kind != Kind::Secret)
            continue;
        const int slot = key.arg;
        const QString& value = field<QString>(*this, key.member);
        if (m_secretInStoreKnown[slot] && m_secretInStore[slot] == value)
            continue;
        LMSecretStore* store = LMSecretStore::instance();
        if (value.isEmpty()) {
            // Only a secret we know to be stored is removed: an empty value
            // may just mean the store could not be read in this run.
            if (m_secretInStoreKnown[slot] && store->removeSecret(secretName(slot)))
                m_secretInStore[slot].clear();
            continue;
        }
        if (store->writeSecret(secretName(slot), value)) {
            m_secretInStore[slot] = value;
            m_secretInStoreKnown[slot] = true;
            m_secretLegacy[slot].clear();
        } else {
            RuningLog::errorLog(QStringLiteral("LMConfig: the credential store did not take ")
                + secretName(slot) + QStringLiteral("; it is not written to any file"));
        }
    }
}

// --- recent lists ----------------------------------------------------------

namespace {
void moveToFront(QStringList& list, const QString& value, int limit)
{
    list.removeOne(value);
    list.prepend(value);
    if (list.size() > limit)
        list.removeLast();
}
} // namespace

void LMConfig::insertFontColor(const QString& color)
{
    if (color.isEmpty())
        return;
    moveToFront(m_fontColors, color, kMaxFontColors);
    moveToFront(m_recentColors, color, kMaxRecentColors);
}

void LMConfig::insertShapeColor(const QString& color)
{
    if (color.isEmpty())
        return;
    moveToFront(m_shapeColors, color, kMaxFontColors);
    moveToFront(m_recentColors, color, kMaxRecentColors);
}

void LMConfig::recordRecentFontFamilies(const QStringList& families)
{
    m_recentFontFamilies = families;
}

// --- text margins ----------------------------------------------------------

double LMConfig::defaultMarginsF(int kind, unsigned side)
{
    if (kind < 0 || kind >= kMarginKinds || side > 3)
        return 0;
    return kDefaultMargins[kind][side % 2];
}

double LMConfig::customMarginsF(int kind, unsigned side) const
{
    if (kind < 0 || kind >= kMarginKinds || side > 3)
        return 0;
    const double stored = m_customMarginsF[kind][side];
    return stored >= kCustomisedFrom ? stored : defaultMarginsF(kind, side);
}

void LMConfig::setCustomMarginsF(int kind, unsigned side, double value)
{
    if (kind < 0 || kind >= kMarginKinds || side > 3)
        return;
    m_customMarginsF[kind][side] = value;
}

void LMConfig::clearCustomMarginsF(int kind)
{
    if (kind < 0 || kind >= kMarginKinds)
        return;
    std::fill(std::begin(m_customMarginsF[kind]), std::end(m_customMarginsF[kind]), kNotCustomised);
}

bool LMConfig::isDefaultMarginsF(QMarginsF& margins, unsigned typeCode) const
{
    int kind = -1;
    switch (typeCode) {
    case 27:
        kind = 0;
        break;
    case 28:
    case 30:
        kind = 1;
        break;
    case 29:
        kind = 2;
        break;
    case 31:
        kind = 4;
        break;
    case 32:
        kind = 3;
        break;
    default:
        return false;
    }
    margins = QMarginsF(
        customMarginsF(kind, 0), customMarginsF(kind, 1), customMarginsF(kind, 2), customMarginsF(kind, 3));
    return std::all_of(std::begin(m_customMarginsF[kind]), std::end(m_customMarginsF[kind]),
        [](double value) { return value < kCustomisedFrom; });
}

// --- other questions -------------------------------------------------------

int LMConfig::uiLang(const QString& locale)
{
    struct Rule
    {
        const char* text;
        bool contains;
        int id;
    };
    static const Rule rules[] = {
        { "en", true, 0 },
        { "zh_CN", false, 4 },
        { "fr", true, 1 },
        { "de", true, 2 },
        { "ja_JP", false, 3 },
        { "es", true, 6 },
        { "it_IT", false, 7 },
        { "pt-PT", false, 8 },
        { "pt_PT", false, 8 },
        { "ru_RU", false, 9 },
        { "zh_TW", false, 5 },
        { "zh_HK", false, 5 },
        { "ko_KR", false, 10 },
    };
    int id = 0;
    for (const Rule& rule : rules) {
        const QLatin1String text(rule.text);
        if (rule.contains ? locale.contains(text) : locale == text) {
            id = rule.id;
            break;
        }
    }
    m_langID = id;
    LMVersion::s_langID = id;
    return (id + 1) * 100;
}

bool LMConfig::blockNetworkWithoutConsent()
{
    return false;
}
