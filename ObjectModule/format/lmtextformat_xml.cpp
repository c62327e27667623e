#include "lmtextformat.h"

#include "lmdocument.h"
#include "lmversion.h"
#include "unitutil.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPixmap>
#include <QXmlStreamReader>

namespace {
// Beyond this a size is damage, not a font size; it is not taken.
constexpr double kMaxFontSize = 4000.0;
const QString kCharacter = QStringLiteral("Character");
const QString kParagraph = QStringLiteral("Paragraph");
const QString kList = QStringLiteral("List");
const QString kColor = QStringLiteral("Color");
const QString kMask = QStringLiteral("TextFormatMask");
const QString kYaheiName = QStringLiteral("Microsoft YaHei");
const QString kYaheiChinese = QString::fromUtf8("\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91");

// The attributes of one element, read alike from a DOM element or the
// reader's current start element. The DOM form counts an empty attribute
// as absent; the streamed form counts every attribute that is present.
class Attributes
{
public:
    explicit Attributes(const QDomElement& element)
        : m_element(&element)
    {
    }
    explicit Attributes(const QXmlStreamReader& reader)
        : m_stream(reader.attributes())
    {
    }

    bool has(const QString& name) const
    {
        if (m_element)
            return !m_element->attribute(name).isEmpty();
        return m_stream.hasAttribute(name);
    }
    QString text(const QString& name) const
    {
        if (m_element)
            return m_element->attribute(name);
        return m_stream.value(name).toString();
    }
    int toInt(const QString& name) const { return text(name).trimmed().toInt(); }
    double toDouble(const QString& name) const { return text(name).trimmed().toDouble(); }
    bool isEmpty() const { return m_element ? m_element->attributes().isEmpty() : m_stream.isEmpty(); }

private:
    const QDomElement* m_element = nullptr;
    QXmlStreamAttributes m_stream;
};

struct CharValues
{
    QString family;
    double size = 0.0;
    int style = 0;
    int pos = 0;
    bool strikeOut = false;
    QString color;
    QString bkColor;
};

CharValues charValues(const QTextCharFormat& format, const LMDocument* document)
{
    CharValues v;
    v.family = LMTextFormat::familyToWrite(format.fontFamily(), document);
    v.size = UnitUtil::fontSizeFromMac(format.fontPointSize());
    if (format.hasProperty(QTextFormat::FontWeight) && format.intProperty(QTextFormat::FontWeight) == 75)
        v.style |= 1;
    if (format.fontItalic())
        v.style |= 2;
    if (format.underlineStyle() == QTextCharFormat::SingleUnderline)
        v.style |= 4;
    v.pos = format.intProperty(QTextFormat::TextVerticalAlignment);
    v.strikeOut = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        v.color = format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().color().alpha() != 0)
        v.bkColor = format.background().color().name();
    return v;
}

int readChar(QTextCharFormat& format, const Attributes& a, unsigned int loadFlags, LMDocument* document,
    bool streamed, bool withFamilyAndSize = true)
{
    const int ix = a.toInt(QStringLiteral("IX"));
    if (withFamilyAndSize && a.has(QStringLiteral("Family"))) {
        QString family = a.text(QStringLiteral("Family"));
        if (streamed && family == kYaheiChinese)
            family = kYaheiName;
        if (LMVersion::s_fontFamilyList.contains(family))
            format.setFontFamily(family);
        else
            LMTextFormat::loadFontFile(family, format, document);
    }
    if (withFamilyAndSize && a.has(QStringLiteral("Size"))) {
        const double size = a.toDouble(QStringLiteral("Size"));
        // A format without a size is written as "0"; a font of size 0 is
        // no font, so it reads back as no size.
        if (size > 0 && size <= kMaxFontSize)
            format.setFontPointSize(LMTextFormat::sizeIsScaled(loadFlags) ? UnitUtil::fontSizeToMac(size) : size);
    }
    if (a.has(QStringLiteral("Style"))) {
        const int style = a.toInt(QStringLiteral("Style"));
        if (style & 2)
            format.setFontItalic(true);
        if (style & 1)
            format.setFontWeight(75);
        if (style & 4)
            format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    }
    if (a.has(QStringLiteral("Pos")))
        format.setProperty(QTextFormat::TextVerticalAlignment, a.toInt(QStringLiteral("Pos")));
    if (a.has(QStringLiteral("StrikeOut")))
        format.setFontStrikeOut(true);
    if (a.has(kColor))
        format.setForeground(QBrush(QColor(a.text(kColor))));
    if (a.has(QStringLiteral("BkColor")))
        format.setBackground(QBrush(QColor(a.text(QStringLiteral("BkColor")))));
    return ix;
}

int readBlock(QTextBlockFormat& format, const Attributes& a)
{
    const int ix = a.toInt(QStringLiteral("IX"));
    int lineHeight = 100;
    if (a.has(QStringLiteral("SpLine"))) {
        bool ok = false;
        const int value = a.text(QStringLiteral("SpLine")).trimmed().toInt(&ok);
        if (ok && value != 0 && value != 1)
            lineHeight = value;
    }
    format.setLineHeight(lineHeight, QTextBlockFormat::ProportionalHeight);
    format.setAlignment(
        Qt::Alignment(a.has(QStringLiteral("Align")) ? a.toInt(QStringLiteral("Align")) : 1));
    if (a.has(QStringLiteral("IndFirst")))
        format.setTextIndent(a.toDouble(QStringLiteral("IndFirst")));
    if (a.has(QStringLiteral("IndLeft")))
        format.setLeftMargin(a.toDouble(QStringLiteral("IndLeft")));
    if (a.has(QStringLiteral("IndRight")))
        format.setRightMargin(a.toDouble(QStringLiteral("IndRight")));
    if (a.has(QStringLiteral("SpaceBefore")))
        format.setTopMargin(a.toDouble(QStringLiteral("SpaceBefore")));
    if (a.has(QStringLiteral("SpaceAfter")))
        format.setBottomMargin(a.toDouble(QStringLiteral("SpaceAfter")));
    return ix;
}

int readList(QTextListFormat& format, const Attributes& a)
{
    const int ix = a.toInt(QStringLiteral("IX"));
    if (a.has(QStringLiteral("Bullet")))
        LMTextFormat::listFormatFromBullet(format, a.toInt(QStringLiteral("Bullet")));
    if (a.has(QStringLiteral("Indent")))
        format.setIndent(a.toInt(QStringLiteral("Indent")));
    return ix;
}

// Measures a picture whose stored size is too small to use. Only files the
// document owns are read.
QPixmap measuredPicture(const QString& imageName, bool streamed, const LMDocument* document, QSizeF& size)
{
    QPixmap picture;
    QString name = imageName;
    if (streamed) {
        name.remove(QStringLiteral("file://"));
        if (name.startsWith(QLatin1String("data:image"))) {
            const int comma = name.indexOf(QLatin1Char(','));
            const QByteArray data = QByteArray::fromBase64(name.mid(comma + 1).toLatin1());
            picture.loadFromData(data);
            size = QSizeF(picture.width(), picture.height());
            return picture;
        }
    } else if (name.startsWith(QLatin1String("file://"))) {
        name.remove(0, 7);
    }
    if (LMDocument::isOwnPictureFile(name, document))
        picture.load(name);
    size = QSizeF(picture.width(), picture.height());
    return picture;
}

QSizeF imageSize(const QTextImageFormat& format, bool scaled, bool streamed, const LMDocument* document,
    QPixmap* loaded)
{
    const double s = UnitUtil::dpiScale();
    QSizeF size(format.width(), format.height());
    if (scaled)
        size /= s;
    if (size.width() < 8 || size.height() < 8) {
        const QPixmap picture = measuredPicture(format.name(), streamed, document, size);
        if (loaded)
            *loaded = picture;
        if (scaled)
            size /= s;
    }
    return size;
}

bool hasLineHeight(const QTextBlockFormat& format)
{
    const double lineHeight = format.lineHeight();
    return lineHeight > 0 && lineHeight != 1.0;
}

// The optional paragraph attributes in the order they are written.
struct BlockDouble
{
    const char* name;
    QTextFormat::Property property;
};
constexpr BlockDouble kBlockDoubles[] = {
    {"IndFirst", QTextFormat::TextIndent},
    {"IndLeft", QTextFormat::BlockLeftMargin},
    {"IndRight", QTextFormat::BlockRightMargin},
    {"SpaceBefore", QTextFormat::BlockTopMargin},
    {"SpaceAfter", QTextFormat::BlockBottomMargin},
};
} // namespace

bool LMTextFormat::sizeIsScaled(unsigned int loadFlags)
{
    const LMVersion version(loadFlags & 0xFFFF);
    return version.getMajor() > 6 || (version.getMajor() == 6 && version.getMinor() > 2);
}

void LMTextFormat::saveCharFormat(const QTextCharFormat& format, QDomElement& parent, int ix,
    const LMDocument* document)
{
    const CharValues v = charValues(format, document);
    QDomElement element = parent.ownerDocument().createElement(kCharacter);
    element.setAttribute(QStringLiteral("IX"), ix);
    element.setAttribute(QStringLiteral("Family"), XmlSanitizer::clean(v.family));
    element.setAttribute(QStringLiteral("Size"), v.size);
    if (v.style != 0)
        element.setAttribute(QStringLiteral("Style"), v.style);
    if (v.pos != 0)
        element.setAttribute(QStringLiteral("Pos"), v.pos);
    if (v.strikeOut)
        element.setAttribute(QStringLiteral("StrikeOut"), 1);
    if (!v.color.isEmpty())
        element.setAttribute(kColor, v.color);
    if (!v.bkColor.isEmpty())
        element.setAttribute(QStringLiteral("BkColor"), v.bkColor);
    parent.appendChild(element);
}

void LMTextFormat::saveCharFormat(const QTextCharFormat& format, XmlStreamWriter& writer, int ix,
    const LMDocument* document)
{
    CharValues v = charValues(format, document);
    if (v.family == kYaheiName)
        v.family = kYaheiChinese;
    writer.writeStartElement(kCharacter);
    writer.writeAttribute(QStringLiteral("IX"), ix);
    writer.writeAttribute(QStringLiteral("Family"), v.family);
    writer.writeAttribute(QStringLiteral("Size"), v.size);
    if (v.style != 0)
        writer.writeAttribute(QStringLiteral("Style"), v.style);
    if (v.pos != 0)
        writer.writeAttribute(QStringLiteral("Pos"), v.pos);
    if (v.strikeOut)
        writer.writeAttribute(QStringLiteral("StrikeOut"), "1");
    if (!v.color.isEmpty())
        writer.writeAttribute(kColor, v.color);
    if (!v.bkColor.isEmpty())
        writer.writeAttribute(QStringLiteral("BkColor"), v.bkColor);
    writer.writeEndElement();
}

void LMTextFormat::saveBlockFormat(const QTextBlockFormat& format, QDomElement& parent, int ix)
{
    QDomElement element = parent.ownerDocument().createElement(kParagraph);
    element.setAttribute(QStringLiteral("IX"), ix);
    const int align = int(format.alignment());
    element.setAttribute(QStringLiteral("Align"), align == 0 ? 1 : align);
    if (hasLineHeight(format))
        element.setAttribute(QStringLiteral("SpLine"), format.lineHeight());
    for (const BlockDouble& entry : kBlockDoubles) {
        if (format.hasProperty(entry.property))
            element.setAttribute(QLatin1String(entry.name), format.doubleProperty(entry.property));
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        element.setAttribute(kColor, format.foreground().color().name());
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().color().alpha() != 0)
        element.setAttribute(QStringLiteral("BkColor"), format.background().color().name());
    parent.appendChild(element);
}

void LMTextFormat::saveBlockFormat(const QTextBlockFormat& format, XmlStreamWriter& writer, int ix)
{
    writer.writeStartElement(kParagraph);
    writer.writeAttribute(QStringLiteral("IX"), ix);
    const int align = int(format.alignment());
    writer.writeAttribute(QStringLiteral("Align"), align == 0 ? 1 : align);
    if (hasLineHeight(format))
        writer.writeAttribute(QStringLiteral("SpLine"), format.lineHeight());
    for (const BlockDouble& entry : kBlockDoubles) {
        if (format.hasProperty(entry.property))
            writer.writeAttribute(QLatin1String(entry.name), format.doubleProperty(entry.property));
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        writer.writeAttribute(kColor, format.foreground().color().name());
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().color().alpha() != 0)
        writer.writeAttribute(QStringLiteral("BkColor"), format.background().color().name());
    writer.writeEndElement();
}

void LMTextFormat::saveListFormat(const QTextListFormat& format, QDomElement& parent, int ix)
{
    if (format.style() == 0)
        return;
    QDomElement element = parent.ownerDocument().createElement(kList);
    element.setAttribute(QStringLiteral("IX"), ix);
    element.setAttribute(QStringLiteral("Bullet"), bulletFromListFormat(format));
    element.setAttribute(QStringLiteral("Indent"), format.indent());
    parent.appendChild(element);
}

void LMTextFormat::saveListFormat(const QTextListFormat& format, XmlStreamWriter& writer, int ix, int extraIndent)
{
    if (format.style() == 0)
        return;
    writer.writeStartElement(kList);
    writer.writeAttribute(QStringLiteral("IX"), ix);
    writer.writeAttribute(QStringLiteral("Bullet"), bulletFromListFormat(format));
    writer.writeAttribute(QStringLiteral("Indent"), extraIndent + format.indent());
    writer.writeEndElement();
}

void LMTextFormat::saveTo(QDomElement& element, const LMDocument* document) const
{
    element.setAttribute(kMask, m_mask);
    m_color.saveTo(element, QString());
    saveCharFormat(m_charFmt, element, 0, document);
    saveBlockFormat(m_blockFmt, element, 0);
    if (m_bullet != 0) {
        QDomElement list = element.ownerDocument().createElement(kList);
        list.setAttribute(QStringLiteral("IX"), 0);
        list.setAttribute(QStringLiteral("Bullet"), m_bullet);
        list.setAttribute(QStringLiteral("Indent"), m_buIndent);
        element.appendChild(list);
    }
}

void LMTextFormat::saveTo(XmlStreamWriter& writer, const LMDocument* document) const
{
    writer.writeAttribute(kMask, m_mask);
    m_color.saveTo(writer, QString());
    saveCharFormat(m_charFmt, writer, 0, document);
    saveBlockFormat(m_blockFmt, writer, 0);
    if (m_bullet != 0) {
        writer.writeStartElement(kList);
        writer.writeAttribute(QStringLiteral("IX"), 0);
        writer.writeAttribute(QStringLiteral("Bullet"), m_bullet);
        writer.writeAttribute(QStringLiteral("Indent"), m_buIndent);
        writer.writeEndElement();
    }
}

void LMTextFormat::saveToNode(QDomElement& element, const LMDocument* document) const
{
    QDomElement child = element.ownerDocument().createElement(QStringLiteral("TextFormat"));
    element.appendChild(child);
    saveTo(child, document);
}

int LMTextFormat::parseCharFormat(QTextCharFormat& format, const QDomElement& element, unsigned int loadFlags,
    LMDocument* document)
{
    if (element.isNull())
        return -1;
    return readChar(format, Attributes(element), loadFlags, document, false);
}

int LMTextFormat::parseCharFormat(QTextCharFormat& format, QXmlStreamReader& reader, unsigned int loadFlags,
    LMDocument* document)
{
    const Attributes a(reader);
    if (a.isEmpty())
        return 0;
    return readChar(format, a, loadFlags, document, true);
}

int LMTextFormat::parseBlockFormat(QTextBlockFormat& format, const QDomElement& element)
{
    if (element.isNull())
        return -1;
    return readBlock(format, Attributes(element));
}

int LMTextFormat::parseBlockFormat(QTextBlockFormat& format, QXmlStreamReader& reader)
{
    const Attributes a(reader);
    if (a.isEmpty())
        return 0;
    return readBlock(format, a);
}

int LMTextFormat::parseListFormat(QTextListFormat& format, const QDomElement& element)
{
    if (element.isNull())
        return -1;
    return readList(format, Attributes(element));
}

int LMTextFormat::parseListFormat(QTextListFormat& format, QXmlStreamReader& reader)
{
    const Attributes a(reader);
    if (a.isEmpty())
        return 0;
    return readList(format, a);
}

bool LMTextFormat::parse(const QDomElement& element, unsigned int loadFlags, LMDocument* document)
{
    if (element.isNull())
        return false;
    if (!element.attribute(kMask).isEmpty())
        m_mask = element.attribute(kMask).trimmed().toUInt();
    parseCharFormat(m_charFmt, element.firstChildElement(kCharacter), loadFlags, document);
    parseBlockFormat(m_blockFmt, element.firstChildElement(kParagraph));
    const QDomElement list = element.firstChildElement(kList);
    if (!list.isNull()) {
        QTextListFormat listFormat;
        parseListFormat(listFormat, list);
        m_bullet = bulletFromListFormat(listFormat);
        m_buIndent = listFormat.indent();
    }
    m_color.parse(element.firstChildElement(kColor));
    return true;
}

bool LMTextFormat::parse(QXmlStreamReader& reader, unsigned int loadFlags, LMDocument* document)
{
    // The holder is normally "TextBlock"; stopping at the end of whichever
    // element we started on keeps a reader of another holder from running
    // on through the rest of the file.
    const QString holder = reader.name().toString();
    if (reader.attributes().hasAttribute(kMask))
        m_mask = reader.attributes().value(kMask).toUInt();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() || reader.isEndElement())
            break;
    }
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.isStartElement()) {
            const QStringRef name = reader.name();
            if (name == kCharacter) {
                parseCharFormat(m_charFmt, reader, loadFlags, document);
            } else if (name == kParagraph) {
                parseBlockFormat(m_blockFmt, reader);
            } else if (name == kColor) {
                m_color.parse(reader);
            } else if (name == kList) {
                QTextListFormat listFormat;
                parseListFormat(listFormat, reader);
                m_bullet = bulletFromListFormat(listFormat);
                m_buIndent = listFormat.indent();
            }
            reader.skipCurrentElement();
            reader.readNext();
        } else if (reader.isEndElement() && reader.name() == holder) {
            break;
        } else {
            reader.readNext();
        }
    }
    return true;
}

void LMTextFormat::saveImageFormat(const QTextImageFormat& format, QDomElement& parent, int ix,
    void (*savePicture)(const QTextImageFormat&, QDomElement&, LMDocument*), bool scaled, LMDocument* document)
{
    const QSizeF size = imageSize(format, scaled, false, document, nullptr);
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("Image"));
    element.setAttribute(QStringLiteral("IX"), ix);
    element.setAttribute(QStringLiteral("Width"), size.width());
    element.setAttribute(QStringLiteral("Height"), size.height());
    if (savePicture)
        savePicture(format, element, document);
    CharValues v = charValues(format, nullptr);
    element.setAttribute(QStringLiteral("Family"), XmlSanitizer::clean(format.fontFamily()));
    element.setAttribute(QStringLiteral("Size"), format.fontPointSize());
    if (v.style != 0)
        element.setAttribute(QStringLiteral("Style"), v.style);
    if (v.pos != 0)
        element.setAttribute(QStringLiteral("Pos"), v.pos);
    if (v.strikeOut)
        element.setAttribute(QStringLiteral("StrikeOut"), 1);
    if (!v.color.isEmpty())
        element.setAttribute(kColor, v.color);
    if (!v.bkColor.isEmpty())
        element.setAttribute(QStringLiteral("BkColor"), v.bkColor);
    parent.appendChild(element);
}

void LMTextFormat::saveImageFormat(
    const QTextImageFormat& format, XmlStreamWriter& writer, int ix, bool scaled, LMDocument* document)
{
    QPixmap loaded;
    const QSizeF size = imageSize(format, scaled, true, document, &loaded);
    writer.writeStartElement(QStringLiteral("Image"));
    writer.writeAttribute(QStringLiteral("IX"), ix);
    writer.writeAttribute(QStringLiteral("Width"), size.width());
    writer.writeAttribute(QStringLiteral("Height"), size.height());
    if (document)
        document->textImageSaveFunc(format, writer, loaded);
    CharValues v = charValues(format, nullptr);
    writer.writeAttribute(QStringLiteral("Family"), format.fontFamily());
    writer.writeAttribute(QStringLiteral("Size"), format.fontPointSize());
    if (v.style != 0)
        writer.writeAttribute(QStringLiteral("Style"), v.style);
    if (v.pos != 0)
        writer.writeAttribute(QStringLiteral("Pos"), v.pos);
    if (v.strikeOut)
        writer.writeAttribute(QStringLiteral("StrikeOut"), "1");
    if (!v.color.isEmpty())
        writer.writeAttribute(kColor, v.color);
    if (!v.bkColor.isEmpty())
        writer.writeAttribute(QStringLiteral("BkColor"), v.bkColor);
    writer.writeEndElement();
}

namespace {
int readImage(QTextImageFormat& format, const Attributes& a, QString& name, double scale)
{
    if (a.has(QStringLiteral("Width")))
        format.setWidth(a.toDouble(QStringLiteral("Width")) * scale);
    if (a.has(QStringLiteral("Height")))
        format.setHeight(a.toDouble(QStringLiteral("Height")) * scale);
    if (a.has(QStringLiteral("Name")))
        name = a.text(QStringLiteral("Name"));
    if (a.has(QStringLiteral("Family")))
        format.setFontFamily(a.text(QStringLiteral("Family")));
    if (a.has(QStringLiteral("Size")) && a.toDouble(QStringLiteral("Size")) > 0
        && a.toDouble(QStringLiteral("Size")) <= kMaxFontSize)
        format.setFontPointSize(a.toDouble(QStringLiteral("Size")));
    // The remaining attributes read as on "Character"; family and size are
    // handled above, so the character reader sees neither.
    QTextCharFormat rest;
    const int ix = readChar(rest, a, 0, nullptr, false, false);
    const QMap<int, QVariant> properties = rest.properties();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        format.setProperty(it.key(), it.value());
    return ix;
}
} // namespace

int LMTextFormat::parseImageFormat(QTextImageFormat& format, const QDomElement& element, QString& name, double scale)
{
    if (element.isNull())
        return -1;
    return readImage(format, Attributes(element), name, scale);
}

int LMTextFormat::parseImageFormat(QTextImageFormat& format, QXmlStreamReader& reader, QString& name, double scale)
{
    const Attributes a(reader);
    if (a.isEmpty())
        return 0;
    return readImage(format, a, name, scale);
}

bool LMTextFormat::eqImageFormat(const QTextImageFormat& a, const QTextImageFormat& b)
{
    return eqCharFormat(a, b) && a.width() == b.width() && a.height() == b.height() && a.name() == b.name();
}
