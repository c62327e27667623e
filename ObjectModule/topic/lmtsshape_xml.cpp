#include "lmtsshape.h"

#include "lmdocument.h"
#include "lmpage.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>

// The topic's own part of its element in the two XML forms. Values read from
// a file pass the same range checks as the setters: a value a setter would
// refuse leaves the field as it was, so a damaged or hostile file cannot put
// a topic into a state the program never makes (a time line of 0 rows, a
// layout outside the table, an assistant on side 5).

namespace {
constexpr unsigned int kCommunityReadFlag = 0x400000;

enum ElementNumber : unsigned int {
    kCallout = 32,
    kBoundary = 33,
    kNote = 103,
    kComments = 104,
    kQuotes = 105,
    kTaskInfo = 106,
    kAttachments = 123,
    kSlide = 125,
    kHyperLinks = 128,
    kLayout = 144,
    kBranchFormat = 161,
    kCommunityID = 357,
    kCardColor = 441,
    kCardGradColor = 458,
};

const char* const kMarginNames[4] = { "LeftMargin", "TopMargin", "RightMargin", "BottomMargin" };
const char* const kSectorNames[8] = { "MinRadius", "MaxRadius", "StartAngle", "SectorAngle", "SectorWeight",
    "SectorLeft", "SectorRight", "NumberRate" };

bool validLayout(unsigned int layout)
{
    return layout >= 1 && layout <= 44;
}

QString gText(double value)
{
    return QString::number(value, 'g', 6);
}

void appendValue(QDomElement& parent, const QString& name, const QString& value)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    child.setAttribute(QStringLiteral("V"), value);
    parent.appendChild(child);
}

// A copied topic keeps only the links to objects that are copied with it: a
// pasted copy must not name the original's boundary or callouts.
bool inCopySet(const LMTSShape* topic, unsigned int id, unsigned int flags)
{
    if (!(flags & kSaveForClipboard))
        return true;
    LMPage* page = topic->page();
    LMObject* object = (page && id) ? page->getObjectByID(id) : nullptr;
    LMOpeObject* ope = object ? object->objToOpeObj() : nullptr;
    return ope && ope->hasOpeFlag(kOpeCopying);
}

QVector<unsigned int> copiedCallouts(const LMTSShape* topic, unsigned int flags)
{
    QVector<unsigned int> kept;
    for (unsigned int id : topic->m_calloutIds) {
        if (inCopySet(topic, id, flags))
            kept.append(id);
    }
    return kept;
}

QString joinCallouts(const QVector<unsigned int>& ids)
{
    QStringList parts;
    for (unsigned int id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(';'));
}

void readCallouts(QString value, QVector<unsigned int>& ids)
{
    if (value.endsWith(QLatin1Char(';')))
        value.chop(1);
    ids.clear();
    for (const QString& part : value.split(QLatin1Char(';')))
        ids.append(part.toUInt());
}

// One value of the "Layout" container, by name; `has` tells whether the
// value is present (the two forms differ on empty values).
struct LayoutValue
{
    QString name;
    QString value;
    bool has = false;
};
} // namespace

// ---------------------------------------------------------------------------
// Writing

void LMTSShape::saveTo(QDomElement& element, unsigned int flags)
{
    LMShape::saveTo(element, flags);
    QDomDocument document = element.ownerDocument();

    QDomElement layout = document.createElement(QStringLiteral("Layout"));
    element.appendChild(layout);
    if (m_toggler)
        appendValue(layout, QStringLiteral("Toggler"), QStringLiteral("1"));
    if (m_driller)
        appendValue(layout, QStringLiteral("Driller"), QStringLiteral("1"));
    if (m_hideContent)
        appendValue(layout, QStringLiteral("HideContent"), QStringLiteral("1"));
    appendValue(layout, QStringLiteral("ImagePos"), QString::number(m_imagePos));
    appendValue(layout, QStringLiteral("FlexoStyle"), QString::number(unsigned(m_flexoStyle)));
    appendValue(layout, QStringLiteral("Layout"), QString::number(m_layout));
    appendValue(layout, QStringLiteral("HLayoutSpace"), QString::number(m_hLayoutSpace));
    appendValue(layout, QStringLiteral("VLayoutSpace"), QString::number(m_vLayoutSpace));
    if (m_orgAssistant)
        appendValue(layout, QStringLiteral("OrgAssistantFlag"), QStringLiteral("1"));
    appendValue(layout, QStringLiteral("OrgAssistantDirect"), QString::number(m_orgAssistantDirect));
    appendValue(layout, QStringLiteral("MatrixShowRow"), QString::number(m_matrixShowRow ? 1 : 0));
    appendValue(layout, QStringLiteral("MatrixShowCol"), QString::number(m_matrixShowCol ? 1 : 0));
    appendValue(layout, QStringLiteral("STimeLayoutMode"), QString::number(m_sTimeLineMode));
    appendValue(layout, QStringLiteral("STimeLineWidth"), QString::number(m_sTimeLineWidth));
    appendValue(layout, QStringLiteral("STimeRowCount"), QString::number(m_sTimeLineRowCount));
    if (m_layoutMemory != 0)
        appendValue(layout, QStringLiteral("LayoutMemory"), QString::number(m_layoutMemory));
    if (m_layoutDirection != 1)
        appendValue(layout, QStringLiteral("LayoutDirection"), QString::number(unsigned(m_layoutDirection)));
    if (m_numberStyle > 0) {
        appendValue(layout, QStringLiteral("NumberStyle"), QString::number(unsigned(m_numberStyle)));
        appendValue(layout, QStringLiteral("NumberLevel"), QString::number(m_numberLevel));
        appendValue(layout, QStringLiteral("NumberPosition"), QString::number(m_numberPosition));
    }
    if (m_dragged)
        appendValue(layout, QStringLiteral("Dragged"), QStringLiteral("1"));
    if (m_sectorMaxRadius > 0 && m_sectorAngle > 0) {
        QDomElement sector = document.createElement(QStringLiteral("SectorData"));
        const double values[8] = { m_sectorMinRadius, m_sectorMaxRadius, m_sectorStartAngle, m_sectorAngle,
            m_sectorWeight, m_sectorLeft, m_sectorRight, m_numberRate };
        for (int i = 0; i < 8; ++i)
            sector.setAttribute(QLatin1String(kSectorNames[i]), values[i]);
        sector.setAttribute(QStringLiteral("SectorTextMode"), int(m_sectorTextMode));
        layout.appendChild(sector);
    }
    // An unset margin is written as unset, so that the topic keeps following
    // the margins of its kind in the settings after a round trip.
    QDomElement margins = document.createElement(QStringLiteral("Margins"));
    const double sides[4] = { m_margins.left(), m_margins.top(), m_margins.right(), m_margins.bottom() };
    for (int i = 0; i < 4; ++i)
        margins.setAttribute(QLatin1String(kMarginNames[i]), isMarginUnset(sides[i]) ? -6.0 : sides[i]);
    layout.appendChild(margins);

    if (m_boundaryId != 0 && inCopySet(this, m_boundaryId, flags))
        appendValue(element, QStringLiteral("Boundary"), QString::number(m_boundaryId));
    const QVector<unsigned int> callouts = copiedCallouts(this, flags);
    if (!callouts.isEmpty())
        appendValue(element, QStringLiteral("Callout"), joinCallouts(callouts));
    if (m_communityMark != 0)
        appendValue(element, QStringLiteral("CommunityID"), QString::number(m_communityMark));
    appendValue(element, QStringLiteral("CardColor"), m_cardColor);
    appendValue(element, QStringLiteral("CardGradColor"), m_cardGradColor);

    if (m_styleMask & 0xFC) {
        QDomElement branch = document.createElement(QStringLiteral("BranchFormat"));
        element.appendChild(branch);
        if (m_styleMask & 0x20)
            m_branchColor.saveTo(branch, QStringLiteral("Color"));
        if (m_styleMask & 0x40)
            m_branchFill.saveTo(branch, QStringLiteral("FillColor"));
        if (m_styleMask & 0x10)
            appendValue(branch, QStringLiteral("LineWeight"), gText(m_branchLineWeight));
        if (m_styleMask & 0x04)
            appendValue(branch, QStringLiteral("Thickness"), gText(m_branchThickness));
        if (m_styleMask & 0x80) {
            QDomElement dash = document.createElement(QStringLiteral("LinePattern"));
            dash.setAttribute(QStringLiteral("ID"), m_branchDash);
            branch.appendChild(dash);
        }
        if (m_styleMask & 0x08) {
            QDomElement arrow = document.createElement(QStringLiteral("EndArrow"));
            arrow.setAttribute(QStringLiteral("ID"), m_branchArrow);
            arrow.setAttribute(QStringLiteral("Size"), m_branchArrowSize);
            branch.appendChild(arrow);
        }
    }
    m_note.saveTo(element, flags, topicDocument());
    m_attachments.saveTo(element, flags, topicDocument());
    m_hyperlinks.saveTo(element, topicDocument());
    m_slideIds.saveTo(element, flags);
    m_comments.saveTo(element, flags);
    m_quotes.saveTo(element, flags);
    m_taskInfo.saveTo(element, int(flags));
}

void LMTSShape::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    LMShape::saveTo(writer, flags);

    writer.writeStartElement(QStringLiteral("Layout"));
    if (m_toggler)
        writer.writeSimNodeAttribute(QStringLiteral("Toggler"), true);
    if (m_driller)
        writer.writeSimNodeAttribute(QStringLiteral("Driller"), true);
    if (m_hideContent)
        writer.writeSimNodeAttribute(QStringLiteral("HideContent"), true);
    writer.writeSimNodeAttribute(QStringLiteral("ImagePos"), m_imagePos);
    writer.writeSimNodeAttribute(QStringLiteral("FlexoStyle"), unsigned(m_flexoStyle));
    writer.writeSimNodeAttribute(QStringLiteral("Layout"), m_layout);
    writer.writeSimNodeAttribute(QStringLiteral("HLayoutSpace"), m_hLayoutSpace);
    writer.writeSimNodeAttribute(QStringLiteral("VLayoutSpace"), m_vLayoutSpace);
    if (m_orgAssistant)
        writer.writeSimNodeAttribute(QStringLiteral("OrgAssistantFlag"), true);
    writer.writeSimNodeAttribute(QStringLiteral("OrgAssistantDirect"), m_orgAssistantDirect);
    if (m_layoutMemory != 0)
        writer.writeSimNodeAttribute(QStringLiteral("LayoutMemory"), m_layoutMemory);
    if (m_layoutDirection != 1)
        writer.writeSimNodeAttribute(QStringLiteral("LayoutDirection"), unsigned(m_layoutDirection));
    if (m_numberStyle > 0) {
        writer.writeSimNodeAttribute(QStringLiteral("NumberStyle"), unsigned(m_numberStyle));
        writer.writeSimNodeAttribute(QStringLiteral("NumberLevel"), m_numberLevel);
        writer.writeSimNodeAttribute(QStringLiteral("NumberPosition"), m_numberPosition);
    }
    if (m_dragged)
        writer.writeSimNodeAttribute(QStringLiteral("Dragged"), true);
    writer.writeSimNodeAttribute(QStringLiteral("MatrixShowRow"), m_matrixShowRow);
    writer.writeSimNodeAttribute(QStringLiteral("MatrixShowCol"), m_matrixShowCol);
    writer.writeSimNodeAttribute(QStringLiteral("STimeLayoutMode"), m_sTimeLineMode);
    writer.writeSimNodeAttribute(QStringLiteral("STimeLineWidth"), m_sTimeLineWidth);
    writer.writeSimNodeAttribute(QStringLiteral("STimeRowCount"), m_sTimeLineRowCount);
    if (m_sectorMaxRadius > 0 && m_sectorAngle > 0) {
        writer.writeStartElement(QStringLiteral("SectorData"));
        const double values[8] = { m_sectorMinRadius, m_sectorMaxRadius, m_sectorStartAngle, m_sectorAngle,
            m_sectorWeight, m_sectorLeft, m_sectorRight, m_numberRate };
        for (int i = 0; i < 8; ++i)
            writer.writeAttribute(QLatin1String(kSectorNames[i]), values[i]);
        writer.writeAttribute(QStringLiteral("SectorTextMode"), int(m_sectorTextMode));
        writer.writeEndElement();
    }
    writer.writeStartElement(QStringLiteral("Margins"));
    const double sides[4] = { m_margins.left(), m_margins.top(), m_margins.right(), m_margins.bottom() };
    for (int i = 0; i < 4; ++i)
        writer.writeAttribute(QLatin1String(kMarginNames[i]), isMarginUnset(sides[i]) ? -6.0 : sides[i]);
    writer.writeEndElement();
    writer.writeEndElement();

    if (m_boundaryId != 0 && inCopySet(this, m_boundaryId, flags))
        writer.writeSimNodeAttribute(QStringLiteral("Boundary"), m_boundaryId);
    const QVector<unsigned int> callouts = copiedCallouts(this, flags);
    if (!callouts.isEmpty())
        writer.writeSimNodeAttribute(QStringLiteral("Callout"), joinCallouts(callouts));
    if (m_communityMark != 0)
        writer.writeSimNodeAttribute(QStringLiteral("CommunityID"), m_communityMark);
    writer.writeSimNodeAttribute(QStringLiteral("CardColor"), m_cardColor);
    writer.writeSimNodeAttribute(QStringLiteral("CardGradColor"), m_cardGradColor);

    if (m_styleMask & 0xFC) {
        writer.writeStartElement(QStringLiteral("BranchFormat"));
        if (m_styleMask & 0x20)
            m_branchColor.saveTo(writer, QStringLiteral("Color"));
        if (m_styleMask & 0x40)
            m_branchFill.saveTo(writer, QStringLiteral("FillColor"));
        if (m_styleMask & 0x10)
            writer.writeSimNodeAttribute(QStringLiteral("LineWeight"), m_branchLineWeight);
        if (m_styleMask & 0x04)
            writer.writeSimNodeAttribute(QStringLiteral("Thickness"), m_branchThickness);
        if (m_styleMask & 0x80) {
            writer.writeStartElement(QStringLiteral("LinePattern"));
            writer.writeAttribute(QStringLiteral("ID"), m_branchDash);
            writer.writeEndElement();
        }
        if (m_styleMask & 0x08) {
            writer.writeStartElement(QStringLiteral("EndArrow"));
            writer.writeAttribute(QStringLiteral("ID"), m_branchArrow);
            writer.writeAttribute(QStringLiteral("Size"), m_branchArrowSize);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    m_note.saveTo(writer, flags, topicDocument());
    m_attachments.saveTo(writer, flags, topicDocument());
    m_hyperlinks.saveTo(writer, topicDocument());
    m_slideIds.saveTo(writer, flags);
    m_comments.saveTo(writer, flags);
    m_quotes.saveTo(writer, flags);
    m_taskInfo.saveTo(writer, int(flags));
}

// ---------------------------------------------------------------------------
// Reading

// The margins of old documents are ignored: they were stored in another
// measure, and the built-in margins of the kind replace them.
unsigned int LMTSShape::applyOldVersionMargins()
{
    LMDocument* document = m_page ? m_page->document() : nullptr;
    if (!document || !document->isLowVersionDoc(6, 3))
        return 0;
    const int group = marginOrWidthIndexByType(m_type);
    m_margins = QMarginsF(LMConfig::defaultMarginsF(group, 0), LMConfig::defaultMarginsF(group, 1),
        LMConfig::defaultMarginsF(group, 2), LMConfig::defaultMarginsF(group, 3));
    return 1;
}

namespace {
// Applies one value of the "Layout" container. `dom` selects the DOM
// form's reading of the flags (any number but 0) over the streamed form's
// ("TRUE" in any case, or "1").
void applyLayoutValue(LMTSShape& topic, const QString& name, const QString& text, bool dom)
{
    const unsigned int number = text.toUInt();
    const int integer = text.toInt();
    auto flag = [&]() {
        return dom
            ? integer != 0
            : (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"));
    };
    if (name == QLatin1String("Toggler"))
        topic.m_toggler = flag();
    else if (name == QLatin1String("Driller"))
        topic.m_driller = flag();
    else if (name == QLatin1String("HideContent"))
        topic.m_hideContent = flag();
    else if (name == QLatin1String("ImagePos")) {
        if (number <= 4)
            topic.m_imagePos = number;
    } else if (name == QLatin1String("FlexoStyle"))
        topic.m_flexoStyle = int(number);
    else if (name == QLatin1String("Layout")) {
        if (validLayout(number))
            topic.m_layout = number;
    } else if (name == QLatin1String("HLayoutSpace"))
        topic.m_hLayoutSpace = unsigned(integer);
    else if (name == QLatin1String("VLayoutSpace"))
        topic.m_vLayoutSpace = unsigned(integer);
    else if (name == QLatin1String("OrgAssistantFlag"))
        topic.m_orgAssistant = integer == 1;
    else if (name == QLatin1String("OrgAssistantDirect"))
        topic.setOrgAssistantDirect(integer);
    else if (name == QLatin1String("MatrixShowRow"))
        topic.m_matrixShowRow = integer == 1;
    else if (name == QLatin1String("MatrixShowCol"))
        topic.m_matrixShowCol = integer == 1;
    else if (name == QLatin1String("STimeLayoutMode"))
        topic.setSTimeLineMode(integer);
    else if (name == QLatin1String("STimeLineWidth"))
        topic.setSTimeLineWidth(integer);
    else if (name == QLatin1String("STimeRowCount"))
        topic.setSTimeLineRowCount(integer);
    else if (name == QLatin1String("LayoutMemory")) {
        if (number == 0 || validLayout(number))
            topic.m_layoutMemory = number;
    } else if (name == QLatin1String("LayoutDirection")) {
        if (number <= 3)
            topic.m_layoutDirection = int(number);
    } else if (name == QLatin1String("NumberStyle"))
        topic.m_numberStyle = int(number);
    else if (name == QLatin1String("NumberLevel"))
        topic.m_numberLevel = integer;
    else if (name == QLatin1String("NumberPosition"))
        topic.m_numberPosition = number;
    else if (name == QLatin1String("Dragged"))
        topic.setDragged(integer == 1);
}

// A margin that is no number, or a huge one, is taken as unset.
double readMargin(const QString& text, double current)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return text.isEmpty() ? current : -6;
    if (!std::isfinite(value) || std::fabs(value) > 10000)
        return -6;
    return value;
}
} // namespace

void LMTSShape::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    const QString value = child.attribute(QStringLiteral("V"));
    switch (number) {
    case kCallout:
        if (!value.isEmpty())
            readCallouts(value, m_calloutIds);
        break;
    case kBoundary:
        if (!value.isEmpty())
            m_boundaryId = value.toUInt();
        break;
    case kCommunityID:
        if (!value.isEmpty())
            m_communityMark = value.toUInt();
        break;
    case kCardColor:
        if (!value.isEmpty())
            m_cardColor = value;
        break;
    case kCardGradColor:
        if (!value.isEmpty())
            m_cardGradColor = value;
        break;
    case kLayout: {
        for (QDomElement element = child.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            const QString name = element.tagName();
            if (name == QLatin1String("SectorData")) {
                double* fields[8] = { &m_sectorMinRadius, &m_sectorMaxRadius, &m_sectorStartAngle,
                    &m_sectorAngle, &m_sectorWeight, &m_sectorLeft, &m_sectorRight, &m_numberRate };
                for (int i = 0; i < 8; ++i) {
                    const QString text = element.attribute(QLatin1String(kSectorNames[i]));
                    if (!text.isEmpty())
                        *fields[i] = text.toDouble();
                }
                const QString mode = element.attribute(QStringLiteral("SectorTextMode"));
                if (!mode.isEmpty())
                    m_sectorTextMode = mode.toUInt();
            } else if (name == QLatin1String("Margins")) {
                double sides[4]
                    = { m_margins.left(), m_margins.top(), m_margins.right(), m_margins.bottom() };
                for (int i = 0; i < 4; ++i)
                    sides[i] = readMargin(element.attribute(QLatin1String(kMarginNames[i])), sides[i]);
                m_margins = QMarginsF(sides[0], sides[1], sides[2], sides[3]);
            } else {
                const QString text = element.attribute(QStringLiteral("V"));
                if (!text.isEmpty())
                    applyLayoutValue(*this, name, text, true);
            }
        }
        applyOldVersionMargins();
        break;
    }
    case kBranchFormat: {
        const QDomElement color = child.firstChildElement(QStringLiteral("Color"));
        if (!color.isNull())
            m_branchColor.parse(color);
        const QDomElement fill = child.firstChildElement(QStringLiteral("FillColor"));
        if (!fill.isNull())
            m_branchFill.parse(fill);
        const QString weight
            = child.firstChildElement(QStringLiteral("LineWeight")).attribute(QStringLiteral("V"));
        if (!weight.isEmpty())
            m_branchLineWeight = weight.toDouble();
        const QString thickness
            = child.firstChildElement(QStringLiteral("Thickness")).attribute(QStringLiteral("V"));
        if (!thickness.isEmpty())
            m_branchThickness = thickness.toDouble();
        const QString dash
            = child.firstChildElement(QStringLiteral("LinePattern")).attribute(QStringLiteral("ID"));
        if (!dash.isEmpty())
            m_branchDash = unsigned(dash.toInt());
        const QDomElement arrow = child.firstChildElement(QStringLiteral("EndArrow"));
        if (!arrow.attribute(QStringLiteral("ID")).isEmpty())
            m_branchArrow = unsigned(arrow.attribute(QStringLiteral("ID")).toInt());
        if (!arrow.attribute(QStringLiteral("Size")).isEmpty())
            m_branchArrowSize = arrow.attribute(QStringLiteral("Size")).toDouble();
        break;
    }
    case kSlide:
        m_slideIds.clear();
        m_slideIds.parse(child, flags);
        break;
    case kComments:
        m_comments.clear();
        m_comments.parse(child, flags);
        break;
    case kNote:
        m_note.m_htmlText.clear();
        m_note.parse(child, flags, topicDocument());
        break;
    case kHyperLinks:
        m_hyperlinks.clear();
        m_hyperlinks.parse(child, topicDocument());
        break;
    case kAttachments:
        m_attachments.clear();
        m_attachments.parse(child, flags, tempResourceDir());
        break;
    case kQuotes:
        m_quotes.clear();
        m_quotes.parse(child, flags);
        break;
    case kTaskInfo:
        m_taskInfo.clear();
        m_taskInfo.parse(child, int(flags));
        break;
    default:
        LMShape::parseChildNode(child, flags, number);
        break;
    }
}

void LMTSShape::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const bool hasValue = attributes.hasAttribute(QLatin1String("V"));
    const QString value = attributes.value(QLatin1String("V")).toString();
    switch (number) {
    case kCallout:
        if (hasValue) {
            if (value.isEmpty())
                m_calloutIds.clear();
            else
                readCallouts(value, m_calloutIds);
        }
        break;
    case kBoundary:
        if (hasValue)
            m_boundaryId = value.toUInt();
        break;
    case kCommunityID:
        if (hasValue)
            m_communityMark = value.toUInt();
        break;
    case kCardColor:
        if (hasValue)
            m_cardColor = value;
        break;
    case kCardGradColor:
        if (hasValue)
            m_cardGradColor = value;
        break;
    case kLayout:
        // Every child is read to its own end, so the inner "Layout" value
        // cannot be taken for the end of the container.
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            const QXmlStreamAttributes inner = reader.attributes();
            if (name == QLatin1String("SectorData")) {
                double* fields[8] = { &m_sectorMinRadius, &m_sectorMaxRadius, &m_sectorStartAngle,
                    &m_sectorAngle, &m_sectorWeight, &m_sectorLeft, &m_sectorRight, &m_numberRate };
                for (int i = 0; i < 8; ++i) {
                    if (inner.hasAttribute(QLatin1String(kSectorNames[i])))
                        *fields[i] = inner.value(QLatin1String(kSectorNames[i])).toDouble();
                }
                if (inner.hasAttribute(QLatin1String("SectorTextMode")))
                    m_sectorTextMode = inner.value(QLatin1String("SectorTextMode")).toUInt();
            } else if (name == QLatin1String("Margins")) {
                if (!applyOldVersionMargins()) {
                    double sides[4]
                        = { m_margins.left(), m_margins.top(), m_margins.right(), m_margins.bottom() };
                    for (int i = 0; i < 4; ++i) {
                        if (inner.hasAttribute(QLatin1String(kMarginNames[i])))
                            sides[i] = readMargin(inner.value(QLatin1String(kMarginNames[i])).toString(), -6);
                    }
                    m_margins = QMarginsF(sides[0], sides[1], sides[2], sides[3]);
                }
            } else if (inner.hasAttribute(QLatin1String("V"))) {
                applyLayoutValue(*this, name, inner.value(QLatin1String("V")).toString(), false);
            }
            reader.skipCurrentElement();
        }
        break;
    case kBranchFormat:
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            const QXmlStreamAttributes inner = reader.attributes();
            if (name == QLatin1String("Color")) {
                m_branchColor.parse(reader);
            } else if (name == QLatin1String("FillColor")) {
                m_branchFill.parse(reader);
            } else if (name == QLatin1String("LineWeight")) {
                if (inner.hasAttribute(QLatin1String("V")))
                    m_branchLineWeight = inner.value(QLatin1String("V")).toDouble();
            } else if (name == QLatin1String("Thickness")) {
                if (inner.hasAttribute(QLatin1String("V")))
                    m_branchThickness = inner.value(QLatin1String("V")).toDouble();
            } else if (name == QLatin1String("LinePattern")) {
                if (inner.hasAttribute(QLatin1String("ID")))
                    m_branchDash = unsigned(inner.value(QLatin1String("ID")).toInt());
            } else if (name == QLatin1String("EndArrow")) {
                if (inner.hasAttribute(QLatin1String("ID")))
                    m_branchArrow = unsigned(inner.value(QLatin1String("ID")).toInt());
                if (inner.hasAttribute(QLatin1String("Size")))
                    m_branchArrowSize = inner.value(QLatin1String("Size")).toDouble();
            }
            reader.skipCurrentElement();
        }
        break;
    case kSlide:
        m_slideIds.clear();
        m_slideIds.parse(reader, flags);
        reader.skipCurrentElement();
        break;
    case kComments:
        m_comments.clear();
        m_comments.parse(reader, flags);
        break;
    case kNote:
        m_note.m_htmlText.clear();
        // A note without attributes is not read; its content still ends at
        // its own end element.
        if (!m_note.parse(reader, flags, topicDocument()))
            reader.skipCurrentElement();
        break;
    case kHyperLinks:
        m_hyperlinks.clear();
        m_hyperlinks.parse(reader, topicDocument());
        break;
    case kAttachments:
        m_attachments.clear();
        m_attachments.parse(reader, flags, tempResourceDir());
        break;
    case kQuotes:
        m_quotes.clear();
        m_quotes.parse(reader, flags);
        break;
    case kTaskInfo:
        m_taskInfo.clear();
        m_taskInfo.parse(reader, int(flags));
        // The record lives in its attributes; anything inside the element
        // is not the topic's own.
        reader.skipCurrentElement();
        break;
    default:
        LMShape::parseChildNode(reader, flags, number);
        break;
    }
    if (flags & kCommunityReadFlag)
        m_communityMark = 1;
}
