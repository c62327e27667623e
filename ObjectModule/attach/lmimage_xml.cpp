// The picture's children in the document XML: its image (as a media entry
// during a save, as a temporary file otherwise), formula, table and the pen
// data of other clients. What a document names is outside data: pictures
// are taken only from the document's own unpacked media or from this
// process's temporary folder, and inline pictures are decoded within a
// pixel budget.
#include "lmimage.h"

#include "kiwiadapter.h"
#include "lmdocument.h"
#include "lmfileutil.h"
#include "lmpage.h"
#include "lmquarkmanager.h"
#include "runinglog.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

constexpr qint64 kDirectLoadBudget = 10000000;
// Base64 text of an inline picture beyond this is refused unread: the
// decoded picture is bounded anyway, the text itself is not.
constexpr int kMaxInlineChars = 64 * 1024 * 1024;

unsigned int dataQuark()
{
    static const unsigned int quark = QuarkManager::quarkFromString(QStringLiteral("Data"));
    return quark;
}

QString suffixOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

LMDocument* documentOf(LMPage* page)
{
    return page ? page->document() : nullptr;
}

bool savingMedia(const LMDocument* document)
{
    return document && !document->m_mediaFolder.isEmpty();
}

void addRelationship(LMDocument* document, const QString& id, const QString& name)
{
    if (document->m_relsElement.isNull())
        return;
    QDomElement relationship
        = document->m_relsElement.ownerDocument().createElement(QStringLiteral("Relationship"));
    relationship.setAttribute(QStringLiteral("Id"), id);
    relationship.setAttribute(QStringLiteral("Target"), QStringLiteral("../media/") + name);
    document->m_relsElement.appendChild(relationship);
}

} // namespace

QString LMImage::writeTempCopy()
{
    const QString path
        = imageTempPath(imageTempName(QString(), formatToSuffix(m_format)), m_page->resImgFolder);
    if (m_filePath.isEmpty()) {
        m_pixmap.save(path, m_format.toLatin1().constData());
    } else {
        QFile::remove(path);
        if (!QFile::copy(m_filePath, path))
            m_pixmap.save(path, m_format.toLatin1().constData());
    }
    LMDocument::addTemplateFileName(path);
    return path;
}

// Writes the picture's image for "Data": which attribute and value, and in
// the media form the relationship target's file name.
void LMImage::writeData(LMDocument* document, QString& attribute, QString& value, QString& mediaName)
{
    const int number = document->m_relsCounter;
    // The suffix the written file will get, known before writing so that
    // the save's name allocator can keep it apart from other media files.
    QString suffix = QStringLiteral("png");
    if (!isTable() && !m_filePath.isEmpty() && !m_filePath.endsWith(suffix))
        suffix = formatToSuffix(suffixOf(m_filePath));
    const QString taken = document->takeMediaName(QStringLiteral("image%1.%2").arg(number).arg(suffix));
    const QString name = taken.left(taken.size() - suffix.size() - 1);
    const QString path = document->m_mediaFolder + name;
    if (!saveToFile(path, suffix)) {
        QString fileName = LMFileUtil::fileName(m_filePath);
        const bool missing = !QFileInfo(m_filePath).isFile();
        QString temp;
        if (missing) {
            const QString fallback = name + QLatin1Char('.') + suffix;
            if (m_filePath.isEmpty())
                fileName = fallback;
            temp = imageTempPath(fallback, m_page->resImgFolder);
        }
        const QString restored = document->originalMediaFiles(
            document->m_previousFilePath, fileName, path + QLatin1Char('.') + suffix, temp);
        if (!restored.isEmpty() && missing)
            m_filePath = restored;
    }
    attribute = QStringLiteral("Res");
    value = QStringLiteral("rId%1").arg(number);
    mediaName = name + QLatin1Char('.') + suffix;
    addRelationship(document, value, mediaName);
    ++document->m_relsCounter;
}

void LMImage::saveTo(QDomElement& element, unsigned int flags)
{
    LMItem::saveTo(element, flags);
    LMDocument* document = documentOf(m_page);
    if (!document)
        return;
    // Tables carry their own stored form; the picture holds the rendering.
    QDomDocument owner = element.ownerDocument();
    QDomElement data = owner.createElement(QStringLiteral("Data"));
    QString relsId;
    if (savingMedia(document)) {
        QString attribute, mediaName;
        writeData(document, attribute, relsId, mediaName);
        data.setAttribute(attribute, relsId);
    } else {
        data.setAttribute(QStringLiteral("rId"), writeTempCopy());
    }
    element.appendChild(data);
    if (!m_mathMml.isEmpty()) {
        QDomElement math = owner.createElement(QStringLiteral("MathMml"));
        math.setAttribute(QStringLiteral("Suffix"), m_format);
        math.appendChild(owner.createTextNode(XmlSanitizer::clean(m_mathMml)));
        element.appendChild(math);
    }
}

void LMImage::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    LMItem::saveTo(writer, flags);
    LMDocument* document = documentOf(m_page);
    if (!document)
        return;
    const bool media = savingMedia(document);
    if (media) {
        const QString* paths[2] = { &m_hdPencilDataPath, &m_iosPencilDataPath };
        const QString names[2] = { QStringLiteral("HDPencilData"), QStringLiteral("iOSPencilData") };
        for (int i = 0; i < 2; ++i) {
            if (paths[i]->isEmpty() || !QFileInfo(*paths[i]).isFile())
                continue;
            const QString id = QStringLiteral("rId%1").arg(document->m_relsCounter);
            writer.writeStartElement(names[i]);
            writer.writeAttribute(QStringLiteral("Res"), id);
            writer.writeEndElement();
            const QString name = document->takeMediaName(LMFileUtil::fileName(*paths[i]));
            QFile::copy(*paths[i], document->m_mediaFolder + name);
            addRelationship(document, id, name);
            ++document->m_relsCounter;
        }
    }
    writer.writeStartElement(QStringLiteral("Data"));
    if (media && !KiwiAdapter::s_isKiwiSave) {
        QString attribute, value, mediaName;
        writeData(document, attribute, value, mediaName);
        writer.writeAttribute(attribute, value);
    } else {
        writer.writeAttribute(QStringLiteral("rId"), writeTempCopy());
    }
    writer.writeEndElement();
    if (!m_mathMml.isEmpty()) {
        writer.writeStartElement(QStringLiteral("MathMml"));
        writer.writeAttribute(QStringLiteral("Suffix"), m_format);
        writer.writeCharacters(m_mathMml);
        writer.writeEndElement();
    }
}

// Takes the picture named by "Data": a relationship into the document's
// unpacked media, or a file of this process's temporary folder (the form
// this program writes outside a save, and the clipboard's). Anything else
// a document names is refused: a document must not make the program read
// files of the user's.
void LMImage::readData(const QString& res, const QString& rid, bool setFormatFromRes)
{
    if (!res.isEmpty() && m_page) {
        const QString src = LMDocument::relsImgPath(res);
        if (src.isEmpty())
            return;
        const QString path = imageTempPath(LMFileUtil::fileName(src), m_page->resImgFolder);
        if (!QFileInfo::exists(path) && !QFile::copy(src, path)) {
            m_filePath.clear();
            m_pixmap = loadPixmapFromFile(src, kDirectLoadBudget, 1.0);
        } else {
            m_page->m_imageNames.append(LMFileUtil::fileName(src));
            m_filePath = path;
        }
        if (setFormatFromRes)
            m_format = suffixOf(src);
        return;
    }
    if (!rid.isEmpty() && m_page) {
        if (!isProcessTempFile(rid)) {
            RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("LMImage::parseChildNode"),
                QString(), QStringLiteral("picture refused: %1 is not a file of this program").arg(rid)));
            return;
        }
        const QString path = imageTempPath(LMFileUtil::fileName(rid), m_page->resImgFolder);
        if (!QFileInfo::exists(path) && !QFile::copy(rid, path)) {
            m_pixmap = loadPixmapFromFile(rid, kDirectLoadBudget, 1.0);
        } else {
            m_page->m_imageNames.append(LMFileUtil::fileName(path));
            m_filePath = path;
        }
        m_format = suffixOf(path);
    }
}

void LMImage::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    if (child.isNull())
        return;
    if (number == dataQuark()) {
        const QString res = child.attribute(QStringLiteral("Res"));
        const QString rid = child.attribute(QStringLiteral("rId"));
        if ((res.isEmpty() || !m_page) && (rid.isEmpty() || !m_page)) {
            const QDomNode first = child.firstChild();
            if (first.isCDATASection()) {
                const QString text = first.toCDATASection().data();
                if (!text.isEmpty() && text.size() <= kMaxInlineChars)
                    m_pixmap
                        = loadPixmapFromData(QByteArray::fromBase64(text.toUtf8()), kDirectLoadBudget, 1.0);
            }
        } else {
            readData(res, rid, false);
        }
        compressImageForced();
        return;
    }
    LMItem::parseChildNode(child, flags, number);
    const QString name = child.tagName();
    if (name == QLatin1String("MathMml")) {
        m_mathMml = child.firstChild().toText().data();
        const QString suffix = child.attribute(QStringLiteral("Suffix"));
        if (!suffix.isEmpty())
            m_format = suffix;
    }
}

void LMImage::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    if (number == dataQuark()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString res = attributes.value(QLatin1String("Res")).toString();
        const QString rid = attributes.value(QLatin1String("rId")).toString();
        if ((res.isEmpty() || !m_page) && (rid.isEmpty() || !m_page)) {
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isEndElement() && reader.name() == QLatin1String("Data"))
                    break;
                if (reader.isCharacters() && !reader.isWhitespace()) {
                    const QStringRef text = reader.text();
                    m_pixmap = text.size() <= kMaxInlineChars
                        ? loadPixmapFromData(QByteArray::fromBase64(text.toUtf8()), kDirectLoadBudget, 1.0)
                        : QPixmap();
                }
            }
        } else {
            readData(res, rid, true);
        }
        compressImageForced();
        return;
    }
    const QString name = reader.name().toString();
    const QXmlStreamAttributes attributes = reader.attributes();
    if (name == QLatin1String("MathMml")) {
        if (attributes.hasAttribute(QLatin1String("Suffix")))
            m_format = attributes.value(QLatin1String("Suffix")).toString();
        m_mathMml = reader.readElementText(QXmlStreamReader::SkipChildElements);
        return;
    }
    if (name == QLatin1String("HDPencilData") || name == QLatin1String("iOSPencilData")) {
        const QString src = LMDocument::relsImgPath(attributes.value(QLatin1String("Res")).toString());
        QString folder = tempResourceDir();
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        if (!src.isEmpty() && !folder.isEmpty()) {
            const QString dest = folder + imageTempName(LMFileUtil::fileName(src), suffixOf(src));
            if (!QFileInfo::exists(dest) && QFile::copy(src, dest))
                LMDocument::addTemplateFileName(dest);
            (name == QLatin1String("HDPencilData") ? m_hdPencilDataPath : m_iosPencilDataPath) = dest;
        }
        reader.skipCurrentElement();
        return;
    }
    if (name == QLatin1String("Table")) {
        // The table's stored form is read by the table code.
        reader.skipCurrentElement();
        return;
    }
    LMItem::parseChildNode(reader, flags, number);
}
