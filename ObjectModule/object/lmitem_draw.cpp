// What every item draws: its children, the frame of a matrix cell and its
// text; and the parameters of the hand-drawn look at an export scale.
#include "lmitem.h"

#include "lmdocument.h"
#include "lmpage.h"
#include "lmtsshape.h"

#include "lmpath.h"
#include "unitutil.h"

#include <QPainter>

#include <cmath>

void LMItem::draw(QPainter& painter, unsigned int flags)
{
    if (!m_page || isHidden((flags & kDrawSlide) != 0) || (flags & kDrawNothing))
        return;

    if (flags & kDrawLastPictureOnly) {
        for (int i = m_children.size() - 1; i >= 0; --i) {
            LMItem* item = m_children.at(i) ? m_children.at(i)->objToItem() : nullptr;
            if (item && item->isPicture() && !item->hasOpeFlag(kOpeHidden)) {
                item->draw(painter, flags);
                break;
            }
        }
        for (LMObject* child : m_children) {
            LMItem* item = child ? child->objToItem() : nullptr;
            if (item && !item->hasOpeFlag(kOpeHidden) && !item->isPicture())
                item->draw(painter, flags);
        }
    } else {
        for (LMObject* child : m_children) {
            LMItem* item = child ? child->objToItem() : nullptr;
            if (item && !item->isHidden(false))
                item->draw(painter, flags);
        }
    }

    LMTSShape* title = m_parent ? m_parent->objToTSShape() : nullptr;
    if (hasOpeFlag(kOpeMatrixCell) && title && title->isMatrixTitle()) {
        const double s = (flags & kDrawScaleOne) ? 1.0 : UnitUtil::dpiScale();
        LMShapeFormat format = title->m_format;
        m_page->setPreShapeFmt(format, title);
        if (format.line.lineFill.fillType == LMPaint::PT_None) {
            format.line.weight = float(UnitUtil::unitToPixel(1.5, 10u));
            format.line.lineFill.setSolidColor(LMColor(QColor(126, 126, 126)));
        }
        const QRectF box(0, 0, m_outline.width(), m_outline.height());
        LMPath path;
        path.addRect(box);
        QTransform transform;
        if (const LMOpeObject* above = title->parent() ? title->parent()->objToOpeObj() : nullptr)
            transform = above->globalTransformWithoutScale();
        transform = transform * QTransform::fromTranslate(m_outline.x(), m_outline.y());
        if (!m_page->deviceTransform.isIdentity())
            transform = transform * m_page->deviceTransform;
        for (LMPath::LMElement& element : path.m_elements) {
            const QPointF mapped = transform.map(QPointF(element.x, element.y));
            element.x = mapped.x();
            element.y = mapped.y();
        }
        if (hasOpeFlag(kOpeMatrixFilled) && format.fill.fillType != LMPaint::PT_None)
            format.fill.fillPath(path, painter, box, &transform, flags);
        const double scale = s * m_page->drawScale;
        format.line.drawPath(path, painter, box, scale, scale, &transform, m_page->lineStyle() == 1, flags);
    }

    drawText(painter, flags);
}

void LMItem::drawText(QPainter& painter, unsigned int flags)
{
    if (!m_text || (flags & kDrawNothing))
        return;
    const double s = UnitUtil::dpiScale();
    const QTransform zoom = m_page ? m_page->zoomTransform : QTransform();
    if (s > 1 && (flags & kDrawScaleOne)) {
        painter.save();
        if (!zoom.isIdentity())
            painter.setTransform(zoom, true);
        painter.scale(1 / s, 1 / s);
        m_text->draw(painter, flags);
        painter.restore();
    } else if (!zoom.isIdentity()) {
        painter.save();
        painter.setTransform(zoom, true);
        m_text->draw(painter, flags);
        painter.restore();
    } else {
        m_text->draw(painter, flags);
    }
}

void LMItem::drawSimplified(QPainter&) { }

bool LMItem::simplifiedViewPath(QPainterPath& out)
{
    LMPath path;
    getPath(path, false);
    if (path.m_elements.isEmpty())
        return false;
    QTransform transform = globalTransformWithoutScale();
    if (m_page && !m_page->deviceTransform.isIdentity())
        transform = transform * m_page->deviceTransform;
    for (LMPath::LMElement& element : path.m_elements) {
        const QPointF mapped = transform.map(QPointF(element.x, element.y));
        element.x = mapped.x();
        element.y = mapped.y();
    }
    path.roundData();
    path.toPainterPath(out);
    return true;
}

void LMItem::simplifiedOutline(QPointF& topLeft, QPointF& bottomRight)
{
    QPainterPath painterPath;
    if (!simplifiedViewPath(painterPath))
        return;
    const QRectF b = painterPath.boundingRect();
    topLeft.setX(std::min(topLeft.x(), b.x()));
    topLeft.setY(std::min(topLeft.y(), b.y()));
    bottomRight.setX(std::max(bottomRight.x(), b.x() + b.width()));
    bottomRight.setY(std::max(bottomRight.y(), b.y() + b.height()));
}

double LMItem::pageMaxDrawingScale() const
{
    if (m_parent && m_parent->objToPage()) {
        const LMPage* page = m_parent->objToPage();
        return std::max(page->m_drawingScaleX, page->m_drawingScaleY);
    }
    return 1.0;
}

void LMItem::calcHandwriteParam(double& a, double& b)
{
    const double s = pageMaxDrawingScale();
    double f = 1.0;
    if (s > 1 && s < 5)
        f = std::log(std::max(0.6 * s - 0.8 * std::sqrt(s), 1.0)) + 1;
    else if (s >= 5 && s < 10)
        f = std::log(std::max(0.7 * s - 0.6 * std::sqrt(s), 1.0)) + 1;
    else if (s >= 10 && s < 15)
        f = std::log(std::max(0.8 * s - 0.3 * std::sqrt(s), 1.0)) + 1;
    else if (s >= 15 && s < 20)
        f = std::log(std::max(0.8 * s, 1.0)) + 1;
    else if (s >= 20)
        f = std::log(std::max(0.9 * s, 1.0)) + 1;
    else if (s >= 0.5 && s <= 1)
        f = s;
    else if (s < 0.5)
        f = s * s;
    a *= f;
    b *= f;
}

void LMItem::changeManualEffect(double& a, double& b, unsigned int flags, bool strong)
{
    if (!(flags & kDrawHandDrawnExport))
        return;
    const LMConfig& config = LMDocument::s_config;
    const double r = std::min(config.m_expSolutionX, config.m_expSolutionY) / 96.0;
    if (r <= 4.2)
        return;
    const double ka = strong ? 0.28 : 0.24;
    const double kb = strong ? 0.75 : 0.68;
    a = ka * r * a;
    b = kb * r * b;
}
