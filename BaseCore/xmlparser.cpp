#include "xmlparser.h"

#include "savefile.h"
#include "xmlsanitizer.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>

#include <double-conversion/double-conversion.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Room for the longest value text: sign, 6 digits, point, "e-308".
constexpr int kNumberBufferSize = 32;

// The text QString::number(value, 'g', 6) gives, built directly with the
// conversion library Qt itself uses, so the stored form is identical while a
// large save does not pay for Qt's locale machinery on every number.
int formatDouble(double value, char* out)
{
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    if (std::isinf(value)) {
        if (value < 0) {
            std::memcpy(out, "-inf", 4);
            return 4;
        }
        std::memcpy(out, "inf", 3);
        return 3;
    }
    if (value == 0.0) {
        out[0] = '0';
        return 1;
    }
    constexpr int kPrecision = 6;
    char digits[kPrecision + 2];
    bool negative = false;
    int length = 0;
    int point = 0;
    double_conversion::DoubleToStringConverter::DoubleToAscii(value, double_conversion::DoubleToStringConverter::PRECISION,
                                                              kPrecision, digits, sizeof(digits), &negative, &length,
                                                              &point);
    while (length > 1 && digits[length - 1] == '0')
        --length;

    int n = 0;
    if (negative)
        out[n++] = '-';
    if (point < -3 || point > kPrecision) {
        out[n++] = digits[0];
        if (length > 1) {
            out[n++] = '.';
            for (int i = 1; i < length; ++i)
                out[n++] = digits[i];
        }
        int exponent = point - 1;
        out[n++] = 'e';
        out[n++] = exponent < 0 ? '-' : '+';
        exponent = std::abs(exponent);
        if (exponent >= 100)
            out[n++] = char('0' + exponent / 100);
        out[n++] = char('0' + (exponent / 10) % 10);
        out[n++] = char('0' + exponent % 10);
    } else if (point <= 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = point; i < 0; ++i)
            out[n++] = '0';
        for (int i = 0; i < length; ++i)
            out[n++] = digits[i];
    } else {
        for (int i = 0; i < length || i < point; ++i) {
            if (i == point)
                out[n++] = '.';
            out[n++] = i < length ? digits[i] : '0';
        }
    }
    return n;
}

int formatInt(qint64 value, char* out)
{
    char reversed[kNumberBufferSize];
    int n = 0;
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    do {
        reversed[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    int m = 0;
    if (value < 0)
        out[m++] = '-';
    while (n)
        out[m++] = reversed[--n];
    return m;
}

// Element names the fast path may write as they are: what the name table
// holds, never anything that needs escaping.
bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    const ushort first = name.at(0).unicode();
    return !(first >= '0' && first <= '9') && first != '-' && first != '.';
}

QTextCodec* utf8Codec()
{
    static QTextCodec* const codec = QTextCodec::codecForMib(106);
    return codec;
}

QTextCodec* declaredCodec(const QDomDocument& doc)
{
    const QDomNode first = doc.firstChild();
    if (first.isProcessingInstruction() && first.toProcessingInstruction().target() == QLatin1String("xml")) {
        static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
        const auto match = encoding.match(first.toProcessingInstruction().data());
        if (match.hasMatch()) {
            if (QTextCodec* codec = QTextCodec::codecForName(match.captured(1).toLatin1()))
                return codec;
        }
    }
    return QTextCodec::codecForName("UTF-8");
}

} // namespace

namespace {
// Qt's DOM keeps attributes in a hash and writes them in an order that
// changes from run to run; saved files must not. The tree is walked here and
// each element's attributes are written sorted by name. The walk keeps its
// own stack, so a deep tree read from a file cannot exhaust the call stack.
void writeTree(XmlStreamWriter& writer, const QDomDocument& doc, bool lineAfterDeclaration)
{
    struct Frame
    {
        QDomNode node;
        bool entered;
    };
    QVector<Frame> stack;
    for (QDomNode top = doc.lastChild(); !top.isNull(); top = top.previousSibling())
        stack.append({top, false});
    while (!stack.isEmpty()) {
        Frame frame = stack.takeLast();
        const QDomNode node = frame.node;
        if (frame.entered) {
            writer.writeEndElement();
            continue;
        }
        switch (node.nodeType()) {
        case QDomNode::ElementNode: {
            const QDomElement element = node.toElement();
            writer.writeStartElement(element.tagName());
            const QDomNamedNodeMap map = element.attributes();
            QVector<QPair<QString, QString>> attributes;
            attributes.reserve(map.count());
            for (int i = 0; i < map.count(); ++i) {
                const QDomAttr attribute = map.item(i).toAttr();
                attributes.append({attribute.name(), attribute.value()});
            }
            std::sort(attributes.begin(), attributes.end());
            for (const auto& attribute : qAsConst(attributes))
                writer.writeAttribute(attribute.first, attribute.second);
            stack.append({node, true});
            for (QDomNode child = node.lastChild(); !child.isNull(); child = child.previousSibling())
                stack.append({child, false});
            break;
        }
        case QDomNode::TextNode:
            writer.writeCharacters(node.nodeValue());
            break;
        case QDomNode::CDATASectionNode:
            writer.writeCDATA(node.nodeValue());
            break;
        case QDomNode::CommentNode:
            writer.writeComment(node.nodeValue());
            break;
        case QDomNode::ProcessingInstructionNode: {
            const QDomProcessingInstruction instruction = node.toProcessingInstruction();
            writer.writeProcessingInstruction(instruction.target(), XmlSanitizer::clean(instruction.data()));
            if (lineAfterDeclaration && instruction.target() == QLatin1String("xml"))
                writer.writeCharacters(QStringLiteral("\n"));
            break;
        }
        default:
            break;
        }
    }
}
} // namespace

QByteArray XmlParser::toBytes(QDomDocument& doc, int indent)
{
    QString text;
    {
        XmlStreamWriter writer(&text);
        writer.setAutoFormatting(indent >= 0);
        writer.setAutoFormattingIndent(qMax(indent, 0));
        writeTree(writer, doc, indent < 0);
        if (indent >= 0)
            writer.writeEndDocument();
    }
    // The indenting writer opens with a line break of its own.
    int start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char('\n'))
        ++start;
    return declaredCodec(doc)->fromUnicode(XmlSanitizer::clean(text.mid(start)));
}

bool XmlParser::saveToFile(const QString& path, QDomDocument& doc)
{
    return saveWholeFile(path, toBytes(doc, 2));
}

bool XmlParser::saveToFileNoIdent(const QString& path, QDomDocument& doc)
{
    return saveWholeFile(path, toBytes(doc, -1));
}

namespace {

// The nesting depth by the markup alone, for input the streaming reader
// stops on: comments, CDATA, processing instructions, declarations and
// quoted attribute values are stepped over, every other start tag that does
// not close itself opens a level. Never counts fewer levels than a parser
// that goes on past the reader's complaint could build.
bool markupNestingWithin(const QByteArray& xml, int limit)
{
    const int size = xml.size();
    const char* data = xml.constData();
    auto skipPast = [&](int from, const char* end) {
        const int at = xml.indexOf(end, from);
        return at < 0 ? size : at + int(std::strlen(end));
    };
    int depth = 0;
    int i = 0;
    while (i < size) {
        if (data[i] != '<') {
            ++i;
            continue;
        }
        if (std::strncmp(data + i, "<!--", size_t(qMin(4, size - i))) == 0) {
            i = skipPast(i + 4, "-->");
        } else if (std::strncmp(data + i, "<![CDATA[", size_t(qMin(9, size - i))) == 0) {
            i = skipPast(i + 9, "]]>");
        } else if (std::strncmp(data + i, "<?", size_t(qMin(2, size - i))) == 0) {
            i = skipPast(i + 2, "?>");
        } else if (i + 1 < size && data[i + 1] == '/') {
            depth = qMax(0, depth - 1);
            i = skipPast(i + 2, ">");
        } else {
            // A start tag, or a declaration with its bracketed internal subset.
            const bool declaration = i + 1 < size && data[i + 1] == '!';
            int brackets = 0;
            char quote = 0;
            int j = i + 1;
            for (; j < size; ++j) {
                const char c = data[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (declaration && c == '[') {
                    ++brackets;
                } else if (declaration && c == ']') {
                    --brackets;
                } else if (c == '>' && brackets <= 0) {
                    break;
                }
            }
            if (!declaration && !(j < size && data[j - 1] == '/') && ++depth > limit)
                return false;
            i = j + 1;
        }
    }
    return true;
}

} // namespace

bool XmlParser::nestingWithinBounds(QIODevice* device)
{
    // A pipe or device cannot be read twice; it goes to the parser as before.
    if (device->isSequential())
        return true;
    const qint64 start = device->pos();
    const QByteArray bytes = device->readAll();
    device->seek(start);
    const bool wide = bytes.left(4).contains('\0');
    // Without a document type declaration no entity can bring markup of its
    // own, so the markup alone bounds the depth any parser builds: one pass
    // over the bytes instead of a full tokenising read.
    if (!wide && !bytes.contains("<!DOCTYPE"))
        return markupNestingWithin(bytes, kMaxNestingDepth);
    bool within = true;
    {
        QXmlStreamReader reader(device);
        int depth = 0;
        while (within && !reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement)
                within = ++depth <= kMaxNestingDepth;
            else if (token == QXmlStreamReader::EndElement)
                --depth;
        }
        if (within && reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            // The DOM parser may go on where the streaming reader stopped;
            // an 8-bit file is measured by its markup instead.
            if (!wide)
                within = markupNestingWithin(bytes, kMaxNestingDepth);
        }
    }
    device->seek(start);
    return within;
}

bool XmlParser::nestingWithinBounds(const QByteArray& xml)
{
    // The same measure as for a device, without copying the bytes.
    if (!xml.left(4).contains('\0') && !xml.contains("<!DOCTYPE"))
        return markupNestingWithin(xml, kMaxNestingDepth);
    QByteArray copy = xml;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return nestingWithinBounds(&buffer);
}

bool XmlParser::loadFile(const QString& path, QDomDocument& doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (!nestingWithinBounds(&file)) {
        file.close();
        return false;
    }
    const bool ok = doc.setContent(&file, false);
    file.close();
    return ok;
}

namespace XmlValueText {
QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString(QLatin1String(""));
}

QString text(int value)
{
    return QString::number(value);
}

QString text(unsigned int value)
{
    return QString::number(value);
}

QString text(double value)
{
    char buffer[kNumberBufferSize];
    return QString::fromLatin1(buffer, formatDouble(value, buffer));
}

QString text(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace XmlValueText

void XmlStreamWriter::writeAttribute(const QString& name, const char* value)
{
    writeAttribute(name, XmlValueText::text(value));
}

void XmlStreamWriter::writeAttribute(const QString& name, const QString& value)
{
    QXmlStreamWriter::writeAttribute(name, XmlSanitizer::clean(value));
}

void XmlStreamWriter::writeAttribute(const QString& name, int value)
{
    QXmlStreamWriter::writeAttribute(name, XmlValueText::text(value));
}

void XmlStreamWriter::writeAttribute(const QString& name, unsigned int value)
{
    QXmlStreamWriter::writeAttribute(name, XmlValueText::text(value));
}

void XmlStreamWriter::writeAttribute(const QString& name, double value)
{
    QXmlStreamWriter::writeAttribute(name, XmlValueText::text(value));
}

void XmlStreamWriter::writeAttribute(const QString& name, bool value)
{
    QXmlStreamWriter::writeAttribute(name, XmlValueText::text(value));
}

void XmlStreamWriter::writeAttribute(const QString& namespaceUri, const QString& name, const QString& value)
{
    QXmlStreamWriter::writeAttribute(namespaceUri, name, XmlSanitizer::clean(value));
}

void XmlStreamWriter::writeAttribute(const QXmlStreamAttribute& attribute)
{
    QXmlStreamWriter::writeAttribute(attribute.namespaceUri().toString(), attribute.name().toString(),
                                     XmlSanitizer::clean(attribute.value().toString()));
}

void XmlStreamWriter::writeSimNodeAttribute(const QString& name, const char* value)
{
    writeSimNodeAttribute(name, XmlValueText::text(value));
}

void XmlStreamWriter::writeSimNodeAttribute(const QString& name, const QString& value)
{
    if (writeValueElementDirect(name, value))
        return;
    writeStartElement(name);
    writeAttribute(QStringLiteral("V"), value);
    writeEndElement();
}

// Numbers and flags need no escaping, and a page holds hundreds of thousands
// of them: when the writer goes straight to a UTF-8 device without
// indentation, the whole element is written in one piece.
bool XmlStreamWriter::canWriteDirect(const QString& name) const
{
    return device() && !autoFormatting() && codec() == utf8Codec() && isPlainName(name);
}

namespace {
// Room for one direct element: "<", the name, ` V="`, the value, `"/>`.
constexpr int kDirectBufferSize = 1024;
// The worst case of one UTF-16 unit: "&quot;".
constexpr int kMaxBytesPerUnit = 6;

int appendName(char* out, const QString& name)
{
    int n = 0;
    out[n++] = '<';
    for (const QChar c : name)
        out[n++] = char(c.unicode());
    std::memcpy(out + n, " V=\"", 4);
    return n + 4;
}
} // namespace

bool XmlStreamWriter::writeValueElementDirect(const QString& name, const char* value, int length)
{
    if (!canWriteDirect(name) || name.size() + length + 8 > kDirectBufferSize)
        return false;
    char buffer[kDirectBufferSize];
    int n = appendName(buffer, name);
    std::memcpy(buffer + n, value, size_t(length));
    n += length;
    std::memcpy(buffer + n, "\"/>", 3);
    return writeDirect(buffer, n + 3);
}

bool XmlStreamWriter::writeValueElementDirect(const QString& name, const QString& value)
{
    // Long texts, and texts that need cleaning, take the ordinary path.
    if (!canWriteDirect(name) || name.size() + value.size() * kMaxBytesPerUnit + 8 > kDirectBufferSize
        || !XmlSanitizer::isClean(value))
        return false;
    char buffer[kDirectBufferSize];
    int n = appendName(buffer, name);
    // Escaped as the base writer escapes attribute values, so that both
    // paths give the same bytes; the text is clean, so surrogates come in
    // pairs.
    const QChar* data = value.constData();
    const int size = value.size();
    for (int i = 0; i < size; ++i) {
        const char32_t u = data[i].unicode();
        const char* escape = nullptr;
        switch (u) {
        case '<': escape = "&lt;"; break;
        case '>': escape = "&gt;"; break;
        case '&': escape = "&amp;"; break;
        case '"': escape = "&quot;"; break;
        case '\n': escape = "&#10;"; break;
        case '\r': escape = "&#13;"; break;
        case '\t': escape = "&#9;"; break;
        default: break;
        }
        if (escape) {
            const size_t len = std::strlen(escape);
            std::memcpy(buffer + n, escape, len);
            n += int(len);
        } else if (u < 0x80) {
            buffer[n++] = char(u);
        } else if (u < 0x800) {
            buffer[n++] = char(0xC0 | (u >> 6));
            buffer[n++] = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u)) {
            const char32_t code = QChar::surrogateToUcs4(data[i], data[i + 1]);
            ++i;
            buffer[n++] = char(0xF0 | (code >> 18));
            buffer[n++] = char(0x80 | ((code >> 12) & 0x3F));
            buffer[n++] = char(0x80 | ((code >> 6) & 0x3F));
            buffer[n++] = char(0x80 | (code & 0x3F));
        } else {
            buffer[n++] = char(0xE0 | (u >> 12));
            buffer[n++] = char(0x80 | ((u >> 6) & 0x3F));
            buffer[n++] = char(0x80 | (u & 0x3F));
        }
    }
    std::memcpy(buffer + n, "\"/>", 3);
    return writeDirect(buffer, n + 3);
}

bool XmlStreamWriter::writeDirect(const char* bytes, int length)
{
    // Closes a start tag that is still open, exactly as content would.
    QXmlStreamWriter::writeCharacters(QString());
    // On a failed write the element goes the ordinary way, so that the
    // writer's own error state records the failure.
    return device()->write(bytes, length) == length;
}

void XmlStreamWriter::writeSimNodeAttribute(const QString& name, int value)
{
    char buffer[kNumberBufferSize];
    const int length = formatInt(value, buffer);
    if (!writeValueElementDirect(name, buffer, length))
        writeSimNodeAttribute(name, QString::fromLatin1(buffer, length));
}

void XmlStreamWriter::writeSimNodeAttribute(const QString& name, unsigned int value)
{
    char buffer[kNumberBufferSize];
    const int length = formatInt(value, buffer);
    if (!writeValueElementDirect(name, buffer, length))
        writeSimNodeAttribute(name, QString::fromLatin1(buffer, length));
}

void XmlStreamWriter::writeSimNodeAttribute(const QString& name, double value)
{
    char buffer[kNumberBufferSize];
    const int length = formatDouble(value, buffer);
    if (!writeValueElementDirect(name, buffer, length))
        writeSimNodeAttribute(name, QString::fromLatin1(buffer, length));
}

void XmlStreamWriter::writeSimNodeAttribute(const QString& name, bool value)
{
    const char* text = value ? "1" : "0";
    if (!writeValueElementDirect(name, text, 1))
        writeSimNodeAttribute(name, QString::fromLatin1(text, 1));
}

void XmlStreamWriter::writeCharacters(const QString& text)
{
    QXmlStreamWriter::writeCharacters(XmlSanitizer::clean(text));
}

void XmlStreamWriter::writeCDATA(const QString& text)
{
    QXmlStreamWriter::writeCDATA(XmlSanitizer::clean(text));
}

void XmlStreamWriter::writeComment(const QString& text)
{
    // A comment has no escapes, and "--" inside it or a "-" before its
    // closing "-->" makes the whole file unreadable: such dashes are
    // separated by a space.
    QString safe = XmlSanitizer::clean(text);
    for (int at = safe.indexOf(QLatin1String("--")); at >= 0; at = safe.indexOf(QLatin1String("--"), at + 1))
        safe.insert(at + 1, QLatin1Char(' '));
    if (safe.endsWith(QLatin1Char('-')))
        safe.append(QLatin1Char(' '));
    QXmlStreamWriter::writeComment(safe);
}

void XmlStreamWriter::writeTextElement(const QString& name, const QString& text)
{
    QXmlStreamWriter::writeTextElement(name, XmlSanitizer::clean(text));
}

void XmlStreamWriter::writeTextElement(const QString& namespaceUri, const QString& name, const QString& text)
{
    QXmlStreamWriter::writeTextElement(namespaceUri, name, XmlSanitizer::clean(text));
}

void XmlStreamAttributes::append(const QString& name, const char* value)
{
    append(name, XmlValueText::text(value));
}

void XmlStreamAttributes::append(const QString& name, const QString& value)
{
    QXmlStreamAttributes::append(name, XmlSanitizer::clean(value));
}

void XmlStreamAttributes::append(const QString& name, int value)
{
    QXmlStreamAttributes::append(name, XmlValueText::text(value));
}

void XmlStreamAttributes::append(const QString& name, unsigned int value)
{
    QXmlStreamAttributes::append(name, XmlValueText::text(value));
}

void XmlStreamAttributes::append(const QString& name, double value)
{
    QXmlStreamAttributes::append(name, XmlValueText::text(value));
}

void XmlStreamAttributes::append(const QString& name, bool value)
{
    QXmlStreamAttributes::append(name, XmlValueText::text(value));
}
