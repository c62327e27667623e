#include "lmtsshape.h"

#include "actionmanager.h"
#include "lmconfig.h"
#include "lmdocument.h"
#include "lmlineformat.h"
#include "lmmark.h"
#include "lmtext.h"

#include <algorithm>
#include <cmath>

namespace {
// Largest side of a picture in a sector topic, by the number of topics
// sharing the parent.
double sectorPictureSide(int siblings, bool mainTopic)
{
    if (siblings >= 10)
        return mainTopic ? 24 : 16;
    if (siblings >= 8)
        return mainTopic ? 32 : 24;
    if (siblings >= 6)
        return mainTopic ? 38 : 30;
    return mainTopic ? 48 : 38;
}
} // namespace

void LMTSShape::scaleSectorPictures(const QVector<LMItem*>& pictures, bool withMarks, double textHeight)
{
    LMTSShape* parent = superTSShape();
    double side;
    if (parent && m_sectorTextMode != 0) {
        side = std::max(textHeight + 1, withMarks ? 18.0 : 17.0);
    } else {
        int siblings = 0;
        if (parent) {
            QVector<LMTSShape*> children;
            parent->tsSubLevelShapes(children, false, false, false);
            siblings = children.size();
        }
        side = sectorPictureSide(parent ? siblings : 0, m_type == kTypeMainTopic);
    }
    for (LMItem* picture : pictures) {
        const double w = picture->width();
        const double h = picture->height();
        if (w <= 0 || h <= 0)
            continue;
        ActionManager::addChangedItem(picture, 2);
        const double scale = side / std::max(w, h);
        picture->setWidth(w * scale);
        picture->setHeight(h * scale);
        picture->updateTransform();
    }
}

QSizeF LMTSShape::oldSize(bool scalePictures)
{
    const bool sector = m_layout == 30;
    const bool sectorTop = sector && isLayoutTop(false);
    unsigned int imagePos = m_imagePos;
    if (sector && !sectorTop) {
        if (imagePos == 0 || imagePos == 4)
            imagePos = 1;
        else if (imagePos == 2)
            imagePos = 3;
    }
    const double label = numberingLabelWidth();
    const double nw = label > 0 ? label + 4 : 0;
    const bool bg = isImageBackMode();

    QVector<LMItem*> marks;
    QVector<LMItem*> pictures;
    for (LMObject* child : children()) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (!item)
            continue;
        if (const LMMark* mark = item->objToMark()) {
            // Text marks are shown in the tag row under the text.
            if (!mark->isTextMark())
                marks.append(item);
        } else if (item->isPicture() || item->isGif()) {
            pictures.append(item);
        }
    }

    double xw = 0;
    double xh = 0;
    bool shown = false;
    if (m_text) {
        const double tw = m_text->m_editSize.width();
        const double th = m_text->m_editSize.height();
        if (tw > 0 && th > 4) {
            m_text->m_boxWidth.m_value = tw;
            m_text->m_boxHeight.m_value = th - 4;
        }
        xw = m_text->m_boxWidth.m_value;
        xh = m_text->m_boxHeight.m_value;
        shown = !m_text->isEmpty();
        if (!shown)
            xw = 0;
    }

    if (sector && !sectorTop && scalePictures && !pictures.isEmpty())
        scaleSectorPictures(pictures, !marks.isEmpty(), shown ? m_text->m_editSize.height() : xh);

    double mw = 0;
    double mh = 0;
    for (LMItem* mark : marks) {
        mw += mark->width();
        mh = std::max(mh, mark->height());
    }
    if (marks.size() > 1)
        mw += 2.0 * (marks.size() - 1);
    const double afterMarks = m_type == kTypeMainIdea ? 5 : (m_type == kTypeSubTopic ? 1 : 3);

    double width = mw + nw + xw + (!marks.isEmpty() && shown ? afterMarks : 0);
    double height = std::max(xh, mh);

    double pw = 0;
    double ph = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        pw += pictures.at(i)->width() + (i > 0 ? 4 : 0);
        ph = std::max(ph, pictures.at(i)->height());
    }
    if (!pictures.isEmpty()) {
        if (bg) {
            width = std::max(width, pictures.last()->width());
            height = std::max(height, pictures.last()->height());
        } else if (imagePos == 1 || imagePos == 3) {
            width += pw;
            if (!marks.isEmpty())
                width += 3;
            if (shown)
                width += m_type == kTypeMainIdea ? 4 : (m_type == kTypeSubTopic ? 0 : 2);
            height = std::max(height, ph);
        } else {
            width = std::max(width, pw);
            height += ph + 7;
        }
    }

    const bool underline = isUnderline();
    const LMLineFormat* line = getLineFormat();
    const double lw = (line ? double(line->weight) : 1.0) - 1;
    if (!shown && width < 19 && height < 19) {
        const double e = marks.isEmpty() ? 1 : 2;
        height = e + xh - 1;
        width = height + (underline ? 2 : 0);
    }
    if (underline) {
        height += lw > 0 ? 1.5 + lw / 4 : 1.5;
    } else {
        const double pad = lw > 0 ? 2 + lw : 2;
        height += pad;
        width += pad + 1;
    }
    if (m_layout >= 23 && m_layout <= 28)
        width = std::max(width, 30.0);

    if (sector && !sectorTop) {
        QMarginsF margins;
        initXYMargin(margins, 0);
        QMarginsF configured;
        if (LMDocument::s_config.isDefaultMarginsF(configured, m_type) || marginOrWidthIndexByType(m_type) >= 0)
            margins = configured;
        if (!isMarginUnset(m_margins.left()))
            margins.setLeft(m_margins.left());
        if (!isMarginUnset(m_margins.top()))
            margins.setTop(m_margins.top());
        if (!isMarginUnset(m_margins.right()))
            margins.setRight(m_margins.right());
        if (!isMarginUnset(m_margins.bottom()))
            margins.setBottom(m_margins.bottom());
        width += margins.left() + margins.right() - 10;
        height += margins.top() + margins.bottom();
    }
    return QSizeF(width, height);
}
