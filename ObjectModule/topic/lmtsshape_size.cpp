#include "lmtsshape.h"

#include "actionmanager.h"
#include "lmconfig.h"
#include "lmdocument.h"
#include "lmlayoutmanager.h"
#include "lmpage.h"
#include "lmtext.h"
#include "lmversion.h"
#include "lmview.h"
#include "themeshape.h"
#include "unitutil.h"

#include <QRegularExpression>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kZero = 1e-12;
// Bounds the walks down a branch read from a damaged file.
constexpr int kMaxBranchDepth = 10000;

// x / (x + y), counted as 0 when the sum is 0.
double share(double x, double y)
{
    const double sum = x + y;
    return std::abs(sum) <= kZero ? 0.0 : x / sum;
}

bool isFishbone(unsigned int layout)
{
    return layout >= 23 && layout <= 28;
}

struct ModeOffsets
{
    double mainIdea[2];
    double mainTopic[2];
    double subTopic[2];
    double floating[2];
    double summary[2];
    double callout[2];
    double other[2];
};

// Offsets of the outline from the content per margin mode and kind,
// horizontal / vertical.
const ModeOffsets kModeOffsets[] = {
    { { 2, 4 }, { 4, 11 }, { 13, 16 }, { 4, 11 }, { 15, 14 }, { 8, 11 }, { 4, 11 } },
    { { 2, 4 }, { 3, 11 }, { 12, 16 }, { 3, 11 }, { 10, 14 }, { 8, 11 }, { 3, 11 } },
    { { 11, 11 }, { 7, 7 }, { -3, -3 }, { 7, 7 }, { 7, 7 }, { 7, 7 }, { 7, 7 } },
    { { 6, 6 }, { 3, 3 }, { 0, 0 }, { 3, 3 }, { 3, 3 }, { 3, 3 }, { 3, 3 } },
};

const double* offsetsOf(const ModeOffsets& row, unsigned int type)
{
    switch (type) {
    case kTypeMainIdea:
        return row.mainIdea;
    case kTypeMainTopic:
        return row.mainTopic;
    case kTypeSubTopic:
        return row.subTopic;
    case kTypeFloating:
        return row.floating;
    case kTypeSummaryTopic:
        return row.summary;
    case kTypeCallout:
        return row.callout;
    default:
        return row.other;
    }
}

// Shares `total` between two margins in the ratio of their current values,
// half each when both are 0.
void splitByRatio(double total, double& first, double& second)
{
    const double sum = first + second;
    const double part = std::abs(sum) <= kZero ? 0.5 : first / sum;
    first = total * part;
    second = total - first;
}
} // namespace

void LMTSShape::offsetMarginByGeometryMode(int mode, double& horizontal, double& vertical) const
{
    if (mode < 0 || mode > 3)
        return;
    const double* offsets = offsetsOf(kModeOffsets[mode], m_type);
    horizontal = offsets[0];
    vertical = offsets[1];
}

void LMTSShape::fixedMarginByGeometryMode(int mode, double& horizontal, double& vertical) const
{
    if (mode < 1 || mode > 3)
        return;
    const int kind = marginOrWidthIndexByType(m_type);
    double offsetH = 0;
    double offsetV = 0;
    offsetMarginByGeometryMode(mode, offsetH, offsetV);
    const double sign = mode == 1 ? 1.0 : -1.0;
    horizontal = LMConfig::defaultMarginsF(kind, 0) + sign * offsetH;
    vertical = LMConfig::defaultMarginsF(kind, 1) + sign * offsetV;
}

bool LMTSShape::isNoMarginSet() const
{
    return isMarginUnset(m_margins.left()) && isMarginUnset(m_margins.top())
        && isMarginUnset(m_margins.right()) && isMarginUnset(m_margins.bottom());
}

int LMTSShape::pictureCount() const
{
    int count = 0;
    for (const LMObject* child : children()) {
        const LMItem* item = child ? child->objToItem() : nullptr;
        if (item && item->isPicture())
            ++count;
    }
    return count;
}

bool LMTSShape::isImageBackMode()
{
    return m_imagePos == 4 && pictureCount() > 0;
}

bool LMTSShape::isUnderline()
{
    if (m_shapeStyle != 5 || isImageBackMode())
        return false;
    switch (m_layout) {
    case 30:
    case 31:
    case 32:
    case 39:
    case 40:
        return false;
    case 41:
    case 42: {
        LMTSShape* parent = superTSShape();
        if (!parent)
            return true;
        QVector<LMTSShape*> siblings;
        parent->tsSubLevelShapes(siblings, false, false, false);
        if (siblings.size() == 1)
            return parent->m_layout != 41 && parent->m_layout != 42 && parent->isUnderline();
        return true;
    }
    default:
        return true;
    }
}

QSizeF LMTSShape::reCalcShapeSize(double& width, double& height, QMarginsF& margins)
{
    // Fishbone topics are never narrower than their spine needs.
    double fishPad = 0;
    if (isFishbone(m_layout) && width < 30) {
        fishPad = (30 - width) / 2;
        width = 30;
    }
    const double w = width;
    const double h = height;

    QSizeF ratio(-1, -1);
    const int mode = LMDocument::s_themeManager.m_shapes.styleInfo(m_shapeStyle, ratio, margins);

    if (std::abs(margins.left()) <= kZero && std::abs(margins.top()) <= kZero
        && std::abs(margins.right()) <= kZero && std::abs(margins.bottom()) <= kZero) {
        if (mode == 2)
            margins = QMarginsF(0.16, 0.1, 0.16, 0.1);
        else if (mode == 1)
            margins = QMarginsF(18, 14, 18, 14);
        else
            initXYMargin(margins, 0);
    }

    // The margins the user or the settings ask for.
    QMarginsF effective;
    if (!LMDocument::s_config.isDefaultMarginsF(effective, m_type))
        effective = QMarginsF(LMConfig::defaultMarginsF(marginOrWidthIndexByType(m_type), 0),
            LMConfig::defaultMarginsF(marginOrWidthIndexByType(m_type), 1),
            LMConfig::defaultMarginsF(marginOrWidthIndexByType(m_type), 2),
            LMConfig::defaultMarginsF(marginOrWidthIndexByType(m_type), 3));
    QMarginsF probe;
    bool customised = !LMDocument::s_config.isDefaultMarginsF(probe, m_type)
        && marginOrWidthIndexByType(m_type) >= 0;
    if (!isNoMarginSet()) {
        customised = true;
        effective = effectiveMargins();
    }
    auto useEffective = [&]() {
        margins = effective;
        m_margins = effective;
    };

    double W = w;
    double H = h;
    switch (mode) {
    case 0: {
        if (!customised) {
            W = w + margins.left() + margins.right();
            H = h + margins.top() + margins.bottom();
            double ox = 0;
            double oy = 0;
            offsetMarginByGeometryMode(0, ox, oy);
            margins = QMarginsF(margins.left() - ox, margins.top() - oy, margins.right() - ox,
                margins.bottom() - oy);
            W -= 2 * ox;
            H -= 2 * oy;
        } else {
            useEffective();
            W = w + margins.left() + margins.right();
            H = h + margins.top() + margins.bottom();
        }
        break;
    }
    case 1: {
        const double L = margins.left();
        const double T = margins.top();
        const double R = margins.right();
        const double B = margins.bottom();
        H = h + T + B;
        W = w + (L + R) * H;
        const double sl = share(L, R);
        const double st = share(T, B);
        double dl;
        double dr;
        double dt;
        double db;
        if (!customised) {
            double ox = 0;
            double oy = 0;
            offsetMarginByGeometryMode(1, ox, oy);
            dl = dr = ox;
            dt = db = oy;
        } else {
            useEffective();
            double fx = 0;
            double fy = 0;
            fixedMarginByGeometryMode(1, fx, fy);
            dl = fx - margins.left();
            dr = fx - margins.right();
            dt = fy - margins.top();
            db = fy - margins.bottom();
        }
        margins = QMarginsF((W - w) * sl - dl, (H - h) * st - dt, (W - w) * (1 - sl) - dr,
            (H - h) * (1 - st) - db);
        W -= dl + dr;
        H -= dt + db;
        break;
    }
    case 2: {
        const bool roundStyle = m_shapeStyle == 28 || m_shapeStyle == 29 || m_shapeStyle == 30;
        const double side = w > h ? w + h / 2 : h + w / 2;
        if (roundStyle) {
            if (childCount() == 0 && (!m_text || m_text->isEmpty())) {
                W = margins.left() + margins.right() + 6;
                H = margins.top() + margins.bottom() + 6;
            } else if (childCount() == 0) {
                W = w + margins.left() + margins.right();
                H = h + margins.top() + margins.bottom();
                if (W < H) {
                    const double grow = (H - W) / 2;
                    margins.setLeft(margins.left() + grow);
                    margins.setRight(margins.right() + grow);
                    W = H;
                } else if (H < W) {
                    const double grow = (W - H) / 2;
                    margins.setTop(margins.top() + grow);
                    margins.setBottom(margins.bottom() + grow);
                    H = W;
                }
            } else {
                W = H = side;
                const double d = std::max(w, h) / 30;
                margins = QMarginsF((W - w) / 2 - d, (H - h) / 2 - d, (W - w) / 2 - d, (H - h) / 2 - d);
                W -= 2 * d;
                H -= 2 * d;
            }
            break;
        }
        margins = effective;
        W = H = side;
        if (!customised) {
            const double d = m_type == kTypeMainIdea ? 11 : (m_type == kTypeSubTopic ? -3 : 7);
            margins = QMarginsF((W - w) / 2 + d, (H - h) / 2 + d, (W - w) / 2 + d, (H - h) / 2 + d);
            W += 2 * d;
            H += 2 * d;
        } else {
            m_margins = margins;
            double fx = 0;
            double fy = 0;
            fixedMarginByGeometryMode(2, fx, fy);
            const double mh = (margins.left() + margins.right()) / 2;
            const double mv = (margins.top() + margins.bottom()) / 2;
            const double g = 2 * (std::max(mh, mv) - (mh > mv ? fx : fy));
            W += g;
            H += g;
            double l = margins.left();
            double r = margins.right();
            double t = margins.top();
            double b = margins.bottom();
            splitByRatio(W - w, l, r);
            splitByRatio(H - h, t, b);
            margins = QMarginsF(l, t, r, b);
        }
        break;
    }
    case 3: {
        W = w / (1 - margins.left() - margins.right());
        H = h / (1 - margins.top() - margins.bottom());
        if (std::abs(W) <= kZero || std::abs(H) <= kZero)
            return ratio;
        const double a = ratio.height() > kZero ? ratio.width() / ratio.height() : 1.0;
        if (W / H > a) {
            H = W / a;
            W = W - ((1 - margins.top() - margins.bottom()) * H - h) / 2;
            H = W / a;
        } else {
            W = H * a;
            H = H - ((1 - margins.left() - margins.right()) * W - w) / (2 * a);
            W = H * a;
        }
        const double sl = share(margins.left(), margins.right());
        const double sr = share(margins.right(), margins.left());
        const double st = share(margins.top(), margins.bottom());
        const double sb = share(margins.bottom(), margins.top());
        margins = effective;
        if (!customised) {
            const double c = m_type == kTypeMainIdea ? 6 : (m_type == kTypeSubTopic ? 0 : 3);
            margins = QMarginsF((W - w) * sl + c, (H - h) * st + c, (W - w) * sr + c, (H - h) * sb + c);
            W += 2 * c;
            H += 2 * c;
        } else {
            m_margins = margins;
            double fx = 0;
            double fy = 0;
            fixedMarginByGeometryMode(3, fx, fy);
            // Grow (or shrink) the outline by the excess of the wanted margins
            // over the fixed ones, keeping the aspect and never cutting into
            // the content.
            const double gx = margins.left() + margins.right() - 2 * fx;
            const double gy = margins.top() + margins.bottom() - 2 * fy;
            double scale = std::max((W + gx) / W, (H + gy) / H);
            scale = std::max(scale, std::max(w / W, h / H));
            W *= scale;
            H *= scale;
            margins = QMarginsF((W - w) * sl, (H - h) * st, (W - w) * sr, (H - h) * sb);
        }
        break;
    }
    default:
        break;
    }

    margins.setLeft(margins.left() + fishPad);
    margins.setRight(margins.right() + fishPad);

    if (m_layout == 23 || m_layout == 24) {
        const double least = m_type == kTypeMainIdea ? 110 : 90;
        const double oldW = W;
        const double oldH = H;
        if (ratio.width() > ratio.height() && W < least) {
            W = least;
            H = least * ratio.height() / ratio.width();
        } else if (H < least && ratio.height() > kZero) {
            H = least;
            W = least * ratio.width() / ratio.height();
        }
        double l = margins.left();
        double r = margins.right();
        double t = margins.top();
        double b = margins.bottom();
        const double growW = W - oldW;
        const double growH = H - oldH;
        const double pl = share(l, r);
        const double pt = share(t, b);
        l += growW * pl;
        r += growW - growW * pl;
        t += growH * pt;
        b += growH - growH * pt;
        margins = QMarginsF(l, t, r, b);
        if (m_layout == 23)
            margins = QMarginsF(margins.right(), margins.top(), margins.left(), margins.bottom());
    }

    if (m_type == kTypeMainTopic) {
        LMTSShape* parent = superTSShape();
        if ((parent && isFishbone(parent->m_layout)) || isUnderline()) {
            H -= 3;
            margins.setTop(margins.top() - 1);
            margins.setBottom(margins.bottom() - 2);
        }
    }

    width = W;
    height = H;
    return ratio;
}

void LMTSShape::setImagePos(unsigned int position, bool keepEmptyText)
{
    if (position == 4) {
        if (m_layout == 30 || m_type == kTypeCallout)
            return;
        if (m_text && m_text->plainText() == typeNameU()) {
            ActionManager::addChangedItem(this, 16);
            m_text->createTextFromPlainText(QString());
        }
        // One background picture remains: the last one.
        QVector<LMItem*> pictures;
        for (LMObject* child : children()) {
            LMItem* item = child ? child->objToItem() : nullptr;
            if (item && item->isPicture())
                pictures.append(item);
        }
        for (int i = 0; i + 1 < pictures.size(); ++i)
            ActionManager::addDeletedItem(pictures.at(i));
    } else if (m_imagePos == 4) {
        if (m_text && m_text->plainText().trimmed().isEmpty() && !keepEmptyText)
            m_text->createTextFromPlainText(typeNameU());
    }
    m_imagePos = position;
}

// ---- Text width, line metrics, numbering ---------------------------------

void LMTSShape::updateMaxTextWidth(double delta, QPointF offset, bool rightSide)
{
    if (!m_text)
        return;
    const double scale = UnitUtil::dpiScale();
    LMTextDocument scratch;
    scratch.setDocumentMargin(2 * scale);
    scratch.setIndentWidth(40);
    scratch.setHtml(m_text->html());
    const double natural = scratch.idealWidth();
    if (natural > 2 * scale) {
        const double current = m_text->m_wrapWidth;
        bool apply = true;
        if (current + delta < 16) {
            if (current > 16)
                delta = 16 - current;
            else
                apply = false;
        }
        if (apply && current + delta > 3000) {
            const double limit = std::round(natural / scale) + 2;
            if (current + delta > limit) {
                if (limit > current)
                    delta = limit - current;
                else
                    apply = false;
            }
        }
        if (apply) {
            if (!m_text->m_isWidthAdjusted) {
                m_text->m_isWidthAdjusted = true;
                if (LMView* view = getView())
                    view->viewEventsProc(LMView::EventMapChanged, LMView::kNoValue, LMView::kNoValue, false);
            }
            const unsigned int handle = m_type == kTypeMainIdea ? 0 : (rightSide ? 13 : 17);
            scaleOffset(offset.x(), offset.y(), handle);
            m_text->m_wrapWidth += delta;
            m_text->calcEditSize(true);
            const unsigned int savedStyle = m_shapeStyle;
            if (m_layout == 31)
                m_shapeStyle = 4;
            calcLayout();
            m_shapeStyle = savedStyle;
            QRectF cell;
            if (isTreeTable(cell)) {
                if (rightSide)
                    cell.setRight(cell.right() + offset.x());
                else
                    cell.setLeft(cell.left() - offset.x());
                if (lxq::LMLayoutManager* manager = lxq::LMLayoutManager::instance(m_page))
                    manager->setTableitemRect(this, cell);
            }
        }
    }
    // The callouts' pointer paths follow once callouts compute them; until
    // then a page redraw of the topic's area is enough.
    if (m_page)
        m_page->updateRect(getOutline2(15));
}

void LMTSShape::setShapeWidth(double width)
{
    applyShapeWidthDelta((width < 0 ? this->width() : width) - this->width());
}

void LMTSShape::applyShapeWidthDelta(double d)
{
    if (m_text) {
        if (std::abs(d) <= kZero) {
            m_text->m_wrapWidth = m_text->m_editSize.width();
            m_text->m_isWidthAdjusted = true;
            return;
        }
        if (!m_text->m_isWidthAdjusted)
            m_text->m_wrapWidth = m_text->m_editSize.width();
    }
    updateMaxTextWidth(d, QPointF(d, 0), true);
}

void LMTSShape::layerMaxWidth(unsigned int depth, QMap<unsigned int, double>& widths)
{
    layerMaxWidthImpl(depth, widths, 0);
}

void LMTSShape::layerMaxWidthImpl(unsigned int depth, QMap<unsigned int, double>& widths, int guard)
{
    if (guard > kMaxBranchDepth)
        return;
    if (m_text) {
        auto found = widths.find(depth);
        if (found == widths.end())
            widths.insert(depth, width());
        else
            *found = std::max(*found, width());
    }
    QVector<LMTSShape*> children;
    tsSubLevelShapes(children, false, true, false);
    for (LMTSShape* child : children)
        child->layerMaxWidthImpl(depth + 1, widths, guard + 1);
}

void LMTSShape::setLayerWidth(unsigned int depth, QMap<unsigned int, double>& widths, int onlyDepth)
{
    setLayerWidthImpl(depth, widths, onlyDepth, 0);
}

void LMTSShape::setLayerWidthImpl(
    unsigned int depth, QMap<unsigned int, double>& widths, int onlyDepth, int guard)
{
    if (guard > kMaxBranchDepth)
        return;
    if (onlyDepth != -1 && int(depth) > onlyDepth)
        return;
    auto found = widths.constFind(depth);
    if (found != widths.constEnd() && m_text && std::abs(*found) > kZero
        && (onlyDepth == -1 || onlyDepth == int(depth))) {
        const double d = *found - width();
        if (std::abs(d) > kZero) {
            m_text->backupWrapWidth();
            m_text->m_wrapWidth = d + (m_text->m_isWidthAdjusted ? m_text->m_wrapWidth : m_text->m_editSize.width());
            m_text->m_isWidthAdjusted = true;
            m_text->calcEditSize(true);
            calcLayout();
        }
    }
    QVector<LMTSShape*> children;
    tsSubLevelShapes(children, false, true, false);
    for (LMTSShape* child : children)
        child->setLayerWidthImpl(depth + 1, widths, -1, guard + 1);
}

void LMTSShape::resetLayerWidth()
{
    resetLayerWidthImpl(0);
}

void LMTSShape::resetLayerWidthImpl(int guard)
{
    if (guard > kMaxBranchDepth)
        return;
    if (m_text) {
        m_text->restoreWrapWidth();
        m_text->calcEditSize(true);
        calcLayout();
    }
    QVector<LMTSShape*> children;
    tsSubLevelShapes(children, false, true, false);
    for (LMTSShape* child : children)
        child->resetLayerWidthImpl(guard + 1);
}

void LMTSShape::subAlignWidth(LMTSShape* topic)
{
    if (!m_page || !m_page->m_isAlignWidth)
        return;
    LMTSShape* target = topic ? topic : this;
    int level = 0;
    LMTSShape* top = target;
    for (LMTSShape* up = target->superTSShape(); up && level <= kMaxBranchDepth; up = up->superTSShape()) {
        ++level;
        top = up;
    }
    if (level == 0 || top->type() == kTypeFloating)
        return;
    auto found = m_page->layerWidths.constFind(unsigned(level));
    if (found == m_page->layerWidths.constEnd() || std::abs(*found) <= kZero)
        return;
    if (target->m_text)
        target->m_text->backupWrapWidth();
    const double entry = *found;
    target->applyShapeWidthDelta((entry < 0 ? target->width() : entry) - target->width());
}

void LMTSShape::layoutForShapeChanged()
{
    calcLayout();
    LMShape::layoutForShapeChanged();
}

void LMTSShape::setLineHeight(double value)
{
    if (!m_text)
        return;
    m_text->m_lineHeight = value;
    m_text->calcEditSize(true);
    layoutForShapeChanged();
}

double LMTSShape::lineHeight() const
{
    return m_text ? m_text->m_lineHeight : 0.0;
}

void LMTSShape::setLetterSpacing(double value)
{
    if (!m_text)
        return;
    m_text->m_letterSpacing = value;
    m_text->calcEditSize(true);
    layoutForShapeChanged();
}

double LMTSShape::letterSpacing() const
{
    return m_text ? m_text->m_letterSpacing : 0.0;
}

void LMTSShape::setNumbering(unsigned int style, int level, unsigned int position)
{
    m_numberStyle = int(style);
    m_numberLevel = level;
    m_numberPosition = position;
}

namespace {
bool familyIn(const QString& family, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString wide = QString::fromUtf8(name);
        if (family == wide || family == QString::fromLocal8Bit(wide.toLocal8Bit()))
            return true;
    }
    return false;
}
} // namespace

double LMTSShape::numberingOffsetByFont(const QString& family, double size) const
{
    const bool main = m_type == kTypeMainTopic;
    static const QRegularExpression latin(QStringLiteral("^[A-Za-z0-9]+$"));
    double factor;
    if (familyIn(family, { "微软雅黑", "Microsoft YaHei", "方正姚体", "方正舒体", "华文彩云", "华文琥珀" }))
        factor = main ? -0.9 + 1.2 : -0.8 + 1.1;
    else if (familyIn(family, { "幼圆", "等线", "等线 Light", "华文新魏", "华文行楷", "方正兰亭超细黑简体" }))
        factor = main ? -0.9 + 0.75 : -0.8 + 0.68;
    else if (latin.match(family).hasMatch() || family == QLatin1String("Times New Roman"))
        factor = main ? 0.2 : 0.1;
    else if (family == QLatin1String("Segoe UI"))
        factor = main ? 0.5 : 0.25;
    else
        factor = main ? -0.9 : -0.8;
    double offset = size * factor;
    if (UnitUtil::isMac())
        offset -= 1;
    return offset;
}

double LMTSShape::textYOffsetByFont(const QString& family) const
{
    if (LMVersion::s_langPackingID == 4) {
        if (familyIn(family, { "微软雅黑", "方正姚体", "方正舒体" }))
            return -0.65;
        if (familyIn(family, { "幼圆", "华文彩云", "华文琥珀" }))
            return -0.4;
        if (familyIn(family, { "华文新魏", "华文行楷", "方正兰亭超细黑简体" }))
            return 0.4;
        if (familyIn(family, { "等线", "等线 Light" }))
            return -0.2;
        if (familyIn(family, { "华文细黑" }))
            return 1.6;
    }
    if (family == QLatin1String("Arial"))
        return 0.2;
    if (family == QLatin1String("Times New Roman"))
        return 0.4;
    if (family == QLatin1String("Segoe UI"))
        return -0.4;
    if (family.contains(QLatin1String("Microsoft YaHei")))
        return -0.4;
    static const QRegularExpression latinStart(QStringLiteral("^[A-Za-z0-9]+"));
    if (latinStart.match(family).hasMatch())
        return -0.3;
    return 0.8;
}
