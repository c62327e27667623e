// The four small settings files beside "settings.xml": "settings.ini",
// "baseSettings.cfg", "multiapp.cfg" and "opengl.cfg".

#include "lmconfig.h"

#include "lmdocument.h"

#include "lmfilepathmanager.h"
#include "runinglog.h"
#include "savefile.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QSettings>
#include <QTemporaryFile>

#include <memory>

namespace {

constexpr int kBaseSettingsStreamVersion = 17; // the Qt 5.6 layout

// Every small file is replaced only after its new content is complete.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    return !path.isEmpty() && saveWholeFile(path, bytes);
}

QString readTrimmed(const QString& path, bool* opened)
{
    QFile file(path);
    *opened = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    if (!*opened)
        return QString();
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

// The type of a value that QSettings keeps as "@Variant(...)": the first four
// bytes of the unescaped value, big-endian. -1 when the line holds no such
// value, -2 when the type cannot be read.
int variantType(const QByteArray& line)
{
    const int equals = line.indexOf('=');
    if (equals < 0)
        return -1;
    QByteArray value = line.mid(equals + 1).trimmed();
    if (value.startsWith('"'))
        value.remove(0, 1);
    static const QByteArray kPrefix("@Variant(");
    if (!value.startsWith(kPrefix))
        return -1;
    QByteArray bytes;
    for (int i = kPrefix.size(); i < value.size() && bytes.size() < 4; ++i) {
        const char c = value.at(i);
        if (c != '\\') {
            bytes.append(c);
            continue;
        }
        if (++i >= value.size())
            return -2;
        const char e = value.at(i);
        auto digits = [&](int base) {
            uint number = 0;
            int count = 0;
            while (i + 1 < value.size() && count < 8) {
                const char d = value.at(i + 1);
                const int digit = (d >= '0' && d <= '9') ? d - '0'
                    : (base == 16 && d >= 'a' && d <= 'f') ? d - 'a' + 10
                    : (base == 16 && d >= 'A' && d <= 'F') ? d - 'A' + 10
                                                             : -1;
                if (digit < 0 || digit >= base)
                    break;
                number = number * uint(base) + uint(digit);
                ++i;
                ++count;
            }
            return number;
        };
        switch (e) {
        case 'x':
            bytes.append(char(digits(16)));
            break;
        case 'a':
            bytes.append('\a');
            break;
        case 'b':
            bytes.append('\b');
            break;
        case 'f':
            bytes.append('\f');
            break;
        case 'n':
            bytes.append('\n');
            break;
        case 'r':
            bytes.append('\r');
            break;
        case 't':
            bytes.append('\t');
            break;
        case 'v':
            bytes.append('\v');
            break;
        default:
            if (e >= '0' && e <= '7') {
                --i;
                bytes.append(char(digits(8)));
            } else {
                bytes.append(e);
            }
            break;
        }
    }
    if (bytes.size() < 4)
        return -2;
    return int((uint(uchar(bytes.at(0))) << 24) | (uint(uchar(bytes.at(1))) << 16) | (uint(uchar(bytes.at(2))) << 8)
        | uint(uchar(bytes.at(3))));
}

// QSettings decodes every "@Variant" value of the file as soon as it reads
// it, and a damaged one (a list or text whose count was flipped) makes Qt
// allocate without bound and end the program. The program itself stores
// only dates and times that way, whose decoding reads a fixed few bytes;
// lines with any other stored type are left out of the copy QSettings reads.
QByteArray withoutUnsafeVariants(const QByteArray& original)
{
    if (!original.contains("@Variant("))
        return original;
    QByteArray kept;
    kept.reserve(original.size());
    int start = 0;
    while (start < original.size()) {
        int end = original.indexOf('\n', start);
        end = end < 0 ? original.size() : end + 1;
        const QByteArray line = original.mid(start, end - start);
        const int type = variantType(line);
        if (type == -1 || type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime)
            kept += line;
        else
            RuningLog::warning(QStringLiteral("settings.ini: an unreadable stored value was left out"));
        start = end;
    }
    return kept;
}

// "settings.ini" through QSettings, never in place. Qt's INI writer renames
// its file over the old one even when the last bytes could not be written (a
// full disk leaves a cut file and reports no error), and it caches what it
// read by path. So QSettings works on a copy with a name of its own, and the
// copy's content replaces the file (through saveWholeFile) only after it was
// checked to be complete.
class IniEditor
{
public:
    explicit IniEditor(const QString& path)
        : m_path(path)
    {
        QByteArray original;
        QFile current(path);
        if (current.exists()) {
            if (!current.open(QIODevice::ReadOnly))
                return;
            original = current.readAll();
        }
        QTemporaryFile staging(path + QStringLiteral(".XXXXXX"));
        staging.setAutoRemove(false);
        if (!staging.open())
            return;
        m_staging = staging.fileName();
        original = withoutUnsafeVariants(original);
        if (staging.write(original) != original.size() || !staging.flush())
            return;
        staging.close();
        m_settings = std::make_unique<QSettings>(m_staging, QSettings::IniFormat);
    }

    ~IniEditor()
    {
        m_settings.reset();
        if (!m_staging.isEmpty())
            QFile::remove(m_staging);
    }

    IniEditor(const IniEditor&) = delete;
    IniEditor& operator=(const IniEditor&) = delete;

    // Null when not even a copy could be made; the file then stays as it is.
    QSettings* settings() { return m_settings.get(); }

    bool commit()
    {
        if (!m_settings)
            return false;
        m_settings->sync();
        const int keyCount = m_settings->allKeys().size();
        const bool written = m_settings->status() == QSettings::NoError;
        m_settings.reset();
        QByteArray bytes;
        if (!written || !readStaging(bytes) || !isComplete(bytes, keyCount))
            return false;
        return saveWholeFile(m_path, bytes);
    }

private:
    bool readStaging(QByteArray& bytes) const
    {
        QFile file(m_staging);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }

    // QSettings writes one line per key, each ending in a line feed: a cut
    // file misses a key line or its last line end.
    static bool isComplete(const QByteArray& bytes, int keyCount)
    {
        if (bytes.isEmpty())
            return keyCount == 0;
        if (!bytes.endsWith('\n'))
            return false;
        int keyLines = 0;
        for (const QByteArray& line : bytes.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')
                || trimmed.startsWith('['))
                continue;
            if (trimmed.contains('='))
                ++keyLines;
        }
        return keyLines == keyCount;
    }

    QString m_path;
    QString m_staging;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace

void LMConfig::initIniSettings()
{
    const QString path = LMFilePathManager::configPath(QStringLiteral("settings.ini"));
    if (path.isEmpty())
        return;
    const bool existed = QFileInfo::exists(path);
    IniEditor editor(path);
    if (!editor.settings()) {
        RuningLog::errorLog(QStringLiteral("LMConfig::initIniSettings cannot read ") + path);
        return;
    }
    QSettings& ini = *editor.settings();

    ini.beginGroup(QStringLiteral("UTM"));
    m_utmTag = ini.value(QStringLiteral("lumetta_utm")).toString();
    if (!m_utmTag.isEmpty()) {
        // Counted once: the next start must not report the install again.
        ini.remove(QStringLiteral("lumetta_utm"));
        ini.setValue(QStringLiteral("lumetta_utm_save"), m_utmTag);
    }
    RuningLog::log(
        QStringLiteral("----------------------------UTM date:%1------------------------").arg(m_utmTag));
    ini.endGroup();

    m_showAtlasGuide = ini.value(QStringLiteral("ShowAtlasGuide"), false).toBool();
    m_isPrivacyPolicyAgreed = ini.value(QStringLiteral("isPrivacyPolicyAgreed"), false).toBool();
    m_needShowPrivacyDialog = ini.value(QStringLiteral("needShowPrivacyDialog"), false).toBool();
    m_privacyTrackId = ini.value(QStringLiteral("privacyTrackId")).toString();
    m_isBaseMode = ini.value(QStringLiteral("isBaseMode"), m_isBaseMode).toBool();
    m_printLog = ini.value(QStringLiteral("PrintLog"), false).toBool();
    m_logLevel = ini.value(QStringLiteral("LogLevel"), 2).toInt();
    m_checkUpdateFrequency = ini.value(QStringLiteral("CheckUpdateFrequency"), 7).toInt();
    m_lastCheckedUpdateTime
        = ini.value(QStringLiteral("lastCheckedUpdateTime"), QDateTime::currentDateTime().addDays(-31))
              .toDateTime();
    m_isShowGraffitiTrace = ini.value(QStringLiteral("isShowGraffitiTrace"), true).toBool();
    m_isNeedMoreSettingsTipInNewMapStylePanel
        = existed && ini.value(QStringLiteral("isNeedMoreSettingsTipInNewMapStylePanel"), true).toBool();
    m_showWarpLineTipCount = ini.value(QStringLiteral("showWarpLineTipCount"), 0).toInt();
    m_lastTipWarpLineDate
        = ini.value(QStringLiteral("lastTipWarpLineDate"), QDate::currentDate().addDays(-31)).toDate();

    if (!m_utmTag.isEmpty() && !editor.commit())
        RuningLog::errorLog(QStringLiteral("LMConfig::initIniSettings could not write ") + path);

    // The tip counter starts again every day until the user switches the
    // tip off with -1.
    if (m_showWarpLineTipCount != -1 && m_lastTipWarpLineDate != QDate::currentDate())
        m_showWarpLineTipCount = 0;
}

void LMConfig::saveIniSettings()
{
    const QString path = LMFilePathManager::configPath(QStringLiteral("settings.ini"));
    if (path.isEmpty())
        return;
    IniEditor editor(path);
    if (!editor.settings()) {
        RuningLog::errorLog(QStringLiteral("LMConfig::saveIniSettings cannot write ") + path);
        return;
    }
    QSettings& ini = *editor.settings();
    ini.setValue(QStringLiteral("ShowAtlasGuide"), m_showAtlasGuide);
    ini.setValue(QStringLiteral("isPrivacyPolicyAgreed"), m_isPrivacyPolicyAgreed);
    ini.setValue(QStringLiteral("needShowPrivacyDialog"), m_needShowPrivacyDialog);
    ini.setValue(QStringLiteral("privacyTrackId"), m_privacyTrackId);
    ini.setValue(QStringLiteral("isBaseMode"), m_isBaseMode);
    ini.setValue(QStringLiteral("PrintLog"), m_printLog);
    ini.setValue(QStringLiteral("LogLevel"), m_logLevel);
    ini.setValue(QStringLiteral("CheckUpdateFrequency"), m_checkUpdateFrequency);
    ini.setValue(QStringLiteral("lastCheckedUpdateTime"), m_lastCheckedUpdateTime);
    ini.setValue(QStringLiteral("isShowGraffitiTrace"), m_isShowGraffitiTrace);
    ini.setValue(
        QStringLiteral("isNeedMoreSettingsTipInNewMapStylePanel"), m_isNeedMoreSettingsTipInNewMapStylePanel);
    ini.setValue(QStringLiteral("showWarpLineTipCount"), m_showWarpLineTipCount);
    ini.setValue(QStringLiteral("lastTipWarpLineDate"), m_lastTipWarpLineDate);
    if (!editor.commit())
        RuningLog::errorLog(QStringLiteral("LMConfig::saveIniSettings could not write ") + path);
}

bool LMConfig::loadBaseSettings()
{
    QFile file(LMFilePathManager::configPath(QStringLiteral("baseSettings.cfg")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
    stream.setVersion(kBaseSettingsStreamVersion);
    // A byte the file does not hold reads as 0.
    quint8 disableGPU = 0;
    quint8 crashed = 0;
    stream >> disableGPU;
    if (stream.status() != QDataStream::Ok)
        disableGPU = 0;
    stream >> crashed;
    if (stream.status() != QDataStream::Ok)
        crashed = 0;
    s_disableGPU = disableGPU != 0;
    s_LastTimeCrashed = crashed != 0;
    return true;
}

void LMConfig::saveBaseSettings()
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(kBaseSettingsStreamVersion);
        stream << quint8(s_disableGPU ? 1 : 0) << quint8(s_LastTimeCrashed ? 1 : 0);
    }
    if (!writeWhole(LMFilePathManager::configPath(QStringLiteral("baseSettings.cfg")), bytes))
        return;
    RuningLog::log(QStringLiteral("保存cfg文件崩溃历史：")
        + (s_LastTimeCrashed ? QStringLiteral("崩溃") : QStringLiteral("正常")));
}

bool LMConfig::saveMultiOpenAPPStatus(int value)
{
    return writeWhole(
        LMFilePathManager::configPath(QStringLiteral("multiapp.cfg")), QString::number(uint(value)).toUtf8());
}

bool LMConfig::saveOpenGLRendering(int mode)
{
    return writeWhole(LMFilePathManager::configPath(QStringLiteral("opengl.cfg")),
        (QStringLiteral("mode=") + QString::number(uint(mode))).toUtf8());
}

bool LMConfig::loadMultiOpenAPPStatus()
{
    bool opened = false;
    const QString text = readTrimmed(LMFilePathManager::configPath(QStringLiteral("multiapp.cfg")), &opened);
    if (!opened) {
        LMDocument::s_config.loadIni();
        LMDocument::s_config.loadXml(QStringLiteral("settings.xml"));
        return false;
    }
    LMDocument::s_config.m_multiApp = !text.isEmpty() && text.toInt() == 1;
    return true;
}

int LMConfig::loadOpenGLRendering()
{
    bool opened = false;
    const QString text = readTrimmed(LMFilePathManager::configPath(QStringLiteral("opengl.cfg")), &opened);
    if (text.isEmpty())
        return -1;
    const QStringList parts = text.split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return -1;
    return parts.last().toInt();
}
