#include "lmrecentfilemanager.h"

#include "savefile.h"

#include "md5.h"
#include "unitutil.h"

#include <lmfilepathmanager.h>
#include <runinglog.h>
#include <xmlparser.h>

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>

#include <mutex>

std::atomic<bool> LMRecentFileManager::s_isLoaded { false };
QMutex LMRuntimeRecentFileManager::s_mutex;
QString LMRuntimeRecentFileManager::s_imageOpenFolder;

namespace {

const QString kDriveSeparator = QStringLiteral("#$#");
constexpr qint64 kUnsetTimeStamp = 948382; // before 1970-01-12 UTC

// Serialises load(): the start-up thread and the main window's
// initialisation may both ask for it at nearly the same time.
std::mutex s_loadMutex;

qint64 nowSeconds()
{
    return QDateTime::currentMSecsSinceEpoch() / 1000;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).path();
}

// The part of a path that names the file: after the last "#$#" of a drive
// path, the whole path otherwise.
QString fileKey(const QString& path)
{
    const int at = path.lastIndexOf(kDriveSeparator);
    return at < 0 ? path : path.mid(at + kDriveSeparator.size());
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString shortName(const QString& location)
{
    const int slash = location.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : location.mid(slash + 1);
}

// Documents, Desktop or home folder by its short name, the first that the
// path contains.
QString shortenLocal(QString path)
{
    const QStandardPaths::StandardLocation locations[] = { QStandardPaths::DocumentsLocation,
        QStandardPaths::DesktopLocation, QStandardPaths::HomeLocation };
    for (QStandardPaths::StandardLocation location : locations) {
        const QString folder = QStandardPaths::writableLocation(location);
        // An unknown location would match everywhere.
        if (!folder.isEmpty() && path.contains(folder))
            return path.replace(folder, shortName(folder));
    }
    return path;
}

template <typename List, typename Pred> int indexWhere(const List& list, Pred pred)
{
    for (int i = 0; i < list.size(); ++i) {
        if (pred(list.at(i)))
            return i;
    }
    return -1;
}

template <typename List> int firstUnpinned(const List& list)
{
    const int i = indexWhere(list, [](const auto& entry) { return !entry.top; });
    return i < 0 ? list.size() : i;
}

template <typename List> void trim(List& list, int maxCount)
{
    while (list.size() > maxCount && !list.isEmpty())
        list.removeLast();
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes a finished document in place of `path`: the old file stays whole
// unless the new one was written completely.
bool writeDocument(const QString& path, QDomDocument& doc)
{
    if (!saveWholeFile(path, XmlParser::toBytes(doc, 4))) {
        RuningLog::errorLog(QStringLiteral("recent files: writing failed: ") + path);
        return false;
    }
    return true;
}

QDomDocument newDocument()
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    return doc;
}

QDomElement appendElement(QDomDocument& doc, QDomNode parent, const QString& name)
{
    QDomElement element = doc.createElement(name);
    parent.appendChild(element);
    return element;
}

} // namespace

bool LMRecentFileManager::RecFile::operator==(const RecFile& other) const
{
    return top == other.top && type == other.type && path == other.path && teamName == other.teamName
        && timeStamp == other.timeStamp;
}

bool RecFileInfo::operator==(const RecFileInfo& other) const
{
    if (id == 0 && !coopFileKey.isEmpty())
        return coopFileKey == other.coopFileKey;
    if (id == 0)
        return path == other.path && id == other.id && coopFileKey == other.coopFileKey;
    return path == other.path && id == other.id;
}

LMRecentFileManager::LMRecentFileManager()
    : m_maxCount(60)
    , m_recentFileFolder(documentsFolder())
    , m_libraryFolder(documentsFolder())
    , m_symbolFolder(documentsFolder())
    , m_thumbnailFolder(LMFilePathManager::configDir(QStringLiteral("Thumbnail")))
{
}

LMRecentFileManager::LMRecentFileManager(const LMRecentFileManager& other)
    : m_maxCount(other.m_maxCount)
    , m_recentFileFolder(other.m_recentFileFolder)
    , m_libraryFolder(other.m_libraryFolder)
    , m_symbolFolder(other.m_symbolFolder)
    , m_thumbnailFolder(other.m_thumbnailFolder)
    , m_recentFiles(other.m_recentFiles)
    , m_recentFolders(other.m_recentFolders)
{
}

LMRecentFileManager& LMRecentFileManager::operator=(const LMRecentFileManager& other)
{
    if (this == &other)
        return *this;
    m_recentFileFolder = other.m_recentFileFolder;
    m_libraryFolder = other.m_libraryFolder;
    m_symbolFolder = other.m_symbolFolder;
    m_recentFiles = other.m_recentFiles;
    m_recentFolders = other.m_recentFolders;
    m_thumbnailFolder = other.m_thumbnailFolder;
    m_maxCount = other.m_maxCount;
    return *this;
}

void LMRecentFileManager::addOpenFileInfo(const QString& path, unsigned int type, const QString& teamName)
{
    if (QFileInfo(path).suffix() != QLatin1String("lmtx"))
        return;
    addSaveFileInfo(path, type, teamName);
}

void LMRecentFileManager::addSaveFileInfo(const QString& path, unsigned int type, const QString& teamName)
{
    if (QFileInfo::exists(path))
        m_recentFileFolder = folderOf(path);
    if (type != 0) {
        addRecentFile(path, type, teamName);
        return;
    }
    if (path.contains(QLatin1String("/Team/")))
        addRecentFile(path, eTeam, QString());
    else if (path.contains(QLatin1String("/Personal/")))
        return;
    else if (path.contains(kDriveSeparator + QLatin1String("/GoogleDrive/")))
        addRecentFile(path, eGoogleDrive, QString());
    else if (path.contains(kDriveSeparator + QLatin1String("/Dropbox/")))
        return;
    else
        addRecentFile(path, eLocal, QString());
}

// An entry is the same document when the part that names the file is the
// same as a whole; a path that merely contains another (the same relative
// path below another folder) is a different document.
void LMRecentFileManager::addRecentFile(const QString& path, unsigned int type, const QString& teamName)
{
    if (type == ePersonal || type == eDropbox)
        return;
    const QString key = fileKey(path);
    for (int i = m_recentFiles.size() - 1; i >= 0; --i) {
        const RecFile& entry = m_recentFiles.at(i);
        if (entry.type != type)
            continue;
        if (!key.isEmpty()) {
            if (fileKey(entry.path) != key)
                continue;
            if (entry.top)
                return;
            m_recentFiles.removeAt(i);
        } else if (entry.path == path) {
            if (entry.top)
                return;
            m_recentFiles.removeAt(i);
            break;
        }
    }

    RecFile file;
    file.top = false;
    file.type = type;
    file.path = path;
    file.teamName = teamName;
    file.thumbnail = replaceSpecialCharacters(path);
    file.timeStamp = nowSeconds();
    file.pinTimeStamp = 0;
    m_recentFiles.insert(firstUnpinned(m_recentFiles), file);
    trim(m_recentFiles, m_maxCount);

    addRecentFolder(path, type, teamName);
}

void LMRecentFileManager::addRecentFolder(const QString& path, unsigned int type, const QString& teamName)
{
    if (type != eLocal)
        return;
    const QString folder = folderOf(path);
    for (int i = 0; i < m_recentFolders.size(); ++i) {
        const RecFile& entry = m_recentFolders.at(i);
        if (entry.path != folder || entry.type != eLocal)
            continue;
        if (entry.top)
            return;
        m_recentFolders.removeAt(i);
        break;
    }
    RecFile entry;
    entry.top = false;
    entry.type = eLocal;
    entry.path = folder;
    entry.teamName = teamName;
    m_recentFolders.insert(firstUnpinned(m_recentFolders), entry);
    trim(m_recentFolders, m_maxCount);
}

void LMRecentFileManager::setRecentFileFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        m_recentFileFolder = info.path();
    else if (info.isDir())
        m_recentFileFolder = info.absoluteFilePath();
    else
        m_recentFileFolder.clear();
}

void LMRecentFileManager::setSymbolFolder(const QString& path)
{
    m_symbolFolder = folderOf(path);
}

void LMRecentFileManager::setLibraryFolder(const QString& path)
{
    m_libraryFolder = folderOf(path);
}

// Replacing the separators of the path made different documents share one
// picture ("a/b_c" and "a_b/c") and long paths exceed the file-name limit;
// the digest of the path is unique in practice and always 32 characters.
QString LMRecentFileManager::replaceSpecialCharacters(const QString& path) const
{
    const QByteArray bytes = path.toUtf8();
    MD5 digest(bytes.constData(), size_t(bytes.size()));
    return m_thumbnailFolder + QLatin1Char('/') + QString::fromStdString(digest.toString())
        + QStringLiteral(".png");
}

void LMRecentFileManager::delRecentFile(const RecFile& file)
{
    const int i = indexWhere(m_recentFiles, [&file](const RecFile& entry) { return entry == file; });
    if (i >= 0)
        m_recentFiles.removeAt(i);
}

void LMRecentFileManager::delRecentFile(const QString& path)
{
    const int i = indexWhere(m_recentFiles, [&path](const RecFile& entry) { return entry.path == path; });
    if (i >= 0)
        m_recentFiles.removeAt(i);
}

void LMRecentFileManager::delRecentFolder(int index)
{
    if (index >= 0 && index < m_recentFolders.size())
        m_recentFolders.removeAt(index);
}

void LMRecentFileManager::delCloudRecentFile(const QString& path, eLocation location)
{
    const int i = indexWhere(m_cloudFiles, [&](const RecFileInfo& entry) {
        return entry.path == path && quint32(entry.type) == quint32(location);
    });
    if (i >= 0)
        m_cloudFiles.removeAt(i);
}

void LMRecentFileManager::delAllCloudFile(eLocation location)
{
    for (int i = m_cloudFiles.size() - 1; i >= 0; --i) {
        if (quint32(m_cloudFiles.at(i).type) == quint32(location))
            m_cloudFiles.removeAt(i);
    }
}

bool LMRecentFileManager::moveRecentFileTop(const RecFile& file)
{
    const int i = indexWhere(m_recentFiles, [&file](const RecFile& entry) { return entry == file; });
    if (i < 0)
        return false;
    m_recentFiles.removeAt(i);
    RecFile pinned = file;
    pinned.top = true;
    pinned.pinTimeStamp = nowSeconds();
    m_recentFiles.insert(0, pinned);
    return true;
}

void LMRecentFileManager::moveRecentFileNotTop(const RecFile& file)
{
    const int i = indexWhere(m_recentFiles, [&file](const RecFile& entry) { return entry == file; });
    if (i < 0)
        return;
    m_recentFiles.removeAt(i);
    RecFile unpinned = file;
    unpinned.top = false;
    unpinned.pinTimeStamp = 0;
    m_recentFiles.insert(firstUnpinned(m_recentFiles), unpinned);
}

bool LMRecentFileManager::moveRecentFileTop(const RecFileInfo& info, bool cloud)
{
    if (!cloud)
        return true;
    const int i = indexWhere(m_cloudFiles, [&info](const RecFileInfo& entry) { return entry == info; });
    if (i < 0)
        return false;
    m_cloudFiles.removeAt(i);
    RecFileInfo pinned = info;
    pinned.top = true;
    pinned.pinTimeStamp = nowSeconds();
    m_cloudFiles.insert(0, pinned);
    return true;
}

bool LMRecentFileManager::moveRecentFileNotTop(const RecFileInfo& info, bool cloud)
{
    if (!cloud)
        return true;
    const int i = indexWhere(m_cloudFiles, [&info](const RecFileInfo& entry) { return entry == info; });
    if (i < 0)
        return false;
    m_cloudFiles.removeAt(i);
    RecFileInfo unpinned = info;
    unpinned.top = false;
    unpinned.pinTimeStamp = 0;
    m_cloudFiles.insert(firstUnpinned(m_cloudFiles), unpinned);
    return true;
}

bool LMRecentFileManager::moveRecentFolderTop(int index)
{
    if (index < 0 || index >= m_recentFolders.size())
        return false;
    RecFile entry = m_recentFolders.takeAt(index);
    entry.top = true;
    m_recentFolders.insert(0, entry);
    return true;
}

void LMRecentFileManager::moveRecentFolderNotTop(int index)
{
    if (index < 0 || index >= m_recentFolders.size())
        return;
    RecFile entry = m_recentFolders.takeAt(index);
    entry.top = false;
    m_recentFolders.insert(firstUnpinned(m_recentFolders), entry);
}

int LMRecentFileManager::notTopFileFirstIndex(bool cloud) const
{
    return cloud ? firstUnpinned(m_cloudFiles) : firstUnpinned(m_recentFiles);
}

int LMRecentFileManager::notTopFolderFirstIndex() const
{
    return firstUnpinned(m_recentFolders);
}

void LMRecentFileManager::appendCloudFile(RecFileInfo info)
{
    if (info.path.isEmpty() || quint32(info.type) == eDropbox)
        return;
    const int i
        = indexWhere(m_cloudFiles, [&info](const RecFileInfo& entry) { return entry.path == info.path; });
    if (i >= 0)
        m_cloudFiles[i] = info;
    else
        m_cloudFiles.append(info);
}

bool LMRecentFileManager::updateCloudFileTimeStamp(const RecFileInfo& info)
{
    const int i = indexWhere(m_cloudFiles, [&info](const RecFileInfo& entry) { return entry == info; });
    if (i < 0)
        return false;
    m_cloudFiles.removeAt(i);
    m_cloudFiles.insert(0, info);
    return true;
}

void LMRecentFileManager::appendRecentCloudFiles(QVector<RecFileInfo>& out) const
{
    for (const RecFileInfo& cloudEntry : m_cloudFiles) {
        const int i
            = indexWhere(out, [&cloudEntry](const RecFileInfo& element) { return cloudEntry == element; });
        if (i >= 0)
            out[i] = cloudEntry;
        else
            out.append(cloudEntry);
    }
}

void LMRecentFileManager::getRecentFiles(QVector<RecFileInfo>& out, bool merge, const QString& excludePath)
{
    trim(m_recentFiles, m_maxCount);
    for (RecFile& entry : m_recentFiles) {
        RecFileInfo record;
        record.top = entry.top;
        record.type = qint32(entry.type);
        record.path = entry.path;
        record.thumbnail = entry.thumbnail;
        record.timeStamp = entry.timeStamp;
        record.pinTimeStamp = entry.pinTimeStamp;

        const QString folder = folderOf(entry.path);
        QString displayPath;
        switch (entry.type) {
        case eLocal:
            displayPath = shortenLocal(folder);
            break;
        case ePersonal:
        case eTeam:
            displayPath = folder;
            break;
        case eGoogleDrive: {
            const QStringList parts = folder.split(kDriveSeparator);
            displayPath = parts.size() >= 3 ? parts.at(2) : folder;
            break;
        }
        case eDropbox: {
            const QStringList parts = folder.split(kDriveSeparator);
            displayPath = parts.size() >= 2 ? parts.at(1) : folder;
            break;
        }
        default:
            break;
        }
        record.displayPath = displayPath.replace(QLatin1Char('/'), QLatin1Char('>'));
        record.name = QFileInfo(entry.path).fileName();

        if (entry.type == eLocal) {
            if (!localFileExists(record))
                continue;
            if (record.timeStamp != entry.timeStamp)
                entry.timeStamp = record.timeStamp;
        }

        const int i = merge
            ? indexWhere(out, [&record](const RecFileInfo& element) { return record == element; })
            : -1;
        if (i >= 0)
            out[i] = record;
        else
            out.append(record);
    }

    if (!excludePath.isEmpty()) {
        const int i = indexWhere(
            out, [&excludePath](const RecFileInfo& element) { return element.path == excludePath; });
        if (i >= 0)
            out.remove(i);
    }

    QSet<QString> localPaths;
    for (const RecFile& entry : qAsConst(m_recentFiles)) {
        if (entry.type == eLocal)
            localPaths.insert(entry.path);
    }
    for (int i = out.size() - 1; i >= 0; --i) {
        if (out.at(i).type == qint32(eLocal) && !localPaths.contains(out.at(i).path))
            out.remove(i);
    }
}

void LMRecentFileManager::getRecentFolder(QVector<RecFileInfo>& out)
{
    trim(m_recentFolders, m_maxCount);
    for (const RecFile& entry : qAsConst(m_recentFolders)) {
        RecFileInfo record;
        record.top = entry.top;
        record.type = qint32(entry.type);
        record.path = entry.path;
        const int slash = entry.path.lastIndexOf(QLatin1Char('/'));
        record.name = slash < 0 ? entry.path : entry.path.mid(slash + 1);
        QString displayPath;
        switch (entry.type) {
        case eTeam:
            displayPath = entry.path;
            record.name = QStringLiteral("Team");
            break;
        case ePersonal:
            displayPath = entry.path;
            record.name = QStringLiteral("Personal");
            break;
        case eLocal:
            displayPath = shortenLocal(entry.path);
            break;
        default:
            break;
        }
        record.displayPath = displayPath.replace(QLatin1Char('/'), QLatin1Char('>'));
        if (record.name.isEmpty())
            record.name = record.displayPath.left(record.displayPath.size() - 1);
        if (entry.type == eLocal && !QFileInfo(entry.path).isDir())
            continue;
        out.append(record);
    }
}

bool LMRecentFileManager::localFileExists(RecFileInfo& info)
{
    if (info.path.isEmpty())
        return false;
    const QFileInfo file(info.path);
    if (!file.exists())
        return false;
    info.fileSizeByte = file.size();
    if (info.timeStamp <= kUnsetTimeStamp)
        info.timeStamp = file.lastModified().toMSecsSinceEpoch() / 1000;
    return true;
}

void LMRecentFileManager::findAndReplaceRecentFileIndexByDocPath(RecFileInfo& info, const QString& newName)
{
    const QString oldPath = info.path;
    const QFileInfo old(oldPath);
    const QString suffix = old.suffix();
    const QString folder = old.path();
    const QString newFileName = newName + QLatin1Char('.') + suffix;
    const QString newPath = (!folder.isEmpty() && folder != QLatin1String("."))
        ? folder + QLatin1Char('/') + newFileName
        : newFileName;

    switch (info.type) {
    case ePersonal:
    case eDropbox:
    case eCoop: {
        const int i = indexWhere(
            m_cloudFiles, [&oldPath](const RecFileInfo& entry) { return entry.path == oldPath; });
        if (i < 0)
            return;
        m_cloudFiles[i].path = newPath;
        info.path = newPath;
        if (info.type == eCoop) {
            const QString oldText = info.name + QLatin1Char('.') + suffix;
            info.displayPath.replace(oldText, newFileName);
            info.name = newName;
        } else {
            const QString oldFileName = old.fileName();
            info.name = newFileName;
            if (!oldFileName.isEmpty())
                info.displayPath.replace(oldFileName, info.name);
        }
        m_cloudFiles[i].name = info.name;
        m_cloudFiles[i].displayPath = info.displayPath;
        break;
    }
    case eLocal: {
        const int i
            = indexWhere(m_recentFiles, [&oldPath](const RecFile& entry) { return entry.path == oldPath; });
        if (i < 0)
            return;
        m_recentFiles[i].path = newPath;
        info.path = newPath;
        info.name = newFileName;
        break;
    }
    default:
        break;
    }
}

void LMRecentFileManager::load()
{
    std::lock_guard<std::mutex> lock(s_loadMutex);
    if (s_isLoaded.load(std::memory_order_acquire))
        return;
    QDomDocument doc;
    if (LMFilePathManager::loadXmlFile(
            doc, LMFilePathManager::configPath(QStringLiteral("RecentFiles.xml")))) {
        QDomElement root = doc.firstChildElement(QStringLiteral("RecentFiles"));
        parse(root);
    }
    s_isLoaded.store(true, std::memory_order_release);
}

bool LMRecentFileManager::parse(QDomElement& root)
{
    const std::pair<const char*, QString*> folders[] = { { "RecentFile", &m_recentFileFolder },
        { "RecentSymbol", &m_symbolFolder }, { "RecentLibrary", &m_libraryFolder } };
    for (const auto& folder : folders) {
        const QDomElement element = root.firstChildElement(QLatin1String(folder.first));
        if (!element.isNull())
            *folder.second = element.attribute(QStringLiteral("V"));
    }

    const QDomElement files = root.firstChildElement(QStringLiteral("RecentFiles"));
    for (QDomElement e = files.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        RecFile entry;
        entry.path = e.attribute(QStringLiteral("V"));
        entry.teamName = e.attribute(QStringLiteral("TeamName"));
        entry.thumbnail = e.attribute(QStringLiteral("Thumbnail"));
        entry.type = quint32(e.attribute(QStringLiteral("Type")).toInt(nullptr, 10));
        entry.top = e.attribute(QStringLiteral("Top")).toInt() == 1;
        entry.timeStamp = e.attribute(QStringLiteral("TimeStamp")).toLongLong();
        entry.pinTimeStamp = e.attribute(QStringLiteral("PinTimeStamp")).toLongLong();
        if (!entry.path.isEmpty())
            m_recentFiles.append(entry);
    }

    const QDomElement folderList = root.firstChildElement(QStringLiteral("RecentFolders"));
    for (QDomElement e = folderList.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        RecFile entry;
        entry.path = e.attribute(QStringLiteral("V"));
        entry.type = quint32(e.attribute(QStringLiteral("Type")).toInt(nullptr, 10));
        entry.top = e.attribute(QStringLiteral("Top")).toInt() == 1;
        entry.teamName = e.attribute(QStringLiteral("TeamName"));
        if (!entry.path.isEmpty())
            m_recentFolders.append(entry);
    }
    return true;
}

void LMRecentFileManager::save()
{
    QDomDocument doc = newDocument();
    QDomElement root = appendElement(doc, doc, QStringLiteral("RecentFiles"));
    appendElement(doc, root, QStringLiteral("RecentFile"))
        .setAttribute(QStringLiteral("V"), m_recentFileFolder);
    appendElement(doc, root, QStringLiteral("RecentSymbol"))
        .setAttribute(QStringLiteral("V"), m_symbolFolder);
    appendElement(doc, root, QStringLiteral("RecentLibrary"))
        .setAttribute(QStringLiteral("V"), m_libraryFolder);

    QDomElement files = appendElement(doc, root, QStringLiteral("RecentFiles"));
    int written = 0;
    for (const RecFile& entry : qAsConst(m_recentFiles)) {
        if (entry.type == ePersonal)
            continue;
        QDomElement e = appendElement(doc, files, QStringLiteral("RecentFile"));
        e.setAttribute(QStringLiteral("V"), entry.path);
        e.setAttribute(QStringLiteral("Type"), entry.type);
        if (!entry.teamName.isEmpty())
            e.setAttribute(QStringLiteral("TeamName"), entry.teamName);
        e.setAttribute(QStringLiteral("Top"), flagText(entry.top));
        e.setAttribute(QStringLiteral("TimeStamp"), entry.timeStamp);
        e.setAttribute(QStringLiteral("Thumbnail"), entry.thumbnail);
        e.setAttribute(QStringLiteral("PinTimeStamp"), entry.pinTimeStamp);
        ++written;
    }
    if (written == 0)
        RuningLog::log(QString::fromUtf8(u8"最近本地文件列表为空"));

    QDomElement folders = appendElement(doc, root, QStringLiteral("RecentFolders"));
    for (const RecFile& entry : qAsConst(m_recentFolders)) {
        QDomElement e = appendElement(doc, folders, QStringLiteral("RecentFolder"));
        e.setAttribute(QStringLiteral("V"), entry.path);
        e.setAttribute(QStringLiteral("Type"), entry.type);
        if (!entry.teamName.isEmpty())
            e.setAttribute(QStringLiteral("TeamName"), entry.teamName);
        e.setAttribute(QStringLiteral("Top"), flagText(entry.top));
    }

    // An entirely empty state is more likely a failed load than a user who
    // cleared everything; the file on disk is kept.
    if (written == 0 && m_recentFolders.isEmpty() && m_recentFileFolder.isEmpty() && m_symbolFolder.isEmpty()
        && m_libraryFolder.isEmpty()) {
        RuningLog::log(QString::fromUtf8(u8"异常情形，暂不保持，防止配置丢失"));
        return;
    }

    const QString path = LMFilePathManager::configPath(QStringLiteral("RecentFiles.xml"));
    if (!path.isEmpty())
        writeDocument(path, doc);
}

bool LMRecentFileManager::isValidUserId(const QString& userId)
{
    if (userId.isEmpty())
        return false;
    for (const QChar c : userId) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

namespace {
QString cloudBaseFolder()
{
    if (UnitUtil::isLinux())
        return LMFilePathManager::templateFolder(QStringLiteral("templatecache"));
    return LMFilePathManager::configPath(QStringLiteral("templatecache"));
}

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
} // namespace

QString LMRecentFileManager::cloudRecentFilesPath(const QString& userId)
{
    if (!isValidUserId(userId))
        return QString();
    const QString base = withoutTrailingSlash(cloudBaseFolder());
    if (base.isEmpty())
        return QString();
    return base + QLatin1Char('/') + userId + QStringLiteral("/RecentCloudFiles.xml");
}

void LMRecentFileManager::saveCloudRecentFiles(QString userId)
{
    if (userId.isEmpty())
        return;

    QDomDocument doc = newDocument();
    QDomElement root = appendElement(doc, doc, QStringLiteral("RecentFiles"));
    QDomElement files = appendElement(doc, root, QStringLiteral("RecentFiles"));
    for (const RecFileInfo& entry : qAsConst(m_cloudFiles)) {
        QDomElement e = appendElement(doc, files, QStringLiteral("RecentFile"));
        e.setAttribute(QStringLiteral("V"), entry.path);
        e.setAttribute(QStringLiteral("Type"), quint32(entry.type));
        e.setAttribute(QStringLiteral("Top"), flagText(entry.top));
        e.setAttribute(QStringLiteral("TimeStamp"), entry.timeStamp);
        e.setAttribute(QStringLiteral("Thumbnail"), entry.thumbnail);
        e.setAttribute(QStringLiteral("DisplayPath"), entry.displayPath);
        e.setAttribute(QStringLiteral("Name"), entry.name);
        e.setAttribute(QStringLiteral("CoopFileKey"), entry.coopFileKey);
        e.setAttribute(QStringLiteral("FileSizeByte"), quint64(entry.fileSizeByte));
        e.setAttribute(QStringLiteral("Id"), quint64(entry.id));
        e.setAttribute(QStringLiteral("CoopFileFolderId"), entry.coopFileFolderId);
        e.setAttribute(QStringLiteral("CoopFilePrefix"), entry.coopFilePrefix);
        e.setAttribute(QStringLiteral("PinTimeStamp"), entry.pinTimeStamp);
    }

    // The id comes from the server and names a folder: anything but a plain
    // name could lead the file elsewhere.
    const QString path = cloudRecentFilesPath(userId);
    if (path.isEmpty()) {
        if (!isValidUserId(userId))
            RuningLog::errorLog(
                QStringLiteral("saveCloudRecentFiles: refused a user id that is no plain name"));
    } else {
        const QString folder = QFileInfo(path).path();
        QDir().mkpath(folder);
        if (QFileInfo(folder).isDir())
            writeDocument(path, doc);
    }
    m_cloudFiles.clear();
}

void LMRecentFileManager::loadFromCloudRecFiles(QDomElement& root)
{
    const QDomElement files = root.firstChildElement(QStringLiteral("RecentFiles"));
    if (files.isNull())
        return;
    m_cloudFiles.clear();
    for (QDomElement e = files.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        RecFileInfo record;
        record.path = e.attribute(QStringLiteral("V"));
        record.thumbnail = e.attribute(QStringLiteral("Thumbnail"));
        record.coopFileKey = e.attribute(QStringLiteral("CoopFileKey"));
        record.displayPath = e.attribute(QStringLiteral("DisplayPath"));
        record.name = e.attribute(QStringLiteral("Name"));
        record.coopFilePrefix = e.attribute(QStringLiteral("CoopFilePrefix"));
        record.type = e.attribute(QStringLiteral("Type")).toInt(nullptr, 10);
        record.top = e.attribute(QStringLiteral("Top")).toInt() == 1;
        record.timeStamp = e.attribute(QStringLiteral("TimeStamp")).toLongLong();
        record.fileSizeByte = e.attribute(QStringLiteral("FileSizeByte")).toLongLong();
        record.id = e.attribute(QStringLiteral("Id")).toLongLong();
        record.coopFileFolderId = e.attribute(QStringLiteral("CoopFileFolderId")).toLongLong();
        record.pinTimeStamp = e.attribute(QStringLiteral("PinTimeStamp")).toLongLong();
        if (!record.path.isEmpty())
            m_cloudFiles.append(record);
    }
}

void LMRuntimeRecentFileManager::setImageOpenFolder(const QString& path)
{
    if (path.isEmpty())
        return;
    QMutexLocker locker(&s_mutex);
    s_imageOpenFolder = QFileInfo(path).path();
}

QString LMRuntimeRecentFileManager::imageOpenFolder()
{
    QMutexLocker locker(&s_mutex);
    return s_imageOpenFolder;
}
