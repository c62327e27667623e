#pragma once

#include "lmobjectmodule_global.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;
class LMPage;
class LMShape;
class LMSlidePage;
class LMTSShape;
class LMView;

// One small control over a topic (collapse toggle, drill-up button ...).
struct LMFloatButton
{
    // Kinds painted on page images: 7 a collapse toggle with the count of
    // hidden children, 8 an expand toggle.
    enum Kind : unsigned int { ToggleCollapsed = 7, ToggleExpanded = 8 };

    LMShape* shape = nullptr;
    QRectF rect;
    unsigned int kind = 0;
    double distance = 1000;
};

// A note tip pinned open beside its topic.
struct LMFloatNote
{
    LMTSShape* shape = nullptr;
    QRectF rect;
    QString html;
};

// The small controls that float over topics on a canvas without being part
// of the document: collapse toggles, pinned note tips, the topic under the
// pointer. Painted on the canvas and, for toggles and note tips, on page
// images.
class LMOBJECTMODULE_EXPORT LMFloat
{
public:
    explicit LMFloat(LMView* view);
    LMFloat(const LMFloat&) = delete;
    LMFloat& operator=(const LMFloat&) = delete;

    // The rectangle of the topic's first pinned note tip, moved by -0.2 on
    // both axes and grown by 0.7 and 1.0 so that an export does not cut it;
    // empty when the topic has none.
    QRectF extraNoteOutline(LMTSShape* topic) const;
    // The rectangle of the shape's pinned note tip on a slide, unchanged.
    static QRectF extraSlideNoteOutline(LMSlidePage* slide, LMShape* shape);

    // Collapse toggles of the listed shapes (all when the list is empty;
    // none when it holds exactly one shape), for page images and print.
    void drawToggleBtn(QPainter& painter, LMPage* page, const QVector<LMShape*>& shapes, bool pageFill);
    // The pinned note tips of the page's topics (of the listed ones only
    // when the list is not empty).
    void drawStaticNoteTips(QPainter& painter, LMPage* page, unsigned int flags, QVector<LMShape*> shapes);

    LMView* view() const { return m_view; }
    LMTSShape* hoverShape() const { return m_hoverShape; }
    void setHoverShape(LMTSShape* topic) { m_hoverShape = topic; }

    QList<LMFloatButton> staticButtons;
    QList<LMFloatNote> noteTips;
    int pickCode = -1;
    double toggleSize = 14;

private:
    LMView* m_view;
    // The topic under the pointer; a dragged picture dropped now lands in it.
    LMTSShape* m_hoverShape = nullptr;
};
