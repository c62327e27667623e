#include "lmtext.h"

#include "lmdocument.h"
#include "lmflags.h"
#include "lmitem.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "undoitemdata.h"

#include "newtextedit.h"
#include "unitutil.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QXmlStreamReader>

#include <cmath>

namespace {
constexpr unsigned int kPathBits = 0x2 | 0x4 | 0x8;

void initBox(LMText& text)
{
    text.m_boxCenterX.m_base = 1;
    text.m_boxCenterY.m_base = 2;
}

void saveOutline(QDomElement& transform, const QRectF& outline)
{
    QDomElement element = transform.ownerDocument().createElement(QStringLiteral("Outline"));
    element.setAttribute(QStringLiteral("X"), XmlValueText::text(outline.x()));
    element.setAttribute(QStringLiteral("Y"), XmlValueText::text(outline.y()));
    element.setAttribute(QStringLiteral("Width"), XmlValueText::text(outline.width()));
    element.setAttribute(QStringLiteral("Height"), XmlValueText::text(outline.height()));
    transform.appendChild(element);
}
} // namespace

bool LMText::s_isTextZooming = false;
bool LMText::s_isEdittingExtend = false;
bool LMText::s_isExistInputMethod = false;

double LMText::settingsWrapWidth()
{
    return LMDocument::s_config.m_warpWidth;
}

double LMText::defaultWrapWidth()
{
    const LMConfig& config = LMDocument::s_config;
    double width = config.m_textAutoWrap ? double(config.m_warpWidth) : 100000.0;
    if (config.m_textWidthType != 0)
        width = config.m_customTextWidth;
    return width;
}

LMText::LMText(LMItem* owner)
    : m_owner(owner)
{
    initBox(*this);
    m_wrapWidth = defaultWrapWidth();
}

LMText::LMText(LMText* source, LMItem* owner)
    : m_owner(owner)
{
    initBox(*this);
    if (source)
        assign(*source);
}

LMText::~LMText()
{
    delete m_textDocument;
}

void LMText::assign(const LMText& other)
{
    if (this == &other)
        return;
    m_textFlags = other.m_textFlags;
    m_plainText = other.m_plainText;
    m_html = other.m_html;
    m_editStartHtml = other.m_editStartHtml;
    m_editSize = other.m_editSize;
    m_pathOutline = other.m_pathOutline;
    m_wrapWidth = other.m_wrapWidth;
    m_lineHeight = other.m_lineHeight;
    m_letterSpacing = other.m_letterSpacing;
    m_latinFontFamily = other.m_latinFontFamily;
    m_sectorWrapWidth = other.m_sectorWrapWidth;
    m_isWidthAdjusted = other.m_isWidthAdjusted;
    m_boxWidth = other.m_boxWidth;
    m_boxHeight = other.m_boxHeight;
    m_boxCenterX = other.m_boxCenterX;
    m_boxCenterY = other.m_boxCenterY;
    m_textFormat.assign(other.m_textFormat);
}

LMView* LMText::getView() const
{
    return m_owner ? m_owner->getView() : nullptr;
}

QString LMText::plainText()
{
    if (m_plainText.isEmpty() && !m_html.isEmpty()) {
        LMTextDocument document;
        document.setHtml(m_html);
        m_plainText = document.toPlainText();
    }
    return m_plainText;
}

void LMText::setHtml(const QString& html)
{
    m_html = html;
    m_plainText.clear();
}

bool LMText::isEditing(bool consultEditor) const
{
    const LMView* view = getView();
    const NewTextEdit* editor = view ? view->inPlaceEditor() : nullptr;
    if (consultEditor)
        return (m_textFlags & 0x200) || (editor && editor->m_isEditing);
    if (!(m_textFlags & 0x200))
        return false;
    return !(editor && !editor->m_isEditing);
}

QString LMText::TextBlock::text() const
{
    QString result;
    for (const TextChar& run : chars)
        result += run.text;
    return result;
}

QString LMText::TextBlocks::text() const
{
    QString result;
    for (const TextBlock& block : *this)
        result += block.text() + QStringLiteral("\r\n");
    return result;
}

bool LMText::isInSector() const
{
    const LMTSShape* topic = m_owner ? m_owner->objToTSShape() : nullptr;
    return topic && topic->m_layout == 30;
}

QPointF LMText::centerPt() const
{
    QPointF center(m_boxCenterX.m_value, m_boxCenterY.m_value);
    if (m_owner)
        m_owner->toWorld(center);
    return center;
}

QPointF LMText::topLeftPt() const
{
    return centerPt() - QPointF(m_boxWidth.m_value / 2, m_boxHeight.m_value / 2);
}

void LMText::offsetOutline(double dx, double dy)
{
    m_pathOutline.translate(dx, dy);
}

// ---------------------------------------------------------------------------
// XML. The content (run encoding or, for the clipboard, the base format and
// the whole HTML) is written and read in lmtext_xml.cpp.

void LMText::saveTo(QDomElement& parent, unsigned int flags)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("Text"));
    parent.appendChild(element);
    if (m_textFlags & 0x2)
        element.setAttribute(QStringLiteral("AlongPath"), QStringLiteral("1"));
    else if (m_textFlags & 0x4)
        element.setAttribute(QStringLiteral("AlongPath"), QStringLiteral("2"));
    else if (m_textFlags & 0x8)
        element.setAttribute(QStringLiteral("AlongPath"), QStringLiteral("3"));
    if (!(m_textFlags & 0x1))
        element.setAttribute(QStringLiteral("AutoExtend"), QStringLiteral("0"));
    if (!(m_wrapWidth == settingsWrapWidth()))
        element.setAttribute(QStringLiteral("WarpWidth"), XmlValueText::text(m_wrapWidth));
    if (m_isWidthAdjusted)
        element.setAttribute(QStringLiteral("WidthAdjusted"), QStringLiteral("1"));
    element.setAttribute(QStringLiteral("lineHeight"), XmlValueText::text(m_lineHeight));
    element.setAttribute(QStringLiteral("letterSpacing"), XmlValueText::text(m_letterSpacing));
    element.setAttribute(QStringLiteral("latinFontFamily"), m_latinFontFamily);

    QDomElement transform = document.createElement(QStringLiteral("Transform"));
    element.appendChild(transform);
    m_boxWidth.saveTo(transform, QStringLiteral("Width"));
    m_boxHeight.saveTo(transform, QStringLiteral("Height"));
    m_boxCenterX.saveTo(transform, QStringLiteral("CX"));
    m_boxCenterY.saveTo(transform, QStringLiteral("CY"));
    if (m_textFlags & kPathBits)
        saveOutline(transform, m_pathOutline);

    saveContent(element, flags);
}

void LMText::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    writer.writeStartElement(QStringLiteral("Text"));
    if (m_textFlags & 0x2)
        writer.writeAttribute(QStringLiteral("AlongPath"), "1");
    else if (m_textFlags & 0x4)
        writer.writeAttribute(QStringLiteral("AlongPath"), "2");
    else if (m_textFlags & 0x8)
        writer.writeAttribute(QStringLiteral("AlongPath"), "3");
    if (!(m_textFlags & 0x1))
        writer.writeAttribute(QStringLiteral("AutoExtend"), "0");
    if (!(m_wrapWidth == settingsWrapWidth()))
        writer.writeAttribute(QStringLiteral("WarpWidth"), m_wrapWidth);
    if (m_isWidthAdjusted)
        writer.writeAttribute(QStringLiteral("WidthAdjusted"), "1");
    writer.writeAttribute(QStringLiteral("lineHeight"), m_lineHeight);
    writer.writeAttribute(QStringLiteral("letterSpacing"), m_letterSpacing);
    writer.writeAttribute(QStringLiteral("latinFontFamily"), m_latinFontFamily);

    writer.writeStartElement(QStringLiteral("Transform"));
    m_boxWidth.saveTo(writer, QStringLiteral("Width"));
    m_boxHeight.saveTo(writer, QStringLiteral("Height"));
    m_boxCenterX.saveTo(writer, QStringLiteral("CX"));
    m_boxCenterY.saveTo(writer, QStringLiteral("CY"));
    if (m_textFlags & kPathBits) {
        writer.writeStartElement(QStringLiteral("Outline"));
        writer.writeAttribute(QStringLiteral("X"), m_pathOutline.x());
        writer.writeAttribute(QStringLiteral("Y"), m_pathOutline.y());
        writer.writeAttribute(QStringLiteral("Width"), m_pathOutline.width());
        writer.writeAttribute(QStringLiteral("Height"), m_pathOutline.height());
        writer.writeEndElement();
    }
    writer.writeEndElement();

    saveContent(writer, flags);
    writer.writeEndElement();
}

bool LMText::parse(const QDomElement& element, unsigned int flags)
{
    if (element.isNull() || !m_owner)
        return false;
    auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    const QString alongPath = text("AlongPath");
    if (!alongPath.isEmpty()) {
        const int kind = alongPath.toInt();
        if (kind >= 1 && kind <= 3)
            m_textFlags |= 0x1u << kind;
    }
    if (!text("AutoExtend").isEmpty())
        m_textFlags &= ~0x1u;
    if (!text("WarpWidth").isEmpty())
        m_wrapWidth = text("WarpWidth").toDouble();
    m_isWidthAdjusted = !text("WidthAdjusted").isEmpty() && text("WidthAdjusted").toDouble() != 0;
    if (!text("lineHeight").isEmpty())
        m_lineHeight = double(text("lineHeight").toFloat());
    if (!text("letterSpacing").isEmpty())
        m_letterSpacing = double(text("letterSpacing").toFloat());
    if (!text("latinFontFamily").isEmpty())
        m_latinFontFamily = text("latinFontFamily");

    const QDomElement transform = element.firstChildElement(QStringLiteral("Transform"));
    for (QDomElement child = transform.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("Width")) {
            m_boxWidth.parse(child);
        } else if (name == QLatin1String("Height")) {
            m_boxHeight.parse(child);
        } else if (name == QLatin1String("CX")) {
            m_boxCenterX.parse(child);
        } else if (name == QLatin1String("CY")) {
            m_boxCenterY.parse(child);
        } else if (name == QLatin1String("Outline")) {
            auto value = [&](const char* key) { return child.attribute(QLatin1String(key)); };
            if (!value("X").isEmpty())
                m_pathOutline.setLeft(value("X").toDouble());
            if (!value("Y").isEmpty())
                m_pathOutline.setTop(value("Y").toDouble());
            if (!value("Width").isEmpty())
                m_pathOutline.setWidth(value("Width").toDouble());
            if (!value("Height").isEmpty())
                m_pathOutline.setHeight(value("Height").toDouble());
        }
    }

    parseContent(element, flags);
    return true;
}

bool LMText::parse(QXmlStreamReader& reader, unsigned int flags)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    auto has = [&](const char* name) { return attributes.hasAttribute(QLatin1String(name)); };
    auto value = [&](const char* name) { return attributes.value(QLatin1String(name)); };
    if (has("AlongPath")) {
        const int kind = value("AlongPath").toInt();
        if (kind >= 1 && kind <= 3)
            m_textFlags |= 0x1u << kind;
    }
    if (has("AutoExtend"))
        m_textFlags &= ~0x1u;
    if (has("WarpWidth"))
        m_wrapWidth = value("WarpWidth").toDouble();
    if (has("WidthAdjusted"))
        m_isWidthAdjusted = value("WidthAdjusted").toDouble() != 0;
    if (!value("lineHeight").isEmpty())
        m_lineHeight = double(value("lineHeight").toFloat());
    if (!value("letterSpacing").isEmpty())
        m_letterSpacing = double(value("letterSpacing").toFloat());
    if (!value("latinFontFamily").isEmpty())
        m_latinFontFamily = value("latinFontFamily").toString();

    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        if (name == QLatin1String("Transform")) {
            while (reader.readNextStartElement()) {
                const QStringRef child = reader.name();
                if (child == QLatin1String("Width")) {
                    m_boxWidth.parse(reader);
                } else if (child == QLatin1String("Height")) {
                    m_boxHeight.parse(reader);
                } else if (child == QLatin1String("CX")) {
                    m_boxCenterX.parse(reader);
                } else if (child == QLatin1String("CY")) {
                    m_boxCenterY.parse(reader);
                } else if (child == QLatin1String("Outline") && !reader.attributes().isEmpty()) {
                    const QXmlStreamAttributes outline = reader.attributes();
                    m_pathOutline = QRectF(outline.value(QLatin1String("X")).toDouble(),
                        outline.value(QLatin1String("Y")).toDouble(),
                        outline.value(QLatin1String("Width")).toDouble(),
                        outline.value(QLatin1String("Height")).toDouble());
                }
                reader.skipCurrentElement();
            }
        } else if (name == QLatin1String("HtmlText")) {
            setHtml(reader.readElementText(QXmlStreamReader::SkipChildElements));
        } else if (name == QLatin1String("TextBlock")) {
            parseContent(reader, flags);
        } else {
            reader.skipCurrentElement();
        }
    }
    calcEditSize(true);
    return true;
}

// ---------------------------------------------------------------------------
// Undo values

void LMText::getUndoVals(UndoItemData* data)
{
    if (!data)
        return;
    const unsigned int mask = data->mask;
    if (mask & (0x2 | 0x10 | 0x2000)) {
        data->ints.append(int(m_textFlags));
        const LMTSShape* topic = m_owner ? m_owner->objToTSShape() : nullptr;
        data->ints.append(topic ? int(topic->m_communityMark) : 0);
        if (m_textFlags & kPathBits)
            data->reals << m_pathOutline.x() << m_pathOutline.y() << m_pathOutline.width()
                        << m_pathOutline.height();
    }
    if (mask & (0x10 | 0x2000)) {
        data->reals << m_editSize.width() << m_editSize.height() << m_boxWidth.m_value << m_boxHeight.m_value
                    << m_boxCenterX.m_value << m_boxCenterY.m_value << m_wrapWidth;
        data->ints.append(m_isWidthAdjusted ? 1 : 0);
        data->reals << m_lineHeight << m_letterSpacing;
    }
    data->reals.append(m_savedWrapWidth);
    data->ints.append(m_savedWidthAdjusted ? 1 : 0);
    data->ints.append(m_isWrapWidthSaved ? 1 : 0);
    if (mask & 0x20)
        m_textFormat.m_color.toUndoValue(data->ints);
    if (mask & (0x10 | 0x20))
        data->strings.append(m_html);
    if (mask & 0x800)
        m_textFormat.toUndoVals(data);
}

void LMText::setUndoVals(UndoItemData* data, int& intIndex, int& doubleIndex, int& stringIndex, int&)
{
    if (!data)
        return;
    const unsigned int mask = data->mask;
    if (mask & (0x2 | 0x10 | 0x2000)) {
        if (!data->needInts(intIndex, 2))
            return;
        const unsigned int flags = unsigned(data->takeInt(intIndex));
        const int community = data->takeInt(intIndex);
        if ((flags & kPathBits) && !data->needReals(doubleIndex, 4))
            return;
        // Whether the text is being edited belongs to the editor, not to the
        // record: a record taken during an edit must not leave the text
        // marked as edited once the editor is gone.
        m_textFlags = (flags & ~0x200u) | (m_textFlags & 0x200u);
        if (LMTSShape* topic = m_owner ? m_owner->objToTSShape() : nullptr)
            topic->m_communityMark = unsigned(community);
        if (flags & kPathBits) {
            const double x = data->takeReal(doubleIndex);
            const double y = data->takeReal(doubleIndex);
            const double w = data->takeReal(doubleIndex);
            const double h = data->takeReal(doubleIndex);
            m_pathOutline = QRectF(x, y, w, h);
        }
    }
    if (mask & (0x10 | 0x2000)) {
        if (!data->needReals(doubleIndex, 9) || !data->needInts(intIndex, 1))
            return;
        const double w = data->takeReal(doubleIndex);
        const double h = data->takeReal(doubleIndex);
        m_editSize = QSizeF(w, h);
        m_boxWidth.m_value = data->takeReal(doubleIndex);
        m_boxHeight.m_value = data->takeReal(doubleIndex);
        m_boxCenterX.m_value = data->takeReal(doubleIndex);
        m_boxCenterY.m_value = data->takeReal(doubleIndex);
        m_wrapWidth = data->takeReal(doubleIndex);
        m_isWidthAdjusted = data->takeInt(intIndex) != 0;
        m_lineHeight = data->takeReal(doubleIndex);
        m_letterSpacing = data->takeReal(doubleIndex);
    }
    if (!data->needReals(doubleIndex, 1) || !data->needInts(intIndex, 2))
        return;
    m_savedWrapWidth = data->takeReal(doubleIndex);
    m_savedWidthAdjusted = data->takeInt(intIndex) != 0;
    m_isWrapWidthSaved = data->takeInt(intIndex) != 0;
    if (mask & 0x20) {
        if (!data->needInts(intIndex, 4))
            return;
        m_textFormat.m_color.fromUndoValue(data->ints, intIndex);
        m_textFormat.m_charFmt.setForeground(QBrush(m_textFormat.m_color.color()));
    }
    if (mask & (0x10 | 0x20)) {
        const QString html = data->takeString(stringIndex);
        if (data->isDamaged())
            return;
        m_html = html;
        if (m_textDocument) {
            m_textDocument->setTextWidth(UnitUtil::dpiScale() * m_editSize.width());
            m_textDocument->setHtml(m_html);
            m_plainText = m_textDocument->toPlainText();
        } else {
            m_plainText.clear();
        }
    }
    if (mask & 0x800)
        m_textFormat.fromUndoVals(data, intIndex, doubleIndex, stringIndex);
}

// ---------------------------------------------------------------------------
// Wrap-width backup

void LMText::backupWrapWidth()
{
    if (m_isWrapWidthSaved)
        return;
    m_savedWrapWidth = m_wrapWidth;
    m_savedWidthAdjusted = m_isWidthAdjusted;
    m_isWrapWidthSaved = true;
}

void LMText::rebackupWrapWidth(double width)
{
    if (!m_isWrapWidthSaved)
        return;
    m_savedWrapWidth = width;
    m_savedWidthAdjusted = m_isWidthAdjusted;
}

void LMText::restoreWrapWidth()
{
    if (!m_isWrapWidthSaved)
        return;
    m_wrapWidth = m_savedWrapWidth;
    m_isWidthAdjusted = m_savedWidthAdjusted;
    m_isWrapWidthSaved = false;
}
