#include "lmtsshape.h"

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmlayoutmanager.h"
#include "lmpage.h"
#include "themegeometry.h"

#include "lmpathseglist.h"

#include "unitutil.h"

#include <QPair>
#include <QSet>

const QString LMTSShape::s_card_color = QStringLiteral("#00CB9A");
bool LMTSShape::s_isReplaceShape = false;

namespace {
struct KindRow
{
    unsigned int type;
    double width;
    double height;
    double marginH;
    double marginV;
    int marginGroup;
};

// Size of a new topic, built-in margins and margin group of each kind.
const KindRow kKinds[] = {
    { kTypeMainIdea, 160, 80, 18, 14, 0 },
    { kTypeMainTopic, 130, 50, 16, 7, 1 },
    { kTypeSubTopic, 120, 36, 7, 2, 2 },
    { kTypeFloating, 130, 50, 16, 7, 1 },
    { kTypeSummaryTopic, 120, 36, 4, 4, 4 },
    { kTypeCallout, 80, 40, 12, 7, 3 },
};

const KindRow* kindRow(unsigned int type)
{
    for (const KindRow& row : kKinds) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}
} // namespace

void LMTSShape::LMTextMarkData::clear()
{
    m_maxWidth = 0;
    m_rowCount = 0;
    m_taskDateRect = QRectF();
    m_showTexts.clear();
    m_fullTexts.clear();
    m_colors.clear();
    m_widths.clear();
    m_highlights.clear();
    m_rects.clear();
    m_positions.clear();
    m_marks.clear();
}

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

LMTSShape::~LMTSShape()
{
    OutlineItemsClear();
    m_superNote = LMSuperNote();
}

void LMTSShape::init()
{
    m_toggler = false;
    m_driller = false;
    m_hideContent = false;
    m_boundaryId = 0;
    m_floatPos = QPointF(700, 300);
    m_margins = QMarginsF(-6, -6, -6, -6);
    m_numberRate = 0;
    m_communityMark = 0;
    m_textMarkAreaSize = QSizeF(0, 0);
    m_sectorMinRadius = m_sectorMaxRadius = m_sectorStartAngle = m_sectorAngle = 0;
    m_sectorWeight = m_sectorLeft = m_sectorRight = 0;
    m_imagePos = LMDocument::s_config.m_photoInsertPos;
    m_numberStyle = 0;
    m_numberLevel = 1;
    m_numberPosition = 0;
    m_layoutDirection = 1;
    m_layout = 8;
    m_layoutMemory = 0;
    m_flexoStyle = 0;
    m_branchLineWeight = 0;
    m_branchThickness = 0;
    m_branchDash = 0;
    m_branchArrow = 0;
    m_branchArrowSize = 2.5;
    m_pickedStaticButton = -1;
    m_pickedQuoteIndex = -1;
    m_sTimeLineWidth = LMDocument::s_config.m_timelineWidth;
    delete m_text;
    m_text = new LMText(this);
}

void LMTSShape::OutlineItemsClear()
{
    m_outlineItems = OutlineItems();
}

int LMTSShape::marginOrWidthIndexByType(unsigned int type)
{
    const KindRow* row = kindRow(type);
    return row ? row->marginGroup : -1;
}

void LMTSShape::initXYMargin(QMarginsF& margins, unsigned int mode) const
{
    if (m_type < kTypeMainIdea || m_type > kTypeSummaryTopic)
        return;
    if (mode == 1) {
        margins = QMarginsF(18, 14, 18, 14);
    } else if (mode == 2) {
        margins = QMarginsF(0.16, 0.1, 0.16, 0.1);
    } else if (const KindRow* row = kindRow(m_type)) {
        margins = QMarginsF(row->marginH, row->marginV, row->marginH, row->marginV);
    }
}

QMarginsF LMTSShape::effectiveMargins() const
{
    QMarginsF settings;
    if (!LMDocument::s_config.isDefaultMarginsF(settings, m_type) && !kindRow(m_type))
        settings = QMarginsF(0, 0, 0, 0);
    return QMarginsF(isMarginUnset(m_margins.left()) ? settings.left() : m_margins.left(),
        isMarginUnset(m_margins.top()) ? settings.top() : m_margins.top(),
        isMarginUnset(m_margins.right()) ? settings.right() : m_margins.right(),
        isMarginUnset(m_margins.bottom()) ? settings.bottom() : m_margins.bottom());
}

void LMTSShape::setSTimeLineMode(int mode)
{
    if (mode == 0 || mode == 1)
        m_sTimeLineMode = mode;
}

void LMTSShape::setSTimeLineWidth(int width)
{
    if (width >= 100 && width <= 10000)
        m_sTimeLineWidth = width;
}

void LMTSShape::setSTimeLineRowCount(int count)
{
    if (count >= 1 && count <= 20)
        m_sTimeLineRowCount = count;
}

void LMTSShape::setOrgAssistantDirect(int side)
{
    if (side == 0 || side == 1)
        m_orgAssistantDirect = side;
}

void LMTSShape::setBranchThickness(double value)
{
    m_branchThickness = value;
    m_styleMask |= 0x04;
}

void LMTSShape::setBranchArrow(unsigned int id, double size)
{
    m_branchArrow = id;
    m_branchArrowSize = size;
    m_styleMask |= 0x08;
}

void LMTSShape::setBranchWeight(double value)
{
    m_branchLineWeight = value;
    m_styleMask |= 0x10;
}

void LMTSShape::setBranchColor(const LMColor& color)
{
    m_branchColor = color;
    m_styleMask |= 0x20;
}

void LMTSShape::setBranchFill(const LMColor& color)
{
    m_branchFill = color;
    m_styleMask |= 0x40;
}

void LMTSShape::setBranchDash(unsigned int id)
{
    m_branchDash = id;
    m_styleMask |= 0x80;
}

// A new topic's margins stay "not set", so that it follows the margins of
// its kind in the settings, also when the user changes them later.
void LMTSShape::initShape(QRectF rect, bool withText)
{
    if (withText && !m_text)
        m_text = new LMText(this);
    if (const KindRow* row = kindRow(m_type)) {
        setWidth(row->width);
        setHeight(row->height);
        if (m_text) {
            m_text->createTextFromPlainText(typeNameU());
            if (m_type == kTypeMainIdea) {
                LMTextFormat format;
                format.m_blockFmt.setAlignment(Qt::AlignHCenter);
                m_text->setTextFormat(format, 0x2000, nullptr);
            }
            m_text->calcEditSize(true);
        }
    } else {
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
    m_margins = topic->m_margins;
    m_floatPos = topic->m_floatPos;
    m_textMarkAreaSize = topic->m_textMarkAreaSize;
    m_sectorMinRadius = topic->m_sectorMinRadius;
    m_sectorMaxRadius = topic->m_sectorMaxRadius;
    m_sectorStartAngle = topic->m_sectorStartAngle;
    m_sectorAngle = topic->m_sectorAngle;
    m_sectorWeight = topic->m_sectorWeight;
    m_sectorLeft = topic->m_sectorLeft;
    m_sectorRight = topic->m_sectorRight;
    m_sectorTextMode = topic->m_sectorTextMode;
    m_numberRate = topic->m_numberRate;
    m_layoutDirection = topic->m_layoutDirection;
    m_layout = topic->m_layout;
    m_layoutMemory = topic->m_layoutMemory;
    m_flexoStyle = topic->m_flexoStyle;
    m_imagePos = topic->m_imagePos;
    m_numberStyle = topic->m_numberStyle;
    m_numberLevel = topic->m_numberLevel;
    m_numberPosition = topic->m_numberPosition;
    m_numberingText = topic->m_numberingText;
    m_numberingAlign = topic->m_numberingAlign;
    m_boundaryId = topic->m_boundaryId;
    m_calloutIds = topic->m_calloutIds;
    m_branchThickness = topic->m_branchThickness;
    m_branchArrow = topic->m_branchArrow;
    m_branchArrowSize = topic->m_branchArrowSize;
    m_branchLineWeight = topic->m_branchLineWeight;
    m_branchColor = topic->m_branchColor;
    m_branchFill = topic->m_branchFill;
    m_branchDash = topic->m_branchDash;
    m_pickedStaticButton = topic->m_pickedStaticButton;
    m_dragged = topic->m_dragged;
    m_communityMark = topic->m_communityMark;
    m_cardColor = topic->m_cardColor;
    m_cardGradColor = topic->m_cardGradColor;
    m_hLayoutSpace = topic->m_hLayoutSpace;
    m_vLayoutSpace = topic->m_vLayoutSpace;
    m_orgAssistant = topic->m_orgAssistant;
    m_orgAssistantDirect = topic->m_orgAssistantDirect;
    m_voiceNote = topic->m_voiceNote;
    m_superNote.assign(topic->m_superNote);
    m_textMarkData = topic->m_textMarkData;
    m_comments.assign(topic->m_comments, false);
    m_note = topic->m_note;
    m_hyperlinks.assign(topic->m_hyperlinks);
    m_attachments.assign(topic->m_attachments, false);
    m_quotes.assign(topic->m_quotes, false);
    m_taskInfo.assign(topic->m_taskInfo);
}

LMDocument* LMTSShape::topicDocument() const
{
    return m_page ? m_page->m_document : nullptr;
}

// The branch is walked with a stack of its own and a visited set: a damaged
// tree that loops back would otherwise change the kinds round the loop for
// ever, and a deep one would overflow the call stack.
bool LMTSShape::changeTopicType(unsigned int type)
{
    if (type == m_type || !m_text)
        return false;
    QVector<QPair<LMTSShape*, unsigned int>> pending { { this, type } };
    QSet<const LMTSShape*> visited;
    QVector<LMTSShape*> changed;
    while (!pending.isEmpty()) {
        const QPair<LMTSShape*, unsigned int> next = pending.takeLast();
        LMTSShape* topic = next.first;
        if (next.second == topic->m_type || !topic->m_text || visited.contains(topic))
            continue;
        visited.insert(topic);
        topic->changeOwnType(next.second);
        changed.append(topic);
        QVector<LMTSShape*> children;
        topic->tsSubLevelShapes(children, false, false, true);
        const unsigned int childType = next.second == kTypeMainIdea ? kTypeMainTopic : kTypeSubTopic;
        for (int i = children.size() - 1; i >= 0; --i)
            pending.append({ children[i], childType });
    }
    for (int i = changed.size() - 1; i >= 0; --i)
        changed[i]->calcLayout();
    return true;
}

void LMTSShape::changeOwnType(unsigned int type)
{
    if (m_type == kTypeMainIdea && type != kTypeMainIdea && !(m_text->m_textFormat.m_mask & 0x2000)) {
        LMTextFormat format;
        format.m_blockFmt.setAlignment(Qt::AlignLeft);
        m_text->setTextFormat(format, 0x2000, nullptr);
        m_text->m_textFormat.m_mask &= ~0x2000u;
    }
    m_type = type;
    m_margins = QMarginsF(-6, -6, -6, -6);
    if (type != kTypeFloating)
        return;
    switch (m_layout) {
    case 6:
    case 7:
    case 19:
        break;
    case 20:
        setLayout(14, true);
        break;
    case 21:
        setLayout(5, true);
        break;
    case 25:
    case 26:
    case 27:
    case 28:
        setLayout(6, false);
        break;
    default:
        setLayout(m_layout, true);
        break;
    }
    m_floatPos = pin();
}

void LMTSShape::updateShapeForParse()
{
    if (m_layout >= 30 && m_layout <= 32)
        return;
    ThemeGeometry geometry;
    LMDocument::s_themeManager.m_shapes.shapeStyles(m_shapeStyle, geometry);
    if (geometry.m_segLists.isEmpty())
        return;
    QVector<LMPathSegList*> lists = geometry.m_segLists;
    // The lists change hands: the topic owns them from here on.
    geometry.clear(false);
    for (LMPathSegList* list : lists) {
        if (list)
            list->updateValue(width(), height());
    }
    changeGeometry(lists);
    calcLayout();
    updateOutline(true);
    if (m_type == kTypeFloating)
        m_floatPos = pin();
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
