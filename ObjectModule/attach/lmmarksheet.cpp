#include "lmmarksheet.h"

#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmmarkdata.h"
#include "lmmarkgroup.h"
#include "lmtool.h"
#include "lmversion.h"
#include "resourcemgr.h"
#include "runinglog.h"
#include "savefile.h"
#include "xmlparser.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

bool LMMarkSheet::s_isLoaded = false;
bool LMMarkSheet::s_isRealClear = false;

namespace {

const QString kRecentCache = QStringLiteral("recentUsedMarkCache.json");
// The cache holds 50 pairs of names; anything far larger is no cache of ours.
constexpr qint64 kMaxRecentCacheBytes = 1 << 20;
// Document groups' picture folders younger than this are removed at shutdown.
constexpr qint64 kDocFolderMaxAgeSecs = 21599;

void logSheet(const QString& function, const QString& text)
{
    RuningLog::warning(RuningLog::formatLogMsg(QString(), function, QString(), text));
}

// Moves a catalogue that could not be read out of the way, so that saving
// the catalogue at shutdown does not replace the user's marks by defaults.
// False when it could not be moved.
bool keepAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (QFile::rename(path, aside)) {
        logSheet(
            QStringLiteral("LMMarkSheet::load"), QStringLiteral("unreadable catalogue kept as ") + aside);
        return true;
    }
    logSheet(QStringLiteral("LMMarkSheet::load"),
        QStringLiteral("unreadable catalogue could not be moved: ") + path);
    return false;
}

// Set when the user's catalogue could neither be read nor moved aside: it is
// then never written over in this process.
bool s_userFileStuck = false;

} // namespace

LMMarkSheet* LMMarkSheet::getInstance()
{
    static LMMarkSheet s_instance;
    return &s_instance;
}

bool LMMarkSheet::load()
{
    if (s_isLoaded)
        return true;
    s_isLoaded = true;
    {
        QMutexLocker lock(&LMDocument::s_loadMutex);
        clear(true);
        QString defaults = ResourceMgr::configPath(
            QStringLiteral("marksheet_") + LMVersion::langBrev() + QStringLiteral(".xml"));
        // Languages without a catalogue of their own use the English one.
        if (!QFileInfo::exists(defaults))
            defaults = ResourceMgr::configPath(QStringLiteral("marksheet_en.xml"));
        loadFromConfig(defaults);
        const QString user = LMFilePathManager::configPath(QStringLiteral("marksheet.xml"));
        if (!user.isEmpty() && QFileInfo::exists(user) && !loadFromConfig(user))
            s_userFileStuck = !keepAside(user);
    }
    for (LMMarkGroup* group : m_groups) {
        if (group && ((group->m_text && !group->m_predefine) || group->m_resource))
            group->sortMarks(0);
    }
    loadRecentUsedFromCache();
    return true;
}

bool LMMarkSheet::loadFromConfig(const QString& path)
{
    QDomDocument document;
    if (path.isEmpty() || !LMFilePathManager::loadXmlFile(document, path))
        return false;
    const QDomElement root = document.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        LMMarkGroup* group = groupByName(element.attribute(QStringLiteral("Name")));
        if (group) {
            group->parseFrom(element);
            continue;
        }
        group = new LMMarkGroup(false);
        group->parseFrom(element);
        m_groups.append(group);
    }
    return true;
}

void LMMarkSheet::save(const QString& fileName)
{
    if (m_groups.isEmpty() || !LMMarkGroup::isSafeFileName(fileName))
        return;
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = document.createElement(QStringLiteral("MarkSheet"));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("13.0.16"));
    document.appendChild(root);
    int qualified = 0;
    const LMMarkGroup* onlyGroup = nullptr;
    for (const LMMarkGroup* group : m_groups) {
        if (!group || group->m_isDocGroup || (group->m_predefine && !group->m_resource))
            continue;
        ++qualified;
        onlyGroup = group;
        group->saveTo(root);
    }
    // A catalogue that failed to load holds only the empty default text
    // group; it must not replace the user's file.
    if (qualified == 1 && onlyGroup->markCount() == 0) {
        RuningLog::log(QStringLiteral("MarkSheet 文件为空"));
        if (!s_isRealClear)
            return;
    }
    const QString path = LMFilePathManager::configPath(fileName);
    if (s_userFileStuck && fileName == QLatin1String("marksheet.xml")) {
        logSheet(QStringLiteral("LMMarkSheet::save"),
            QStringLiteral("unreadable catalogue left as it is: ") + path);
        return;
    }
    if (path.isEmpty() || !saveWholeFile(path, XmlParser::toBytes(document, 4)))
        logSheet(QStringLiteral("LMMarkSheet::save"), QStringLiteral("catalogue not written: ") + path);
}

void LMMarkSheet::clear(bool deleteGroups)
{
    if (deleteGroups)
        qDeleteAll(m_groups);
    m_groups.clear();
}

LMMarkGroup* LMMarkSheet::groupByName(const QString& name) const
{
    for (LMMarkGroup* group : m_groups) {
        if (group && group->m_name == name)
            return group;
    }
    return nullptr;
}

LMMarkGroup* LMMarkSheet::groupAt(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

int LMMarkSheet::indexOf(const LMMarkGroup* group) const
{
    return m_groups.indexOf(const_cast<LMMarkGroup*>(group));
}

void LMMarkSheet::groupNames(QStringList& names) const
{
    names.clear();
    for (const LMMarkGroup* group : m_groups)
        names.append(group ? group->m_name : QString());
}

LMMarkData* LMMarkSheet::markByName(const QString& groupName, const QString& markName) const
{
    const LMMarkGroup* group = groupByName(groupName);
    return group ? group->markByName(markName) : nullptr;
}

LMMarkData* LMMarkSheet::markByDisplayName(const QString& groupName, const QString& displayName) const
{
    const LMMarkGroup* group = groupByName(groupName);
    if (!group)
        return nullptr;
    for (LMMarkData* mark : group->m_marks) {
        if (mark && mark->m_displayName == displayName)
            return mark;
    }
    return nullptr;
}

QPixmap LMMarkSheet::markPixmapByName(const QString& groupName, const QString& markName)
{
    const QString key = groupName + QLatin1Char(':') + markName;
    const auto cached = m_pixmapCache.constFind(key);
    if (cached != m_pixmapCache.constEnd())
        return cached.value();
    const LMMarkData* mark = markByName(groupName, markName);
    if (!mark)
        return QPixmap();
    const QPixmap picture = mark->pixmap();
    m_pixmapCache.insert(key, picture);
    return picture;
}

bool LMMarkSheet::isExistGroupDisplyName(const QString& displayName) const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [&displayName](const LMMarkGroup* group) {
        return group && !group->m_isDocGroup && group->m_displayName == displayName;
    });
}

bool LMMarkSheet::isExistMark(const QString& markName) const
{
    return std::any_of(m_groups.begin(), m_groups.end(),
        [&markName](const LMMarkGroup* group) { return group && group->isExistMark(markName); });
}

bool LMMarkSheet::isExistMarkData(const LMMarkData* mark) const
{
    return mark && std::any_of(m_groups.begin(), m_groups.end(), [mark](const LMMarkGroup* group) {
        return group && group->indexOf(mark) >= 0;
    });
}

int LMMarkSheet::markCount() const
{
    int count = 0;
    for (const LMMarkGroup* group : m_groups)
        count += group ? group->markCount() : 0;
    return count;
}

bool LMMarkSheet::isDefaultGroupName(const QString& name)
{
    static const QSet<QString> names = { QStringLiteral("priority"), QStringLiteral("progress"),
        QStringLiteral("face"), QStringLiteral("portrait"), QStringLiteral("arrow"), QStringLiteral("flag"),
        QStringLiteral("star"), QStringLiteral("symbol"), QStringLiteral("day_cn"), QStringLiteral("day"),
        QStringLiteral("month_cn"), QStringLiteral("month"), QStringLiteral("daibanGrpFuncUsed") };
    return names.contains(name);
}

void LMMarkSheet::addMarkGroup(LMMarkGroup* group)
{
    if (group)
        m_groups.append(group);
}

void LMMarkSheet::removeMarkGroup(LMMarkGroup* group)
{
    if (!group || group->m_predefine || (group->m_resource && !group->m_isDocGroup))
        return;
    if (m_groups.removeOne(group))
        delete group;
}

void LMMarkSheet::deleteMarkGroup(LMMarkGroup* group)
{
    if (group && m_groups.removeOne(group))
        delete group;
}

void LMMarkSheet::deleteGroupByName(const QString& name)
{
    for (int i = m_groups.size() - 1; i >= 0; --i) {
        if (m_groups.at(i) && m_groups.at(i)->m_name == name)
            delete m_groups.takeAt(i);
    }
}

void LMMarkSheet::modifyGroup(const LMMarkGroup* group)
{
    if (!group || (group->m_predefine && !group->m_resource))
        return;
    LMMarkGroup* target = groupByName(group->m_name);
    if (target && target != group)
        target->assign(group, true);
}

void LMMarkSheet::modifyGroup(LMMarkSheet* working, const QStringList& names)
{
    if (!working || working == this)
        return;
    for (const QString& name : names) {
        LMMarkGroup* edited = working->groupByName(name);
        if (edited) {
            modifyGroup(edited);
            working->deleteMarkGroup(edited);
        } else {
            deleteGroupByName(name);
        }
    }
    for (const LMMarkGroup* group : working->m_groups) {
        if (!group)
            continue;
        LMMarkGroup* copy = new LMMarkGroup(group->m_text);
        copy->assign(group, true);
        m_groups.append(copy);
    }
    working->clear(true);
}

void LMMarkSheet::assignCustomGroup(const LMMarkSheet* source, LMDocument* document, bool text)
{
    clear(true);
    if (!source)
        return;
    const QString key = document ? document->m_docGuid : QString();
    QList<unsigned int> ids;
    if (document)
        document->allShapeID(ids);
    for (const LMMarkGroup* group : source->m_groups) {
        if (!group || (group->m_predefine && !group->m_resource) || group->m_text != text)
            continue;
        if (group->m_isDocGroup && !isUsedInDoc(key, ids, group))
            continue;
        if (LMMarkGroup* existing = groupByName(group->m_name)) {
            existing->assign(group, true);
            continue;
        }
        LMMarkGroup* copy = new LMMarkGroup(group->m_text);
        copy->assign(group, true);
        copy->m_predefine = false;
        m_groups.append(copy);
    }
}

QString LMMarkSheet::validGroupDisplayName() const
{
    const QString word = LMTool::s_localString.size() > 16 ? LMTool::s_localString.at(16) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = word + QLatin1Char(' ') + QString::number(n);
        if (!isExistGroupDisplyName(candidate))
            return candidate;
    }
}

void LMMarkSheet::order()
{
    std::stable_partition(
        m_groups.begin(), m_groups.end(), [](const LMMarkGroup* group) { return !group || !group->m_text; });
}

void LMMarkSheet::markMoveUp(LMMarkGroup* group, const QString& markName)
{
    if (!group)
        return;
    const int index = group->indexOf(group->markByName(markName));
    if (index > 0)
        group->m_marks.swapItemsAt(index, index - 1);
}

void LMMarkSheet::markMoveDown(LMMarkGroup* group, const QString& markName)
{
    if (!group)
        return;
    const int index = group->indexOf(group->markByName(markName));
    if (index >= 0 && index + 1 < group->m_marks.size())
        group->m_marks.swapItemsAt(index, index + 1);
}

void LMMarkSheet::clearAllShapesData()
{
    for (LMMarkGroup* group : m_groups) {
        if (!group)
            continue;
        for (LMMarkData* mark : group->m_marks) {
            if (mark)
                mark->m_shapeIDs.clear();
        }
    }
}

// Recently used marks.

namespace {

bool isRecentCandidate(const LMMarkSheet& sheet, const LMMarkSheet::RecentMark& entry)
{
    if (entry.first.isEmpty() || entry.second.isEmpty())
        return false;
    const LMMarkGroup* group = sheet.groupByName(entry.first);
    return group && !group->m_text && group->isExistMark(entry.second);
}

} // namespace

void LMMarkSheet::loadRecentUsedFromCache()
{
    m_recentMarks.clear();
    const QString path = LMFilePathManager::configPath(kRecentCache);
    QFile file(path);
    if (path.isEmpty() || !file.exists() || file.size() > kMaxRecentCacheBytes
        || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    if (content.isEmpty())
        return;
    const QJsonDocument json = QJsonDocument::fromJson(content);
    const QJsonArray entries
        = json.isObject() ? json.object().value(QStringLiteral("recentMarks")).toArray() : json.array();
    bool dropped = false;
    for (const QJsonValue& value : entries) {
        if (m_recentMarks.size() >= kMaxRecentMarks)
            break;
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        const RecentMark entry(object.value(QStringLiteral("group")).toString(),
            object.value(QStringLiteral("mark")).toString());
        if (!isRecentCandidate(*this, entry) || m_recentMarks.contains(entry)) {
            dropped = true;
            continue;
        }
        m_recentMarks.append(entry);
    }
    if (dropped)
        saveRecentUsedToCache();
}

void LMMarkSheet::saveRecentUsedToCache()
{
    QList<RecentMark> kept;
    QJsonArray entries;
    for (const RecentMark& entry : qAsConst(m_recentMarks)) {
        if (kept.size() >= kMaxRecentMarks)
            break;
        if (!isRecentCandidate(*this, entry))
            continue;
        kept.append(entry);
        QJsonObject object;
        object.insert(QStringLiteral("group"), entry.first);
        object.insert(QStringLiteral("mark"), entry.second);
        entries.append(object);
    }
    if (kept.size() != m_recentMarks.size())
        m_recentMarks = kept;
    QJsonObject root;
    root.insert(QStringLiteral("recentMarks"), entries);
    const QString path = LMFilePathManager::configPath(kRecentCache);
    if (path.isEmpty() || !saveWholeFile(path, QJsonDocument(root).toJson(QJsonDocument::Compact)))
        logSheet(QStringLiteral("LMMarkSheet::saveRecentUsedToCache"),
            QStringLiteral("cache not written: ") + path);
}

QList<LMMarkSheet::RecentMark> LMMarkSheet::recentUsedMarkDatas()
{
    QList<RecentMark> result;
    for (const RecentMark& entry : qAsConst(m_recentMarks)) {
        if (result.size() >= kMaxRecentMarks)
            break;
        if (isRecentCandidate(*this, entry) && !result.contains(entry))
            result.append(entry);
    }
    if (result.size() != m_recentMarks.size()) {
        m_recentMarks = result;
        saveRecentUsedToCache();
    }
    return result;
}

void LMMarkSheet::updateNewUsedMark(const LMMarkData* mark)
{
    if (!mark)
        return;
    const LMMarkGroup* group = groupByName(mark->m_groupName);
    if (!group || group->m_text || mark->m_groupName.isEmpty() || mark->m_name.isEmpty())
        return;
    const RecentMark entry(mark->m_groupName, mark->m_name);
    const int index = m_recentMarks.indexOf(entry);
    if (index >= 0) {
        m_recentMarks.move(index, 0);
    } else {
        m_recentMarks.prepend(entry);
        while (m_recentMarks.size() > kMaxRecentMarks)
            m_recentMarks.removeLast();
    }
    saveRecentUsedToCache();
}

// The catalogue in documents.

void LMMarkSheet::saveTo(XmlStreamWriter& writer, const QString& mediaFolder, const QString& documentKey,
    const QList<unsigned int>& ids) const
{
    if (m_groups.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("MarkSheet"));
    for (const LMMarkGroup* group : m_groups) {
        if (group && group->isUsed(documentKey, ids))
            group->saveTo(writer, mediaFolder, ids);
    }
    writer.writeEndElement();
}

void LMMarkSheet::saveTo(
    QDomElement& parent, const QString& documentKey, const QList<unsigned int>& ids) const
{
    if (parent.isNull())
        return;
    QDomElement sheet = parent.ownerDocument().createElement(QStringLiteral("MarkSheet"));
    parent.appendChild(sheet);
    for (const LMMarkGroup* group : m_groups) {
        if (group && group->isUsed(documentKey, ids))
            group->saveTo(sheet, ids);
    }
}

void LMMarkSheet::takeDocumentGroup(LMMarkGroup* read, const QString& resultName, LMDocument* document)
{
    LMMarkGroup* found = sameContentGroup(read);
    if (!found) {
        if (resultName == QLatin1String("resource"))
            LMDocument::s_resourceGroupName.insert(resultName, read->m_name);
        read->addReferDocument(document);
        m_groups.append(read);
        return;
    }
    if (found->m_name == QLatin1String("resource")) {
        if (resultName.isEmpty())
            LMDocument::s_resourceGroupName.insert(read->m_name, found->m_name);
    } else {
        LMDocument::s_resourceGroupName.insert(
            resultName == QLatin1String("resource") ? resultName : read->m_name, found->m_name);
    }
    if (found->m_isDocGroup)
        found->addReferDocument(document);
    delete read;
}

void LMMarkSheet::parseFromDoc(QXmlStreamReader& reader, const QString& mediaFolder, LMDocument* document)
{
    int index = 1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("MarkSheet"))
            break;
        if (!reader.isStartElement() || reader.name() != QLatin1String("MarkGroup"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("Name")).toString();
        const bool resource = attributes.value(QLatin1String("Resource")).toString().toInt() == 1;
        if (resource) {
            LMMarkGroup* read = new LMMarkGroup(false);
            const QString result = read->parseFromDoc(reader, index, document, mediaFolder);
            takeDocumentGroup(read, result, document);
            continue;
        }
        LMMarkGroup* existing = groupByName(name);
        if (!existing) {
            LMMarkGroup* group = new LMMarkGroup(false);
            group->parseFromDoc(reader, index, document, mediaFolder);
            group->addReferDocument(document);
            group->loadPixmapFromDoc(mediaFolder);
            m_groups.append(group);
            if (!group->m_predefine && !group->m_text)
                ++index;
        } else if (existing->m_isDocGroup) {
            existing->addReferDocument(document);
            existing->parseFromDoc(reader, index, document, mediaFolder);
        } else {
            // The catalogue's own definition stands.
            reader.skipCurrentElement();
        }
    }
}

void LMMarkSheet::parseFromDoc(const QDomElement& element, LMDocument* document)
{
    if (element.isNull())
        return;
    int index = 1;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.attribute(QStringLiteral("Name"));
        if (child.attribute(QStringLiteral("Resource")).toInt() == 1) {
            LMMarkGroup* read = new LMMarkGroup(false);
            const QString result = read->parseFromDoc(child, index, document);
            takeDocumentGroup(read, result, document);
            continue;
        }
        LMMarkGroup* existing = groupByName(name);
        if (!existing) {
            LMMarkGroup* group = new LMMarkGroup(false);
            group->parseFromDoc(child, index, document);
            group->addReferDocument(document);
            m_groups.append(group);
            if (!group->m_predefine && !group->m_text)
                ++index;
        } else if (existing->m_isDocGroup) {
            existing->addReferDocument(document);
            existing->parseFromDoc(child, index, document);
        }
    }
}

QList<LMMarkGroup*> LMMarkSheet::docMarkGroupSheet(LMDocument* document) const
{
    const QString key = document ? document->m_docGuid : QString();
    QList<unsigned int> ids;
    if (document)
        document->allShapeID(ids);
    QList<LMMarkGroup*> result;
    for (LMMarkGroup* group : m_groups) {
        if (!group || (group->m_isDocGroup && !isUsedInDoc(key, ids, group)))
            continue;
        if (isDefaultGroupName(group->m_name) || group->m_text)
            result.append(group);
        else
            result.prepend(group);
    }
    // Custom icon groups come first, the most recently added first; the
    // prepending above put them in that order already.
    return result;
}

bool LMMarkSheet::isInclude(const QList<unsigned int>& first, const QList<unsigned int>& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    const QSet<unsigned int> present(second.begin(), second.end());
    return std::any_of(
        first.begin(), first.end(), [&present](unsigned int id) { return present.contains(id); });
}

bool LMMarkSheet::isUsedInDoc(
    const QString& documentKey, const QList<unsigned int>& ids, const LMMarkGroup* group)
{
    if (!group)
        return false;
    if (group->m_isDocGroup && documentKey != group->m_docKey)
        return false;
    return std::any_of(group->m_marks.begin(), group->m_marks.end(),
        [&ids](const LMMarkData* mark) { return mark && isInclude(mark->m_shapeIDs, ids); });
}

LMMarkGroup* LMMarkSheet::sameContentGroup(const LMMarkGroup* group) const
{
    if (!group || !group->m_text)
        return nullptr;
    for (LMMarkGroup* candidate : m_groups) {
        if (candidate && candidate != group && candidate->m_text && candidate->isSameContent(group))
            return candidate;
    }
    return nullptr;
}

void LMMarkSheet::notifyDocDel(LMDocument* document)
{
    for (LMMarkGroup* group : m_groups) {
        if (group)
            group->removeReferDocument(document);
    }
}

LMMarkGroup* LMMarkSheet::mergeResource(const LMMarkGroup* group)
{
    LMMarkGroup* resource = defaultTextMarkGroup();
    if (!resource || !group)
        return resource;
    for (const LMMarkData* mark : group->m_marks) {
        if (!mark || resource->isExistMark(mark->m_name))
            continue;
        LMMarkData* copy = new LMMarkData(*mark);
        copy->m_shapeIDs.clear();
        resource->addMarkData(copy);
    }
    return resource;
}

LMMarkGroup* LMMarkSheet::copyDocumentGroup(const LMMarkGroup* group)
{
    if (!group)
        return nullptr;
    LMMarkGroup* copy = new LMMarkGroup(false);
    copy->assign(group, false);
    copy->m_referDocs.clear();
    copy->m_isDocGroup = false;
    for (LMMarkData* mark : copy->m_marks) {
        if (mark)
            mark->m_shapeIDs.clear();
    }
    if (isExistGroupDisplyName(copy->m_displayName))
        copy->m_displayName = validGroupDisplayName();
    m_groups.append(copy);
    return copy;
}

void LMMarkSheet::clearUserFolder()
{
    const QString root = QFileInfo(LMMarkGroup::markIconsFolder()).canonicalFilePath();
    if (root.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    for (const LMMarkGroup* group : m_groups) {
        if (!group || !group->m_isDocGroup || group->m_text)
            continue;
        const QString folder = LMMarkGroup::userIconFolder(group->m_name);
        const QFileInfo info(folder);
        if (folder.isEmpty() || !info.isDir() || info.isSymLink())
            continue;
        // Only a folder directly inside "MarkIcons" is ever removed.
        if (QFileInfo(info.canonicalFilePath()).path() != root)
            continue;
        QDateTime created = info.birthTime();
        if (!created.isValid())
            created = info.metadataChangeTime();
        const qint64 age = created.secsTo(now);
        if (created.isValid() && age >= 0 && age <= kDocFolderMaxAgeSecs)
            QDir(info.canonicalFilePath()).removeRecursively();
    }
}
