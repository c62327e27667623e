#include "lmfilepathmanager.h"

#include "lmversion.h"
#include "runinglog.h"
#include "xmlparser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtDebug>

#include <atomic>

const char* const kAutoSave = "autosave";

namespace {

std::atomic<int> s_tmpFileInd{1};
std::atomic<int> s_tmpFolderInd{1};
std::atomic<int> s_randCounter{0};

constexpr const char* kBrandFolder = "Corvane";
constexpr qint64 kMaxRemovableAgeSecs = 21599;

QString cutAtLastSlash(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? path.left(slash) : path;
}

bool ensureDir(const QString& path)
{
    QDir dir(path);
    return dir.exists() || dir.mkpath(QStringLiteral("."));
}

QString indexString(std::atomic<int>& counter)
{
    QString text = QString::number(counter.fetch_add(1));
    while (text.size() < 3)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString processTempName()
{
    return QStringLiteral("tempFile/") + QString::number(QCoreApplication::applicationPid());
}

bool isInside(const QString& path, const QString& root, bool allowEqual)
{
    if (root.isEmpty())
        return false;
    if (path == root)
        return allowEqual;
    return path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// The folders removeDir may touch: inside the configuration folder, or the
// per-process temporary folder (which can live beside the executable when the
// configuration folder is unavailable).
bool isRemovable(const QString& canonical)
{
    const QString config = QFileInfo(LMFilePathManager::configPath()).canonicalFilePath();
    if (isInside(canonical, config, false))
        return true;
    const QString fallbackTemp =
        QFileInfo(LMFilePathManager::macAppPath() + QLatin1Char('/') + processTempName()).canonicalFilePath();
    return isInside(canonical, fallbackTemp, true);
}

bool removeEntries(const QString& folder)
{
    bool ok = true;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink())
            ok = QDir(info.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(info.filePath()) && ok;
    }
    return ok;
}

// Returns false when something could not be removed or the folder was refused.
bool removeDirChecked(const QString& path, bool whole)
{
    RuningLog::log(QStringLiteral("removeDir:") + path);
    if (path.isEmpty() || path == QLatin1String("/"))
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (info.isSymLink() || !info.isDir()) {
        RuningLog::errorLog(QStringLiteral("removeDir: refused, not a folder: ") + path);
        return false;
    }
    const QString canonical = info.canonicalFilePath();
    if (!isRemovable(canonical)) {
        RuningLog::errorLog(QStringLiteral("removeDir: refused, outside the program's folders: ") + path);
        return false;
    }
    if (whole)
        return QDir(canonical).removeRecursively();
    return removeEntries(canonical);
}

bool isMacOS156()
{
    static const bool value = [] {
        const auto v = QOperatingSystemVersion::current();
        return v.type() == QOperatingSystemVersion::MacOS && v.majorVersion() == 15 && v.minorVersion() == 6;
    }();
    return value;
}

} // namespace

QString LMFilePathManager::configPath(const QString& name)
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (path.isEmpty()) {
        RuningLog::errorLog(QStringLiteral("LMFilePathManager::configPath failed"));
        return QString();
    }
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);

    const QString product = LMVersion::productName();
    if (!path.endsWith(product)) {
        if (!path.endsWith(QLatin1String(kBrandFolder))) {
            path += QLatin1Char('/') + QLatin1String(kBrandFolder);
            if (!ensureDir(path)) {
                RuningLog::errorLog(QStringLiteral("LMFilePathManager::configPath failed to mkdir: ") + path);
                return QString();
            }
        }
        path += QLatin1Char('/') + product;
    }
    if (!ensureDir(path)) {
        RuningLog::errorLog(QStringLiteral("LMFilePathManager::configPath failed to mkdir: ") + path);
        return QString();
    }
    if (!name.isEmpty())
        path += QLatin1Char('/') + name;
    return path;
}

QString LMFilePathManager::configDir(const QString& name)
{
    const QString base = configPath();
    if (base.isEmpty() || name.isEmpty())
        return base;
    const QString path = base + QLatin1Char('/') + name;
    return ensureDir(path) ? path : QString();
}

QString LMFilePathManager::templatePath(const QString& name)
{
    const QString relative = processTempName();
    QString path = configDir(relative);
    if (path.isEmpty()) {
        path = macAppPath() + QLatin1Char('/') + relative;
        if (!ensureDir(path)) {
            RuningLog::errorLog(QStringLiteral("templatePath: Failed to mkdir: ") + path);
            return QString();
        }
    }
    if (!name.isEmpty())
        path += QLatin1Char('/') + name;
    return path;
}

QString LMFilePathManager::templateFolder(const QString& name)
{
    if (!name.isEmpty()) {
        const QString path = templatePath(name);
        if (path.isEmpty())
            return path;
        if (!ensureDir(path))
            RuningLog::errorLog(QStringLiteral("templateFolder: Failed to mkdir: ") + path);
        return path + QLatin1Char('/');
    }

    // A random folder is claimed by creating it: mkdir fails when another
    // thread or process made the same name first, and then we draw again.
    QString path;
    for (int attempt = 0; attempt < 64; ++attempt) {
        path = templatePath(fileRandName());
        if (path.isEmpty())
            return path;
        if (QDir().mkdir(path))
            return path + QLatin1Char('/');
        if (!QFileInfo::exists(path))
            break;
    }
    RuningLog::errorLog(QStringLiteral("templateFolder: Failed to mkdir: ") + path);
    return path + QLatin1Char('/');
}

QString LMFilePathManager::templatePathName(const QString& name)
{
    return templatePath(QStringLiteral("corvane_temp_") + fileRandName() + name);
}

QString LMFilePathManager::fileRandName()
{
    const QTime now = QTime::currentTime();
    const int previous = s_randCounter.fetch_add(1);
    return QString::number(now.hour(), 16) + QString::number(now.minute(), 16)
        + QString::number(now.second(), 16) + QString::number(now.msec(), 16)
        + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
        + QString::number(static_cast<unsigned>(previous) / 256u, 16);
}

QString LMFilePathManager::shortRandName()
{
    // Callers cut the last six characters off a name made with this, so the
    // form stays "ddhh" and one or two hex digits.
    return QDateTime::currentDateTime().toString(QStringLiteral("ddhh"))
        + QString::number(QRandomGenerator::global()->bounded(256), 16);
}

QString LMFilePathManager::fileIndStr()
{
    return indexString(s_tmpFileInd);
}

QString LMFilePathManager::folderIndStr()
{
    return indexString(s_tmpFolderInd);
}

QString LMFilePathManager::autosaveFilePath(const QString& folder)
{
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return configDir(QLatin1String(kAutoSave));
}

QString LMFilePathManager::macAppPath()
{
    QString exeDir;
    if (QCoreApplication::instance())
        exeDir = QCoreApplication::applicationDirPath();
    else
        exeDir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    // The executable sits in <prefix>/bin; what a desktop bundle keeps in its
    // Contents folder lives in <prefix>/share/tessaly.
    return cutAtLastSlash(exeDir) + QStringLiteral("/share/tessaly");
}

void LMFilePathManager::removeDir(const QString& path, bool whole)
{
    removeDirChecked(path, whole);
}

bool LMFilePathManager::loadXmlFile(QDomDocument& document, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        RuningLog::errorLog(QStringLiteral("LMFilePathManager::loadXmlFile failed: ") + file.errorString());
        RuningLog::errorLog(QStringLiteral("Failed path: ") + path);
        return false;
    }
    if (isMacOS156()) {
        RuningLog::log(QStringLiteral("load xml in macOS 15.6.x"));
        qWarning("load xml in macOS 15.6.x");
        if (file.size() == 0) {
            RuningLog::errorLog(QStringLiteral("LMFilePathManager::loadXmlFile: Empty file (macOS 15.6.1 fix): ")
                                + path);
            return false;
        }
        const QByteArray probe = file.readAll();
        file.seek(0);
        if (probe.isEmpty()) {
            RuningLog::errorLog(
                QStringLiteral("LMFilePathManager::loadXmlFile: Invalid file content (macOS 15.6.1 fix): ") + path);
            return false;
        }
    } else {
        qWarning("load xml not in macOS 15.6.x");
    }

    if (!XmlParser::nestingWithinBounds(&file)) {
        file.close();
        RuningLog::log(QStringLiteral("loadXmlFile err: nested deeper than %1 levels    %2")
                           .arg(XmlParser::kMaxNestingDepth)
                           .arg(path));
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    const bool ok = document.setContent(&file, false, &message, &line, &column);
    file.close();
    if (!ok) {
        RuningLog::log(QStringLiteral("loadXmlFile err == %1 %2    %3").arg(line).arg(message, path));
        return false;
    }
    return true;
}

LMTemporaryDir::LMTemporaryDir(bool remove)
    : m_remove(remove)
{
}

LMTemporaryDir::~LMTemporaryDir()
{
    if (!m_remove || m_path.isEmpty() || m_path == QLatin1String("/"))
        return;
    if (!m_path.contains(LMVersion::productName(), Qt::CaseInsensitive))
        return;
    const QFileInfo info(m_path);
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.metadataChangeTime();
    // An unsigned difference makes a folder dated in the future look ancient.
    const quint64 age = static_cast<quint64>(QDateTime::currentSecsSinceEpoch() - created.toSecsSinceEpoch());
    if (!created.isValid() || age > static_cast<quint64>(kMaxRemovableAgeSecs))
        return;
    if (!removeDirChecked(m_path, true))
        RuningLog::errorLog(QStringLiteral("TemplateDir: Failed to remove corvane temporary files."));
}

QString LMTemporaryDir::path()
{
    if (m_path.isEmpty())
        m_path = LMFilePathManager::templateFolder();
    return m_path;
}
