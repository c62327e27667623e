#include "lmmarkgroup.h"

#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmimage.h"
#include "lmmarkdata.h"
#include "resourcemgr.h"
#include "runinglog.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>

QMap<int, QString> LMMarkGroup::s_IDToStringMap;

namespace {

const QString kPlainColor = QStringLiteral("#ebebeb");

void logMarks(const QString& function, const QString& text)
{
    RuningLog::warning(RuningLog::formatLogMsg(QString(), function, QString(), text));
}

bool readFlag(const QString& text)
{
    return text.toInt() == 1;
}

QString lastComponent(const QString& path)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// A plain file inside `folder` (no link, no way out of it); its canonical
// path, else empty.
QString fileInside(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !LMMarkGroup::isSafeFileName(name))
        return QString();
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(QDir(folder).filePath(name));
    if (root.isEmpty() || file.isSymLink() || !file.isFile())
        return QString();
    const QString canonical = file.canonicalFilePath();
    return canonical.startsWith(root + QLatin1Char('/')) ? canonical : QString();
}

// Copies a picture a document carries into a group's folder. Only a plain,
// decodable picture file of the media folder is copied, under a safe name.
QString copyDocumentPicture(
    const QString& mediaFolder, const QString& path, const QString& prefix, const QString& targetFolder)
{
    const QString name = lastComponent(path);
    const QString source = fileInside(mediaFolder, name);
    QString targetName = name;
    targetName.remove(prefix);
    if (source.isEmpty() || targetFolder.isEmpty() || !LMMarkGroup::isSafeFileName(targetName)) {
        logMarks(
            QStringLiteral("LMMarkGroup::parseFromDoc"), QStringLiteral("mark picture refused: ") + path);
        return QString();
    }
    if (LMMarkData::readPicture(source).isNull()) {
        logMarks(QStringLiteral("LMMarkGroup::parseFromDoc"),
            QStringLiteral("mark picture not an image: ") + path);
        return QString();
    }
    if (!QDir().mkpath(targetFolder))
        return QString();
    const QString target = QDir(targetFolder).filePath(targetName);
    const QFileInfo existing(target);
    if (existing.isSymLink() || existing.isDir())
        return QString();
    if (existing.exists())
        QFile::remove(target);
    QFile::copy(source, target);
    return target;
}

QString resolveCataloguePath(const QString& value)
{
    if (value.startsWith(QLatin1String("/marks/"))) {
        const QString relative = QDir::cleanPath(value.mid(1));
        return relative.startsWith(QLatin1String("marks/")) ? ResourceMgr::resourcePath(relative) : QString();
    }
    if (value.startsWith(QLatin1String("/MarkIcons/"))) {
        const QString relative = QDir::cleanPath(value);
        return relative.startsWith(QLatin1String("/MarkIcons/")) ? LMFilePathManager::configPath() + relative
                                                                 : QString();
    }
    return value;
}

} // namespace

LMMarkGroup::LMMarkGroup(bool text)
    : m_text(text)
    , m_name(QUuid::createUuid().toString())
    , m_displayName(m_name)
{
}

LMMarkGroup::~LMMarkGroup()
{
    clear();
}

void LMMarkGroup::clear()
{
    qDeleteAll(m_marks);
    m_marks.clear();
}

bool LMMarkGroup::isFixGroup() const
{
    return m_name == QLatin1String("priority") || m_name == QLatin1String("progress")
        || m_name == QLatin1String("resource");
}

void LMMarkGroup::sortMarks(int)
{
    QCollator collator;
    std::stable_sort(m_marks.begin(), m_marks.end(), [&collator](const LMMarkData* a, const LMMarkData* b) {
        if (!a || !b)
            return a != nullptr && b == nullptr;
        return collator.compare(a->m_displayName, b->m_displayName) < 0;
    });
}

void LMMarkGroup::assign(const LMMarkGroup* other, bool copyName)
{
    if (!other || other == this)
        return;
    if (copyName)
        m_name = other->m_name;
    m_displayName = other->m_displayName;
    m_mutex = other->m_mutex;
    m_text = other->m_text;
    m_predefine = other->m_predefine;
    m_resource = other->m_resource;
    m_isDocGroup = other->m_isDocGroup;
    m_referDocs = other->m_referDocs;
    clear();
    for (const LMMarkData* mark : other->m_marks) {
        if (!mark)
            continue;
        LMMarkData* copy = new LMMarkData(*mark);
        copy->m_groupName = m_name;
        m_marks.append(copy);
    }
    sortMarks(0);
}

void LMMarkGroup::addMarkData(LMMarkData* mark)
{
    if (!mark)
        return;
    mark->m_groupName = m_name;
    m_marks.append(mark);
    sortMarks(0);
}

LMMarkData* LMMarkGroup::createMarkData(const QString& text)
{
    LMMarkData* mark = new LMMarkData();
    mark->m_name = getValidName(text);
    mark->m_displayName = mark->m_name;
    addMarkData(mark);
    return mark;
}

QString LMMarkGroup::getValidName(const QString& text) const
{
    QString candidate = text.trimmed();
    for (int n = 1; isExistMark(candidate); ++n)
        candidate = text + QString::number(n);
    return candidate;
}

QString LMMarkGroup::nextDefaultMarkName(const QSet<QString>& used) const
{
    const QString stem = s_IDToStringMap.value(26);
    for (int n = 1; n <= 998; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!used.contains(candidate))
            return candidate;
    }
    return QString();
}

LMMarkData* LMMarkGroup::markByName(const QString& name) const
{
    for (LMMarkData* mark : m_marks) {
        if (mark && mark->m_name == name)
            return mark;
    }
    return nullptr;
}

bool LMMarkGroup::isExistMarkDisplyName(const QString& displayName) const
{
    return std::any_of(m_marks.begin(), m_marks.end(),
        [&displayName](const LMMarkData* mark) { return mark && mark->m_displayName == displayName; });
}

LMMarkData* LMMarkGroup::markAt(int index) const
{
    return index >= 0 && index < m_marks.size() ? m_marks.at(index) : nullptr;
}

int LMMarkGroup::indexOf(const LMMarkData* mark) const
{
    return mark ? m_marks.indexOf(const_cast<LMMarkData*>(mark)) : -1;
}

int LMMarkGroup::nextMarkIndex(const LMMarkData* mark) const
{
    const int index = indexOf(mark);
    if (index < 0)
        return -1;
    return index + 1 < m_marks.size() ? index + 1 : 0;
}

void LMMarkGroup::removeMarkData(LMMarkData* mark)
{
    if (!mark || !m_marks.removeOne(mark))
        return;
    delete mark;
}

void LMMarkGroup::deleteDatabyDisName(const QString& displayName)
{
    for (int i = 0; i < m_marks.size(); ++i) {
        if (m_marks.at(i) && m_marks.at(i)->m_displayName == displayName) {
            delete m_marks.takeAt(i);
            return;
        }
    }
}

bool LMMarkGroup::isUsed(const QString& documentKey, const QList<unsigned int>& ids) const
{
    if (m_isDocGroup)
        return documentKey == m_docKey;
    const QSet<unsigned int> present(ids.begin(), ids.end());
    for (const LMMarkData* mark : m_marks) {
        if (!mark)
            continue;
        for (unsigned int id : mark->m_shapeIDs) {
            if (present.contains(id))
                return true;
        }
    }
    return false;
}

void LMMarkGroup::addReferDocument(LMDocument* document)
{
    if (document && !m_referDocs.contains(document))
        m_referDocs.append(document);
    m_isDocGroup = true;
}

void LMMarkGroup::removeReferDocument(LMDocument* document)
{
    m_referDocs.removeAll(document);
}

bool LMMarkGroup::isSameContent(const LMMarkGroup* other) const
{
    if (!other || !m_text || m_marks.size() < other->m_marks.size())
        return false;
    for (const LMMarkData* mark : other->m_marks) {
        if (!mark || !isExistMark(mark->m_name))
            return false;
    }
    return true;
}

bool LMMarkGroup::isSafeFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > 200 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QString LMMarkGroup::folderName() const
{
    return isSafeFileName(m_name) ? m_name : QString();
}

QString LMMarkGroup::markIconsFolder()
{
    const QString config = LMFilePathManager::configPath();
    return config.isEmpty() ? QString() : config + QStringLiteral("/MarkIcons");
}

QString LMMarkGroup::userIconFolder(const QString& groupName)
{
    const QString root = markIconsFolder();
    if (root.isEmpty() || !isSafeFileName(groupName))
        return QString();
    return root + QLatin1Char('/') + groupName;
}

void LMMarkGroup::saveMarkIconToFile(const QString& folder) const
{
    // Without a document's media folder there is nowhere to write; a
    // relative folder would land in whatever the working directory is.
    if (m_text || m_predefine || folder.isEmpty() || QDir::isRelativePath(folder))
        return;
    if (folderName().isEmpty()) {
        logMarks(QStringLiteral("LMMarkGroup::saveMarkIconToFile"),
            QStringLiteral("group name is not a file name; pictures not written: ") + m_name);
        return;
    }
    const QString target = folder + folderName() + QLatin1Char('/');
    if (!QDir().mkpath(target)) {
        RuningLog::log(QStringLiteral("Create Folder Failed.") + target);
        return;
    }
    for (const LMMarkData* mark : m_marks) {
        if (!mark)
            continue;
        const QPixmap picture = mark->pixmap();
        const QString name = fileNameToDoc(mark->m_imagePath, mark->m_name);
        if (!picture.isNull() && !name.isEmpty())
            LMImage::savePixmapToFile(picture, target + name);
    }
}

QString LMMarkGroup::fileNameToDoc(const QString& picturePath, const QString& markName)
{
    if (markName.isEmpty())
        return QString();
    const QFileInfo file(picturePath);
    const QString suffix = !picturePath.isEmpty() && file.exists() ? file.suffix() : QStringLiteral("png");
    const QString name = markName + QLatin1Char('.') + suffix;
    return isSafeFileName(name) ? name : QString();
}

void LMMarkGroup::loadPixmapFromDoc(const QString& folder)
{
    if (folder.isEmpty() || QDir::isRelativePath(folder) || folderName().isEmpty())
        return;
    QString groupFolder = folder;
    if (!groupFolder.endsWith(QLatin1Char('/')))
        groupFolder += QLatin1Char('/');
    groupFolder += folderName();
    const QFileInfo info(groupFolder);
    if (!info.isDir() || info.isSymLink())
        return;
    QDirIterator it(groupFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo file = it.fileInfo();
        if (file.isSymLink())
            continue;
        setMarkPixmap(file.fileName().section(QLatin1Char('.'), 0, 0), file.filePath());
    }
}

void LMMarkGroup::setMarkPixmap(const QString& markName, const QString& path)
{
    LMMarkData* mark = markByName(markName);
    if (!mark)
        return;
    // Only pictures that decode replace what the mark holds.
    const QPixmap picture = LMMarkData::readPicture(path);
    if (!picture.isNull())
        mark->m_pixmap = picture;
}

void LMMarkGroup::saveTo(
    XmlStreamWriter& writer, const QString& iconFolder, const QList<unsigned int>& ids) const
{
    saveMarkIconToFile(iconFolder);
    writer.writeStartElement(QStringLiteral("MarkGroup"));
    writer.writeAttribute(QStringLiteral("Name"), m_name);
    writer.writeAttribute(QStringLiteral("Display"), m_displayName);
    writer.writeAttribute(QStringLiteral("Mutex"), m_mutex);
    writer.writeAttribute(QStringLiteral("Text"), m_text);
    writer.writeAttribute(QStringLiteral("Predefine"), m_predefine);
    writer.writeAttribute(QStringLiteral("Resource"), m_resource);
    for (const LMMarkData* mark : m_marks) {
        if (!mark || (m_predefine && !m_text && mark->shapeCount() == 0))
            continue;
        writer.writeEmptyElement(QStringLiteral("Mark"));
        writer.writeAttribute(QStringLiteral("Name"), mark->m_name);
        writer.writeAttribute(QStringLiteral("Display"), mark->m_displayName);
        writer.writeAttribute(QStringLiteral("Shapes"), mark->shapeIDStr(ids));
        if (m_text && mark->m_color.name() != kPlainColor)
            writer.writeAttribute(QStringLiteral("Color"), mark->m_color.name());
    }
    writer.writeEndElement();
}

QString LMMarkGroup::parseFromDoc(
    QXmlStreamReader& reader, int& index, LMDocument* document, const QString& mediaFolderGiven)
{
    m_docKey = document ? document->m_docGuid : QString();
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.isEmpty())
        return QString();
    QString result;
    m_name = attributes.value(QLatin1String("Name")).toString();
    if (m_name == QLatin1String("resource")) {
        result = m_name;
        m_name = QUuid::createUuid().toString();
    }
    m_displayName = attributes.value(QLatin1String("Display")).toString();
    m_mutex = readFlag(attributes.value(QLatin1String("Mutex")).toString());
    m_text = readFlag(attributes.value(QLatin1String("Text")).toString());
    m_predefine = readFlag(attributes.value(QLatin1String("Predefine")).toString());
    m_resource = readFlag(attributes.value(QLatin1String("Resource")).toString());

    const QString prefix = QStringLiteral("g") + QString::number(index) + QLatin1Char('-');
    const QString iconFolder = userIconFolder(m_name);
    const QString mediaFolder
        = !mediaFolderGiven.isEmpty() ? mediaFolderGiven : (document ? document->m_mediaFolder : QString());
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("MarkGroup"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() != QLatin1String("Mark")) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes mark = reader.attributes();
        const QString name = mark.value(QLatin1String("Name")).toString();
        const QString shapes = mark.value(QLatin1String("Shapes")).toString();
        const QString color = mark.value(QLatin1String("Color")).toString();
        const bool takeColor = !color.isEmpty() && color != kPlainColor;
        if (LMMarkData* existing = markByName(name)) {
            existing->updateShapeID(shapes);
            if (takeColor)
                existing->m_color.setNamedColor(color);
        } else {
            LMMarkData* created = new LMMarkData();
            created->m_groupName = m_name;
            created->m_name = name;
            created->m_displayName = mark.value(QLatin1String("Display")).toString();
            if (takeColor)
                created->m_color.setNamedColor(color);
            const QString path = mark.value(QLatin1String("Path")).toString();
            if (!path.isEmpty() && !mediaFolder.isEmpty()) {
                const QString copied = copyDocumentPicture(mediaFolder, path, prefix, iconFolder);
                if (!copied.isEmpty())
                    created->m_imagePath = copied;
            }
            created->updateShapeID(shapes);
            m_marks.append(created);
        }
        reader.skipCurrentElement();
    }
    return result;
}

void LMMarkGroup::saveTo(QDomElement& parent, const QList<unsigned int>& ids) const
{
    if (parent.isNull())
        return;
    QDomDocument owner = parent.ownerDocument();
    QDomElement group = owner.createElement(QStringLiteral("MarkGroup"));
    group.setAttribute(QStringLiteral("Name"), XmlSanitizer::clean(m_name));
    group.setAttribute(QStringLiteral("Display"), XmlSanitizer::clean(m_displayName));
    group.setAttribute(QStringLiteral("Mutex"), XmlValueText::text(m_mutex));
    group.setAttribute(QStringLiteral("Text"), XmlValueText::text(m_text));
    group.setAttribute(QStringLiteral("Predefine"), XmlValueText::text(m_predefine));
    group.setAttribute(QStringLiteral("Resource"), XmlValueText::text(m_resource));
    for (const LMMarkData* mark : m_marks) {
        if (!mark || (m_predefine && !m_text && mark->shapeCount() == 0))
            continue;
        QDomElement element = owner.createElement(QStringLiteral("Mark"));
        element.setAttribute(QStringLiteral("Name"), XmlSanitizer::clean(mark->m_name));
        element.setAttribute(QStringLiteral("Display"), XmlSanitizer::clean(mark->m_displayName));
        element.setAttribute(QStringLiteral("Shapes"), mark->shapeIDStr(ids));
        group.appendChild(element);
    }
    parent.appendChild(group);
}

// The group's switches; an attribute that is absent leaves its switch.
void LMMarkGroup::readFlags(const QDomElement& element)
{
    const auto flag = [&element](const char* name, bool& field) {
        const QString text = element.attribute(QLatin1String(name));
        if (!text.isEmpty())
            field = readFlag(text);
    };
    flag("Mutex", m_mutex);
    flag("Text", m_text);
    flag("Predefine", m_predefine);
    flag("Resource", m_resource);
}

QString LMMarkGroup::parseFromDoc(const QDomElement& element, int& index, LMDocument* document)
{
    m_docKey = document ? document->m_docGuid : QString();
    if (element.isNull() || !element.hasAttributes())
        return QString();
    QString result;
    m_name = element.attribute(QStringLiteral("Name"));
    if (m_name == QLatin1String("resource")) {
        result = m_name;
        m_name = QUuid::createUuid().toString();
    }
    m_displayName = element.attribute(QStringLiteral("Display"));
    readFlags(element);

    const QString prefix = QStringLiteral("g") + QString::number(index) + QLatin1Char('-');
    const QString iconFolder = userIconFolder(m_name);
    const QString mediaFolder = document ? document->m_mediaFolder : QString();
    for (QDomElement mark = element.firstChildElement(); !mark.isNull(); mark = mark.nextSiblingElement()) {
        const QString name = mark.attribute(QStringLiteral("Name"));
        const QString shapes = mark.attribute(QStringLiteral("Shapes"));
        if (LMMarkData* existing = markByName(name)) {
            existing->updateShapeID(shapes);
            continue;
        }
        LMMarkData* created = new LMMarkData();
        created->m_groupName = m_name;
        created->m_name = name;
        created->m_displayName = mark.attribute(QStringLiteral("Display"));
        const QString path = mark.attribute(QStringLiteral("Path"));
        if (!path.isEmpty() && !mediaFolder.isEmpty()) {
            const QString copied = copyDocumentPicture(mediaFolder, path, prefix, iconFolder);
            if (!copied.isEmpty())
                created->m_imagePath = copied;
        }
        created->updateShapeID(shapes);
        m_marks.append(created);
    }
    return result;
}

QString LMMarkGroup::fileName(const QString& picturePath, const QString& markName)
{
    const QFileInfo file(picturePath);
    const QString name
        = !picturePath.isEmpty() && file.isFile() ? file.fileName() : markName + QStringLiteral(".png");
    return isSafeFileName(name) ? name : QString();
}

bool LMMarkGroup::saveTo(QDomElement& parent) const
{
    if (parent.isNull())
        return false;
    QString folder;
    if (!m_text) {
        // A group whose name cannot be a folder keeps its marks in the file,
        // without pictures, rather than vanish from the catalogue.
        folder = userIconFolder(m_name);
        if (folder.isEmpty()) {
            logMarks(QStringLiteral("LMMarkGroup::saveTo"),
                QStringLiteral("group name is not a folder name; pictures not written: ") + m_name);
        } else if (!QDir().mkpath(folder)) {
            logMarks(QStringLiteral("LMMarkGroup::saveTo"),
                QStringLiteral("no picture folder for group ") + m_name);
            return false;
        }
    }
    QDomDocument owner = parent.ownerDocument();
    QDomElement group = owner.createElement(QStringLiteral("MarkGroup"));
    group.setAttribute(QStringLiteral("Name"), XmlSanitizer::clean(m_name));
    group.setAttribute(QStringLiteral("Display"), XmlSanitizer::clean(m_displayName));
    group.setAttribute(QStringLiteral("Mutex"), XmlValueText::text(m_mutex));
    group.setAttribute(QStringLiteral("Text"), XmlValueText::text(m_text));
    group.setAttribute(QStringLiteral("Predefine"), XmlValueText::text(m_predefine));
    group.setAttribute(QStringLiteral("Resource"), XmlValueText::text(m_resource));
    for (const LMMarkData* mark : m_marks) {
        if (!mark)
            continue;
        QDomElement element = owner.createElement(QStringLiteral("Mark"));
        element.setAttribute(QStringLiteral("Name"), XmlSanitizer::clean(mark->m_name));
        element.setAttribute(QStringLiteral("Display"), XmlSanitizer::clean(mark->m_displayName));
        if (m_text) {
            element.setAttribute(QStringLiteral("Color"), mark->m_color.name());
        } else {
            const QString name = fileName(mark->m_imagePath, mark->m_name);
            const QString target = folder + QLatin1Char('/') + name;
            const QPixmap picture = folder.isEmpty() ? QPixmap() : mark->pixmap();
            bool saved = false;
            if (!picture.isNull() && !name.isEmpty()) {
                // A picture already read from its place in the folder stays.
                saved = QFileInfo(mark->m_imagePath).canonicalFilePath()
                        == QFileInfo(target).canonicalFilePath()
                    && QFileInfo(target).isFile();
                if (!saved)
                    saved = LMImage::savePixmapToFile(picture, target);
            }
            if (saved)
                element.setAttribute(QStringLiteral("Path"),
                    XmlSanitizer::clean(QStringLiteral("/MarkIcons/") + m_name + QLatin1Char('/') + name));
        }
        group.appendChild(element);
    }
    parent.appendChild(group);
    return true;
}

void LMMarkGroup::parseFrom(const QDomElement& element)
{
    const QString name = element.attribute(QStringLiteral("Name"));
    if (name != m_name) {
        m_name = name;
        m_displayName = element.attribute(QStringLiteral("Display"));
        readFlags(element);
    }
    QSet<QString> present;
    for (const LMMarkData* mark : m_marks) {
        if (mark)
            present.insert(mark->m_name);
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString markName = child.attribute(QStringLiteral("Name"));
        if (present.contains(markName))
            continue;
        present.insert(markName);
        LMMarkData* mark = new LMMarkData();
        mark->m_groupName = m_name;
        mark->m_name = markName;
        mark->m_displayName = child.attribute(QStringLiteral("Display"));
        const QString color = child.attribute(QStringLiteral("Color"));
        if (!color.isEmpty())
            mark->m_color.setNamedColor(color);
        const QString path = child.attribute(QStringLiteral("Path"));
        if (!path.isEmpty())
            mark->m_imagePath = resolveCataloguePath(path);
        m_marks.append(mark);
    }
}
