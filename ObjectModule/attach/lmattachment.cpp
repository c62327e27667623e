#include "lmattachment.h"

#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmfileutil.h"
#include "lmflags.h"
#include "runinglog.h"
#include "unitutil.h"
#include "xmlparser.h"

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QXmlStreamReader>

namespace {

QString chipLabel(const QString& name)
{
    const QVector<uint> points = name.toUcs4();
    if (points.size() <= 20)
        return name;
    return QString::fromUcs4(points.constData(), 20) + QStringLiteral("...");
}

// The copy of a media file of the loaded document in the folder of
// unpacked files, named after the media file's own name.
QString copyMediaFile(const QString& id, const QString& folder, bool lastColonPart)
{
    const QString source = LMDocument::relsImgPath(id);
    if (source.isEmpty() || folder.isEmpty())
        return QString();
    QString name = QFileInfo(source).fileName();
    if (lastColonPart)
        name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QString target = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + name;
    if (!QFileInfo::exists(target))
        QFile::copy(source, target);
    return target;
}

void refusePath(const QString& path)
{
    RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("LMAttachmentSheet::parse"), QString(),
        QStringLiteral("attachment path refused: %1 is not a file of this program's clipboard").arg(path)));
}

// The name the file of `path` takes among the media files of this save,
// kept apart from a file of the same name already written.
QString mediaNameFor(LMDocument* document, const QString& path)
{
    const auto known = document->m_savedMediaNames.constFind(path);
    if (known != document->m_savedMediaNames.constEnd())
        return known.value();
    const QFileInfo info(path);
    QString name = info.fileName();
    if (name.isEmpty())
        name = QStringLiteral("attachment");
    const QString base = info.completeBaseName();
    const QString suffix = info.completeSuffix();
    int n = 1;
    while (QFileInfo::exists(document->m_mediaFolder + name)
        && document->m_savedMediaNames.key(name) != path) {
        name = base + QLatin1Char('(') + QString::number(n++) + QLatin1Char(')')
            + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }
    document->m_savedMediaNames.insert(path, name);
    if (QFileInfo(path).isFile())
        LMFileUtil::copyFile(path, document->m_mediaFolder + name, true);
    return name;
}

QString mediaRes(LMDocument* document, const QString& path)
{
    const QString media = mediaNameFor(document, path);
    const QString id = QStringLiteral("rId") + QString::number(document->m_relsCounter);
    if (!document->m_relsElement.isNull()) {
        QDomDocument owner = document->m_relsElement.ownerDocument();
        QDomElement entry = owner.createElement(QStringLiteral("Relationship"));
        entry.setAttribute(QStringLiteral("Id"), id);
        entry.setAttribute(QStringLiteral("Target"), QStringLiteral("../media/") + media);
        document->m_relsElement.appendChild(entry);
    }
    ++document->m_relsCounter;
    return id;
}

} // namespace

LMAttachment::LMAttachment(const LMAttachment& other)
    : m_path(other.m_path)
    , m_name(other.m_name)
    , m_size(other.m_size)
{
}

QString LMAttachment::newTempPathFromOrigin(const QString& origin, const QString& name, const QString& folder)
{
    if (origin.isEmpty() || name.isEmpty())
        return origin;
    QString target = folder + name;
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.completeSuffix();
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = folder + base + QLatin1Char('(') + QString::number(n) + QStringLiteral(").") + suffix;
    return QFile::copy(origin, target) ? target : QString();
}

LMAttachmentSheet::LMAttachmentSheet(const LMAttachmentSheet& other)
{
    assign(other, false);
}

LMAttachmentSheet& LMAttachmentSheet::operator=(const LMAttachmentSheet& other)
{
    return assign(other, false);
}

LMAttachmentSheet::~LMAttachmentSheet()
{
    clear();
}

LMAttachmentSheet& LMAttachmentSheet::assign(const LMAttachmentSheet& other, bool skipEmpty)
{
    if (&other == this)
        return *this;
    clear();
    for (const LMAttachment* record : other.m_attachments) {
        if (skipEmpty && record->m_path.isEmpty())
            continue;
        m_attachments.append(new LMAttachment(*record));
    }
    m_iconPos = other.m_iconPos;
    return *this;
}

void LMAttachmentSheet::clear()
{
    qDeleteAll(m_attachments);
    m_attachments.clear();
}

LMAttachment* LMAttachmentSheet::getAt(int index) const
{
    return index >= 0 && index < m_attachments.size() ? m_attachments.at(index) : nullptr;
}

bool LMAttachmentSheet::deleteAttachment(int index)
{
    if (!getAt(index))
        return false;
    delete m_attachments.takeAt(index);
    return true;
}

LMAttachment* LMAttachmentSheet::autoAddAttachment()
{
    auto* record = new LMAttachment();
    m_attachments.append(record);
    return record;
}

bool LMAttachmentSheet::isOwnClipboardFile(const QString& path)
{
    const QString root = QFileInfo(LMFilePathManager::templatePath(QString())).canonicalFilePath();
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return !root.isEmpty() && !canonical.isEmpty() && !file.isSymLink() && file.isFile()
        && canonical.startsWith(root + QLatin1Char('/'));
}

bool LMAttachmentSheet::parse(const QDomElement& element, unsigned int flags, const QString& folder)
{
    if (!element.attribute(QStringLiteral("ICX")).isEmpty())
        m_iconPos.setX(element.attribute(QStringLiteral("ICX")).toDouble());
    if (!element.attribute(QStringLiteral("ICY")).isEmpty())
        m_iconPos.setY(element.attribute(QStringLiteral("ICY")).toDouble());
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        LMAttachment* record = autoAddAttachment();
        const QString name = child.attribute(QStringLiteral("Name"));
        if (!name.isEmpty())
            record->m_name = name;
        const QString path = child.attribute(QStringLiteral("Path"));
        if (!path.isEmpty()) {
            if ((flags & kBuildFromClipboard) && isOwnClipboardFile(path))
                record->m_path = path;
            else
                refusePath(path);
        } else {
            const QString res = child.attribute(QStringLiteral("Res"));
            if (!res.isEmpty())
                record->m_path = copyMediaFile(res, folder, false);
        }
    }
    return true;
}

bool LMAttachmentSheet::parse(QXmlStreamReader& reader, unsigned int flags, const QString& folder)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("ICX")))
        m_iconPos.setX(attributes.value(QLatin1String("ICX")).toDouble());
    if (attributes.hasAttribute(QLatin1String("ICY")))
        m_iconPos.setY(attributes.value(QLatin1String("ICY")).toDouble());
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Attachment")) {
            const QXmlStreamAttributes own = reader.attributes();
            LMAttachment* record = autoAddAttachment();
            if (own.hasAttribute(QLatin1String("Name")))
                record->m_name = own.value(QLatin1String("Name")).toString();
            if (own.hasAttribute(QLatin1String("Path"))) {
                const QString path = own.value(QLatin1String("Path")).toString();
                if ((flags & kBuildFromClipboard) && isOwnClipboardFile(path))
                    record->m_path = path;
                else if (!path.isEmpty())
                    refusePath(path);
            } else if (own.hasAttribute(QLatin1String("Res"))) {
                record->m_path = copyMediaFile(own.value(QLatin1String("Res")).toString(), folder, true);
            }
        }
        reader.skipCurrentElement();
    }
    return true;
}

void LMAttachmentSheet::saveTo(QDomElement& parent, unsigned int flags, LMDocument* document)
{
    if (m_attachments.isEmpty() || !document)
        return;
    const bool media = !document->m_mediaFolder.isEmpty() && !(flags & kSaveForClipboard);
    QDomDocument dom = parent.ownerDocument();
    QDomElement sheet = dom.createElement(QStringLiteral("Attachments"));
    sheet.setAttribute(QStringLiteral("ICX"), QString::number(m_iconPos.x(), 'g', 6));
    sheet.setAttribute(QStringLiteral("ICY"), QString::number(m_iconPos.y(), 'g', 6));
    for (const LMAttachment* record : m_attachments) {
        QDomElement element = dom.createElement(QStringLiteral("Attachment"));
        element.setAttribute(QStringLiteral("Name"), record->m_name);
        if (media)
            element.setAttribute(QStringLiteral("Res"), mediaRes(document, record->m_path));
        else
            element.setAttribute(QStringLiteral("Path"), record->m_path);
        sheet.appendChild(element);
    }
    parent.appendChild(sheet);
}

void LMAttachmentSheet::saveTo(XmlStreamWriter& writer, unsigned int flags, LMDocument* document)
{
    if (m_attachments.isEmpty() || !document)
        return;
    // Without a container being assembled there is no media folder to copy
    // into: the path form is written then.
    const bool media = !document->m_mediaFolder.isEmpty() && !(flags & kSaveForClipboard);
    writer.writeStartElement(QStringLiteral("Attachments"));
    writer.writeAttribute(QStringLiteral("ICX"), QString::number(m_iconPos.x(), 'g', 6));
    writer.writeAttribute(QStringLiteral("ICY"), QString::number(m_iconPos.y(), 'g', 6));
    for (const LMAttachment* record : m_attachments) {
        writer.writeStartElement(QStringLiteral("Attachment"));
        writer.writeAttribute(QStringLiteral("Name"), record->m_name);
        if (media)
            writer.writeAttribute(QStringLiteral("Res"), mediaRes(document, record->m_path));
        else
            writer.writeAttribute(QStringLiteral("Path"), record->m_path);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void LMAttachmentSheet::read(QDataStream& stream, unsigned int)
{
    qint32 count = 0;
    stream >> count;
    if (count <= 0 || stream.status() != QDataStream::Ok)
        return;
    if (m_attachments.isEmpty()) {
        for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok && !stream.atEnd(); ++i) {
            LMAttachment* record = autoAddAttachment();
            stream >> record->m_path >> record->m_name >> record->m_size;
        }
    } else if (m_attachments.size() == count) {
        for (LMAttachment* record : m_attachments)
            stream >> record->m_path >> record->m_name >> record->m_size;
    }
}

void LMAttachmentSheet::write(QDataStream& stream, unsigned int) const
{
    stream << qint32(m_attachments.size());
    for (const LMAttachment* record : m_attachments)
        stream << record->m_path << record->m_name << record->m_size;
}

void LMAttachmentSheet::outlinerLayout(double& right, double& bottom, double available)
{
    const float s = float(UnitUtil::dpiScale() > 0 ? UnitUtil::dpiScale() : 1.0);
    const float h = 24 * s;
    const float extra = 3 * (5 * s) + 16 * s;
    const float gap = 14 * s;
    const float step = 8 * s + 24 * s;
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSizeF(12);
    const QFontMetricsF metrics(UnitUtil::pixelFont(font));
    double x = 0;
    double y = 0;
    for (LMAttachment* record : m_attachments) {
        record->m_outlineRect.moveTo(x, y);
        if (record->m_outlineText.isEmpty())
            record->m_outlineText = chipLabel(record->m_name);
        const double w = metrics.horizontalAdvance(record->m_outlineText) + extra;
        if (x > available - w) {
            y += step;
            record->m_outlineRect.moveTo(0, y);
            x = w + gap;
        } else {
            x += w + gap;
        }
        right = std::max(right, x);
        record->m_outlineRect.setWidth(w);
        record->m_outlineRect.setHeight(h);
    }
    bottom += y + h;
}
