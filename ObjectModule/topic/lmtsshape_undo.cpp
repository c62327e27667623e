#include "lmtsshape.h"

#include "lmdocument.h"
#include "lmpathseglist.h"
#include "undoitemdata.h"

// The topic's values in an undo record. Writer and reader keep one order;
// every read goes through the record's checked accessors, so a short or
// foreign record stops the restore instead of reading past its lists.

namespace {
constexpr unsigned int kUndoNumbering = 0x8000;
constexpr unsigned int kUndoContent = 0x2000;
constexpr unsigned int kUndoTask = 0x4000;
constexpr unsigned int kUndoBranchFormat = 0x100000;
constexpr unsigned int kUndoBranchStyle = 0x200000;
constexpr unsigned int kUndoCardColors = 0x800000;
constexpr unsigned int kUndoLinkAddresses = 0x1000000;

// Which of the topic's buttons are shown: 1 note, 2 comments, 4 hyperlinks
// (only while hyperlink buttons are shown), 8 attachments.
int buttonPresence(const LMTSShape& topic)
{
    int present = 0;
    if (topic.m_note.hasNote())
        present |= 1;
    if (!topic.m_comments.isEmpty())
        present |= 2;
    if (!topic.m_hyperlinks.isEmpty() && LMDocument::s_config.m_showHyperlink)
        present |= 4;
    if (!topic.m_attachments.isEmpty())
        present |= 8;
    return present;
}

QString rectText(const QRectF& rect)
{
    return QStringLiteral("%1@%2@%3@%4")
        .arg(QString::number(rect.x(), 'g', 6), QString::number(rect.y(), 'g', 6),
            QString::number(rect.width(), 'g', 6), QString::number(rect.height(), 'g', 6));
}

bool rectFromText(const QString& text, QRectF& rect)
{
    const QStringList parts = text.split(QLatin1Char('@'));
    if (parts.size() != 4)
        return false;
    rect = QRectF(parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble());
    return true;
}
} // namespace

void LMTSShape::getUndoVals(UndoItemData* data)
{
    if (!data)
        return;
    if (data->mask & kUndoGeometry) {
        if (isFishHead() || m_layout == 30 || (m_layout == 32 && subShapeNum(false) > 0))
            data->mask |= kUndoShapeLook;
        if (m_layout == 30 || m_layout == 32)
            data->mask |= kUndoContent;
    }
    LMShape::getUndoVals(data);
    const unsigned int mask = data->mask;
    QVector<int>& ints = data->ints;
    QVector<double>& reals = data->reals;
    QVector<QString>& strings = data->strings;

    if (mask & kUndoType) {
        ints << (m_toggler ? 1 : 0) << (m_driller ? 1 : 0) << int(m_boundaryId) << m_calloutIds.size();
        for (unsigned int id : m_calloutIds)
            ints << int(id);
    }
    if (mask & (kUndoNumbering | kUndoType)) {
        strings << m_numberingText;
        ints << m_numberStyle << m_numberLevel << int(m_numberPosition) << m_numberingAlign;
    }
    if (mask & kUndoGeometry) {
        ints << m_layoutDirection << int(m_layout) << int(m_layoutMemory) << int(m_hLayoutSpace)
             << int(m_vLayoutSpace);
        reals << m_textMarkAreaSize.width() << m_textMarkAreaSize.height() << m_floatPos.x()
              << m_floatPos.y();
        reals << m_sectorMinRadius << m_sectorMaxRadius << m_sectorStartAngle << m_sectorAngle
              << m_sectorWeight << m_sectorLeft << m_sectorRight;
        ints << int(m_sectorTextMode);
        reals << m_numberRate;
        reals << m_note.m_pos.x() << m_note.m_pos.y();
        ints << (m_orgAssistant ? 1 : 0) << m_orgAssistantDirect << (m_dragged ? 1 : 0) << int(m_anchorTopic);
        reals << m_relativePos.x() << m_relativePos.y();
        ints << (m_matrixShowRow ? 1 : 0) << (m_matrixShowCol ? 1 : 0) << m_sTimeLineMode << m_sTimeLineWidth
             << m_sTimeLineRowCount;

        const LMTextMarkData& marks = m_textMarkData;
        const int k = marks.m_showTexts.size();
        const bool consistent = k > 0 && marks.m_fullTexts.size() == k && marks.m_colors.size() == k
            && marks.m_rects.size() == k;
        ints << (consistent ? k : 0);
        if (consistent) {
            QStringList flags;
            for (int i = 0; i < k; ++i)
                flags << QString::number(i < marks.m_highlights.size() && marks.m_highlights[i] ? 1 : 0);
            strings << flags.join(QStringLiteral("@@@"));
            strings << marks.m_showTexts.join(QStringLiteral("@@"))
                    << marks.m_fullTexts.join(QStringLiteral("@@"))
                    << marks.m_colors.join(QStringLiteral("@@"));
            for (const QRectF& rect : marks.m_rects)
                strings << rectText(rect);
            reals << marks.m_maxWidth;
            strings << rectText(marks.m_taskDateRect);
        }
    }
    if (mask & kUndoContent) {
        const int present = buttonPresence(*this);
        ints << present;
        if (present & 1)
            reals << m_note.m_iconPos.x() << m_note.m_iconPos.y();
        if (present & 2)
            reals << m_comments.m_iconPos.x() << m_comments.m_iconPos.y();
        if (present & 4)
            reals << m_hyperlinks.m_iconPos.x() << m_hyperlinks.m_iconPos.y();
        if (present & 8)
            reals << m_attachments.m_iconPos.x() << m_attachments.m_iconPos.y();
        reals << m_margins.left() << m_margins.right() << m_margins.top() << m_margins.bottom();
        ints << int(m_imagePos);
    }
    if (mask & kUndoBranchFormat) {
        m_branchColor.toUndoValue(ints);
        m_branchFill.toUndoValue(ints);
        ints << int(m_branchDash) << int(m_branchArrow);
        reals << m_branchLineWeight << m_branchThickness << m_branchArrowSize;
    }
    if (mask & (kUndoBranchFormat | kUndoBranchStyle))
        ints << m_flexoStyle;
    if (mask & (kUndoContent | kUndoTask)) {
        ints << m_children.size();
        for (LMObject* child : m_children) {
            const LMItem* item = child ? child->objToItem() : nullptr;
            if (item)
                reals << item->pin().x() << item->pin().y() << item->width() << item->height();
            else
                reals << 0 << 0 << 0 << 0;
        }
    }
    if (mask & kUndoShapeLook)
        ints << (m_hideContent ? 1 : 0);
    reals << m_branchHeight;
    if (m_type == kTypeMainTopic)
        ints << (isDragged() ? 1 : 0);
    if (mask & kUndoCardColors)
        strings << m_cardColor << m_cardGradColor;
    if (mask & kUndoLinkAddresses) {
        for (const LMHyperlink* link : m_hyperlinks.m_hyperlinks)
            strings << link->m_subAddress;
    }
}

void LMTSShape::setUndoVals(
    UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex)
{
    if (!data)
        return;
    LMShape::setUndoVals(data, intIndex, realIndex, stringIndex, variantIndex);
    if (data->isDamaged())
        return;
    const unsigned int mask = data->mask;

    if (mask & kUndoType) {
        m_toggler = data->takeInt(intIndex) == 1;
        m_driller = data->takeInt(intIndex) == 1;
        m_boundaryId = unsigned(data->takeInt(intIndex));
        const int count = data->takeInt(intIndex);
        if (data->isDamaged() || !data->needInts(intIndex, count))
            return;
        m_calloutIds.clear();
        for (int i = 0; i < count; ++i)
            m_calloutIds.append(unsigned(data->takeInt(intIndex)));
    }
    if (mask & (kUndoNumbering | kUndoType)) {
        m_numberingText = data->takeString(stringIndex);
        m_numberStyle = data->takeInt(intIndex);
        m_numberLevel = data->takeInt(intIndex);
        m_numberPosition = unsigned(data->takeInt(intIndex));
        m_numberingAlign = data->takeInt(intIndex);
    }
    if (mask & kUndoGeometry) {
        m_layoutDirection = data->takeInt(intIndex);
        m_layout = unsigned(data->takeInt(intIndex));
        m_layoutMemory = unsigned(data->takeInt(intIndex));
        m_hLayoutSpace = unsigned(data->takeInt(intIndex));
        m_vLayoutSpace = unsigned(data->takeInt(intIndex));
        const double markW = data->takeReal(realIndex);
        const double markH = data->takeReal(realIndex);
        m_textMarkAreaSize = QSizeF(markW, markH);
        const double floatX = data->takeReal(realIndex);
        const double floatY = data->takeReal(realIndex);
        m_floatPos = QPointF(floatX, floatY);
        double* sector[7] = { &m_sectorMinRadius, &m_sectorMaxRadius, &m_sectorStartAngle, &m_sectorAngle,
            &m_sectorWeight, &m_sectorLeft, &m_sectorRight };
        for (double* field : sector)
            *field = data->takeReal(realIndex);
        m_sectorTextMode = unsigned(data->takeInt(intIndex));
        m_numberRate = data->takeReal(realIndex);
        const double noteX = data->takeReal(realIndex);
        const double noteY = data->takeReal(realIndex);
        m_note.m_pos = QPointF(noteX, noteY);
        m_orgAssistant = data->takeInt(intIndex) == 1;
        m_orgAssistantDirect = data->takeInt(intIndex);
        m_dragged = data->takeInt(intIndex) == 1;
        m_anchorTopic = unsigned(data->takeInt(intIndex));
        const double anchorX = data->takeReal(realIndex);
        const double anchorY = data->takeReal(realIndex);
        m_relativePos = QPointF(anchorX, anchorY);
        m_matrixShowRow = data->takeInt(intIndex) == 1;
        m_matrixShowCol = data->takeInt(intIndex) == 1;
        m_sTimeLineMode = data->takeInt(intIndex);
        m_sTimeLineWidth = data->takeInt(intIndex);
        m_sTimeLineRowCount = data->takeInt(intIndex);

        LMTextMarkData& marks = m_textMarkData;
        marks.clear();
        const int k = data->takeInt(intIndex);
        if (k > 0 && !data->isDamaged()) {
            const QStringList flags = data->takeString(stringIndex).split(QStringLiteral("@@@"));
            for (int i = 0; i < k && i < flags.size(); ++i)
                marks.m_highlights.append(flags[i].toUInt() == 1);
            marks.m_showTexts = data->takeString(stringIndex).split(QStringLiteral("@@"));
            marks.m_fullTexts = data->takeString(stringIndex).split(QStringLiteral("@@"));
            marks.m_colors = data->takeString(stringIndex).split(QStringLiteral("@@"));
            for (int i = 0; i < k && !data->isDamaged(); ++i) {
                QRectF rect;
                if (rectFromText(data->takeString(stringIndex), rect))
                    marks.m_rects.append(rect);
            }
            marks.m_maxWidth = data->takeReal(realIndex);
            QRectF dateRect;
            if (rectFromText(data->takeString(stringIndex), dateRect))
                marks.m_taskDateRect = dateRect;
        }
    }
    if (mask & kUndoContent) {
        const int present = data->takeInt(intIndex);
        for (int bit : { 1, 2, 4, 8 }) {
            if (!(present & bit))
                continue;
            const double x = data->takeReal(realIndex);
            const double y = data->takeReal(realIndex);
            if (bit == 1)
                m_note.m_iconPos = QPointF(x, y);
            else if (bit == 2)
                m_comments.m_iconPos = QPointF(x, y);
            else if (bit == 4)
                m_hyperlinks.m_iconPos = QPointF(x, y);
            else if (bit == 8)
                m_attachments.m_iconPos = QPointF(x, y);
        }
        const double left = data->takeReal(realIndex);
        const double right = data->takeReal(realIndex);
        const double top = data->takeReal(realIndex);
        const double bottom = data->takeReal(realIndex);
        m_margins = QMarginsF(left, top, right, bottom);
        m_imagePos = unsigned(data->takeInt(intIndex));
    }
    if (mask & kUndoBranchFormat) {
        if (!data->needInts(intIndex, 10))
            return;
        m_branchColor.fromUndoValue(data->ints, intIndex);
        m_branchFill.fromUndoValue(data->ints, intIndex);
        m_branchDash = unsigned(data->takeInt(intIndex));
        m_branchArrow = unsigned(data->takeInt(intIndex));
        m_branchLineWeight = data->takeReal(realIndex);
        m_branchThickness = data->takeReal(realIndex);
        m_branchArrowSize = data->takeReal(realIndex);
    }
    if (mask & (kUndoBranchFormat | kUndoBranchStyle))
        m_flexoStyle = data->takeInt(intIndex);
    if (mask & (kUndoContent | kUndoTask)) {
        const int count = data->takeInt(intIndex);
        if (data->isDamaged() || !data->needReals(realIndex, qint64(count) * 4))
            return;
        for (int i = 0; i < count; ++i) {
            const double x = data->takeReal(realIndex);
            const double y = data->takeReal(realIndex);
            const double w = data->takeReal(realIndex);
            const double h = data->takeReal(realIndex);
            LMItem* item = i < m_children.size() && m_children[i] ? m_children[i]->objToItem() : nullptr;
            if (!item)
                continue;
            item->setLocPin(QPointF(x, y));
            item->setWidth(w);
            item->setHeight(h);
            item->updateTransform();
            item->updateOutline(false);
        }
        if (!(mask & kUndoShapeLook) && m_layout != 30) {
            for (LMPathSegList* geometry : m_geometries) {
                if (geometry)
                    geometry->updateValue(width(), height());
            }
        }
        getHandDrawnPathRealTime();
    }
    if (mask & kUndoShapeLook)
        m_hideContent = data->takeInt(intIndex) == 1;
    m_branchHeight = data->takeReal(realIndex);
    if (m_type == kTypeMainTopic)
        setDragged(data->takeInt(intIndex) == 1);
    if (mask & kUndoCardColors) {
        m_cardColor = data->takeString(stringIndex);
        m_cardGradColor = data->takeString(stringIndex);
    }
    if (mask & kUndoLinkAddresses) {
        for (LMHyperlink* link : m_hyperlinks.m_hyperlinks) {
            if (stringIndex >= data->strings.size())
                break;
            link->m_subAddress = data->takeString(stringIndex);
        }
    }
    if (mask & kUndoHandDrawn)
        getHandDrawnPathRealTime();
}
