#include "lmtsshape.h"

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmlayoutmanager.h"
#include "lmpage.h"
#include "themegeometry.h"

#include "lmpathseglist.h"

#include "unitutil.h"

#include <QSet>

const QString LMTSShape::s_card_color = QStringLiteral("#00CB9A");

namespace {
struct KindSize
{
    unsigned int type;
    double width;
    double height;
};

const KindSize kKindSizes[]
    = { { kTypeMainIdea, 160, 80 }, { kTypeMainTopic, 130, 50 }, { kTypeSubTopic, 120, 36 },
          { kTypeFloating, 130, 50 }, { kTypeSummaryTopic, 120, 36 }, { kTypeCallout, 80, 40 } };
} // namespace

LMTSShape::LMTSShape()
    : LMShape(kTypeMainIdea)
    , m_cardColor(s_card_color)
{
    init();
}

LMTSShape::LMTSShape(unsigned int type)
    : LMShape(type)
{
    init();
}

LMTSShape::~LMTSShape() = default;

void LMTSShape::init()
{
    m_toggler = false;
    m_driller = false;
    m_hideContent = false;
    m_boundaryId = 0;
    m_floatPos = QPointF(700, 300);
    m_communityMark = 0;
    m_numberStyle = 0;
    m_numberLevel = 1;
    m_layoutDirection = 1;
    m_layout = 8;
    m_layoutMemory = 0;
    m_sTimeLineWidth = LMDocument::s_config.m_timelineWidth;
    if (!m_text)
        m_text = new LMText(this);
}

void LMTSShape::setSTimeLineWidth(int width)
{
    if (width >= 100 && width <= 10000)
        m_sTimeLineWidth = width;
}

void LMTSShape::initShape(QRectF rect, bool withText)
{
    if (withText && !m_text)
        m_text = new LMText(this);
    bool known = false;
    for (const KindSize& kind : kKindSizes) {
        if (kind.type == m_type) {
            setWidth(kind.width);
            setHeight(kind.height);
            known = true;
            break;
        }
    }
    if (!known) {
        setWidth(rect.width());
        setHeight(rect.height());
    }
    if (m_type == kTypeMainIdea) {
        const QSize size = UnitUtil::docDefaultSize();
        setLocPin(QPointF(size.width() / 2.0, size.height() / 2.0));
    } else {
        setLocPin(rect.topLeft());
    }
    updateTransform();
    updateOutline(false);
}

LMObject* LMTSShape::clone(int flags)
{
    LMTSShape* copy = new LMTSShape();
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMTSShape::assign(const LMObject& other, unsigned int flags)
{
    LMShape::assign(other, flags);
    const LMTSShape* topic = other.objToTSShape();
    if (!topic || topic == this)
        return;
    m_toggler = topic->m_toggler;
    m_driller = topic->m_driller;
    m_hideContent = topic->m_hideContent;
    m_floatPos = topic->m_floatPos;
    m_layoutDirection = topic->m_layoutDirection;
    m_layout = topic->m_layout;
    m_layoutMemory = topic->m_layoutMemory;
    m_sectorTextMode = topic->m_sectorTextMode;
    m_numberStyle = topic->m_numberStyle;
    m_numberLevel = topic->m_numberLevel;
    m_boundaryId = topic->m_boundaryId;
    m_calloutIds = topic->m_calloutIds;
    m_dragged = topic->m_dragged;
    m_communityMark = topic->m_communityMark;
    m_cardColor = topic->m_cardColor;
}

bool LMTSShape::isExistMainIdea()
{
    if (m_type == kTypeMainIdea)
        return true;
    if (!m_driller)
        return false;
    LMTSShape* top = topLevelTSShape2(false);
    return top && top->m_type == kTypeMainIdea;
}

void LMTSShape::tsSubLevelShapes(QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving)
{
    if (!m_page)
        return;
    QSet<const LMTSShape*> present;
    for (LMTSShape* topic : out)
        present.insert(topic);
    present.insert(this);
    tsSubLevelShapesImpl(out, present, recursive, skipHidden, skipMoving, 0);
}

void LMTSShape::tsSubLevelShapesImpl(QVector<LMTSShape*>& out, QSet<const LMTSShape*>& present,
    bool recursive, bool skipHidden, bool skipMoving, int depth)
{
    if (depth > kMaxTreeDepth)
        return;
    for (unsigned int id : m_subShapeIDs) {
        LMTSShape* child = id ? m_page->getTSShapeByID(id) : nullptr;
        if (!child || present.contains(child))
            continue;
        if (skipHidden && child->isHidden(false))
            continue;
        if (skipMoving && child->hasOpeFlag(kOpeMoving))
            continue;
        out.append(child);
        present.insert(child);
        if (recursive)
            child->tsSubLevelShapesImpl(out, present, true, skipHidden, skipMoving, depth + 1);
    }
}

void LMTSShape::calloutsAll(QVector<LMCallout*>& out, bool, bool)
{
    if (!m_page)
        return;
    for (unsigned int id : m_calloutIds) {
        if (LMCallout* callout = id ? m_page->getCalloutByID(id) : nullptr)
            out.append(callout);
    }
}

void LMTSShape::addCallout(LMCallout* callout)
{
    if (!callout)
        return;
    if (!m_calloutIds.contains(callout->getID()))
        m_calloutIds.append(callout->getID());
    callout->setFromShape(this);
}

void LMTSShape::allBoundaries(QVector<LMBoundary*>& out)
{
    if (!m_page)
        return;
    // Without a layout pass that recorded the enclosing boundaries, every
    // boundary of the page that holds the topic counts.
    for (LMObject* child : m_page->children()) {
        LMBoundary* boundary = child ? child->objToBoundary() : nullptr;
        if (boundary && boundary->m_shapeIDs.contains(m_id))
            out.append(boundary);
    }
}

bool LMTSShape::isFishVertical()
{
    return m_layout >= 23 && m_layout <= 28 && (levelIndex(false) % 2) != 0;
}

bool LMTSShape::isTreeTable(QRectF& rect)
{
    if (m_page && m_page->m_treeTableShapeIDs.contains(m_id)) {
        if (lxq::LMLayoutManager* manager = lxq::LMLayoutManager::instance(m_page))
            rect = manager->getTableitemRect(this);
    }
    if (rect.width() > 0 && rect.height() > 0)
        return true;
    rect = getOperateOutline(true);
    return false;
}

void LMTSShape::calcFishHead(ThemeGeometry& geometry, double offset)
{
    QVector<LMPathSegList*>& lists = geometry.m_segLists;
    const int n = lists.size();
    if ((m_layout != 23 && m_layout != 24) || n == 0)
        return;
    const double w = width();
    const double h = height();
    const double W = geometry.m_width;
    const double H = geometry.m_height;
    const double TW = geometry.m_tailWidth;
    const double TH = geometry.m_tailHeight;
    if (offset < 0 && H != 0)
        offset = getOutline(false, false).width() - w - h * TW / H;

    auto mirror = [](LMPathSegList* list, double boxW, double boxH) {
        if (!list)
            return;
        QMatrix matrix;
        matrix.translate(boxW / 2, boxH / 2);
        matrix.scale(-1, 1);
        matrix.translate(-boxW / 2, -boxH / 2);
        list->updateValue(boxW, boxH);
        list->applyTransform(matrix);
        list->updateRate(boxW, boxH);
    };
    const int heads = n > 2 ? n - 2 : n;
    if (m_layout == 24) {
        if (n > 2) {
            mirror(lists[n - 2], TW, TH);
            mirror(lists[n - 1], 100, 10);
        }
        for (int i = 0; i < heads; ++i)
            mirror(lists[i], W, H);
    }
    if (n < 3)
        return;
    for (int i = 0; i < heads; ++i) {
        if (lists[i]) {
            lists[i]->updateValue(w, h);
            lists[i]->updateRate(w, h);
        }
    }
    if (LMPathSegList* tail = lists[n - 2]) {
        const double th = (H > 0 ? TH / H : 1) * h;
        const double tw = TH > 0 ? TW / TH * th : 1;
        tail->updateValue(tw, th);
        if (m_layout == 24)
            tail->translate(offset + w, (h - th) / 2);
        else
            tail->translate(-offset - tw, (h - th) / 2);
        tail->updateRate(w, h);
    }
    if (LMPathSegList* spine = lists[n - 1]) {
        const double t = geometry.m_miter * w;
        spine->updateValue(offset + t, 1);
        if (m_layout == 24)
            spine->translate(w - t, (h - 1) / 2);
        else
            spine->translate(-offset, (h - 1) / 2);
        spine->updateRate(w, h);
    }
}

QRectF LMTSShape::getOperateOutline(bool withMarks)
{
    const LMTSShape* parentTopic = superTSShape();
    const bool plain
        = m_layout == 30 || (parentTopic && (parentTopic->m_layout == 43 || parentTopic->m_layout == 44));
    if (m_layout == 23 || m_layout == 24) {
        const QPointF c = centerPt();
        return QRectF(c.x() - width() / 2, c.y() - height() / 2, width(), height());
    }
    if (withMarks && !plain)
        return m_outline;
    return LMShape::getOperateOutline(false);
}
