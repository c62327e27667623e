#include "themefile.h"

#include "savefile.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace themefile {

bool readBytes(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    // Binary: the parser folds line ends itself.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read once: the depth check and the parser share the bytes.
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Qt's DOM tree recurses per nesting level; a damaged file must not
    // overflow the stack.
    if (!XmlParser::nestingWithinBounds(bytes)) {
        if (error)
            *error = QStringLiteral("elements nested too deeply");
        return false;
    }
    return true;
}

bool read(const QString& path, QDomDocument& document, QString* error)
{
    QByteArray bytes;
    if (!readBytes(path, bytes, error))
        return false;
    // The streaming tokenizer builds the tree faster than the SAX reader
    // behind the device overload; fed from a buffer it decodes the text
    // piece by piece.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    // Prefixes are names as they stand, as the device reader took them.
    reader.setNamespaceProcessing(false);
    return document.setContent(&reader, false, error);
}

bool readOutside(const QString& path, QDomDocument& document)
{
    // Theme files are a few hundred kilobytes; anything far larger is not
    // one and would only cost memory.
    constexpr qint64 kMaxBytes = 32 * 1024 * 1024;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() > kMaxBytes)
        return false;
    return read(path, document);
}

namespace {
QDomElement startElement(QXmlStreamReader& reader, QDomDocument& document)
{
    QDomElement element = document.createElement(reader.qualifiedName().toString());
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes)
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    return element;
}
} // namespace

QDomElement readElement(QXmlStreamReader& reader, QDomDocument& document)
{
    // A loop, not recursion: the depth is bounded by the caller's check,
    // but the stack need not be.
    const QDomElement top = startElement(reader, document);
    QDomElement current = top;
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QDomElement child = startElement(reader, document);
            current.appendChild(child);
            current = child;
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (--depth > 0)
                current = current.parentNode().toElement();
        }
    }
    return top;
}

QString folderPath(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QDomDocument create(const QString& rootName, QDomElement& root)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    root = document.createElement(rootName);
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("13.0.16"));
    document.appendChild(root);
    return document;
}

bool write(const QString& path, const QDomDocument& document)
{
    // Attributes in name order: the same schemes always give the same file.
    QDomDocument copy = document;
    return saveWholeFile(path, XmlParser::toBytes(copy, 4));
}

bool readInt(const QDomElement& element, const QString& name, int& target)
{
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return false;
    target = text.toInt();
    return true;
}

bool readUInt(const QDomElement& element, const QString& name, unsigned int& target)
{
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return false;
    target = text.toUInt();
    return true;
}

bool readFloat(const QDomElement& element, const QString& name, float& target)
{
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return false;
    target = text.toFloat();
    return true;
}

bool readDouble(const QDomElement& element, const QString& name, double& target)
{
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return false;
    target = text.toDouble();
    return true;
}

void setText(QDomElement& element, const QString& name, const QString& value)
{
    element.setAttribute(name, XmlSanitizer::clean(value));
}

} // namespace themefile
