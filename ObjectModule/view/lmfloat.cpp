#include "lmfloat.h"

#include "lmpage.h"
#include "lmslidepage.h"
#include "lmtsshape.h"
#include "lmview.h"

#include <QPainter>
#include <QPainterPath>

namespace {
bool listed(const QVector<LMShape*>& shapes, const LMShape* shape)
{
    return shapes.isEmpty() || shapes.contains(const_cast<LMShape*>(shape));
}
} // namespace

LMFloat::LMFloat(LMView* view)
    : m_view(view)
{
}

QRectF LMFloat::extraNoteOutline(LMTSShape* topic) const
{
    if (!topic)
        return QRectF();
    for (const LMFloatNote& note : noteTips) {
        if (note.shape == topic)
            return QRectF(
                note.rect.x() - 0.2, note.rect.y() - 0.2, note.rect.width() + 0.7, note.rect.height() + 1.0);
    }
    return QRectF();
}

QRectF LMFloat::extraSlideNoteOutline(LMSlidePage* slide, LMShape* shape)
{
    if (!slide || !shape || shape->isHidden(false))
        return QRectF();
    for (const LMFloatNote& note : slide->noteTips) {
        if (note.shape == shape)
            return note.rect;
    }
    return QRectF();
}

void LMFloat::drawToggleBtn(QPainter& painter, LMPage* page, const QVector<LMShape*>& shapes, bool pageFill)
{
    if (!page && m_view)
        page = m_view->activePage();
    if (!page || shapes.size() == 1)
        return;
    QColor face(Qt::white);
    if (pageFill) {
        const LMPaint* fill = page->getFillFormat();
        if (fill && !fill->stops.isEmpty())
            face = fill->stops.first().second.color();
    }
    const QTransform& device = page->deviceTransform;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const LMFloatButton& button : qAsConst(staticButtons)) {
        if (button.kind != LMFloatButton::ToggleCollapsed && button.kind != LMFloatButton::ToggleExpanded)
            continue;
        if (!button.shape || !listed(shapes, button.shape))
            continue;
        const QRectF r = device.mapRect(button.rect);
        QPainterPath path;
        if (button.kind == LMFloatButton::ToggleCollapsed)
            path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        else
            path.addEllipse(r);
        painter.setPen(QPen(QColor(69, 69, 69), std::max(1.0, device.m11() * 1.5)));
        painter.setBrush(face);
        painter.drawPath(path);
        const double cy = r.y() + r.height() / 2;
        if (button.kind == LMFloatButton::ToggleExpanded) {
            const double inset = r.width() * 0.25;
            painter.drawLine(QPointF(r.x() + inset, cy), QPointF(r.right() - inset, cy));
        } else {
            QFont font = painter.font();
            font.setPixelSize(std::max(1, int(9 * device.m11())));
            painter.setFont(font);
            painter.drawText(r, Qt::AlignCenter, QString::number(button.shape->subShapeNum(false)));
        }
    }
    painter.restore();
}

void LMFloat::drawStaticNoteTips(QPainter& painter, LMPage* page, unsigned int, QVector<LMShape*> shapes)
{
    if (!page && m_view)
        page = m_view->activePage();
    if (!page)
        return;
    const QTransform& device = page->deviceTransform;
    painter.save();
    for (const LMFloatNote& note : qAsConst(noteTips)) {
        if (!note.shape || note.shape->page() != page || !listed(shapes, note.shape))
            continue;
        const QRectF r = device.mapRect(note.rect);
        painter.setPen(QPen(QColor(220, 220, 220), 1));
        painter.setBrush(QColor(255, 250, 220));
        painter.drawRect(r);
    }
    painter.restore();
}
