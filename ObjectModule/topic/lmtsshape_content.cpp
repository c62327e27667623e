#include "lmtsshape.h"

#include "actionmanager.h"
#include "lmlineformat.h"
#include "lmmark.h"
#include "lmtext.h"
#include "lmversion.h"
#include "lmview.h"

#include <QFontMetricsF>
#include <QTextCursor>
#include "lmtextdocument.h"
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {
struct Gaps
{
    double afterMarks;
    double textToPicture;
    double marksToPicture;
};

Gaps gapsOf(unsigned int type)
{
    if (type == kTypeMainIdea)
        return { 5, 4, 4 };
    if (type == kTypeSubTopic)
        return { 2, 2, 3 };
    return { 3, 5, 3 };
}
} // namespace

double LMTSShape::numberingLabelWidth() const
{
    if (m_numberingText.isEmpty() || !m_text)
        return 0;
    LMTextDocument document;
    document.setHtml(m_text->html());
    QFont font = QTextCursor(&document).charFormat().font();
    // Measured in whole pixels as the label is drawn.
    font.setPixelSize(std::max(1, int(std::round(font.pointSizeF() > 0 ? font.pointSizeF() : 12))));
    return QFontMetricsF(font).horizontalAdvance(m_numberingText);
}

void LMTSShape::calcLayout()
{
    if (m_layout == 30 || !getView())
        return;

    const Gaps gaps = gapsOf(m_type);
    const double nw = numberingLabelWidth() > 0 ? numberingLabelWidth() + 3 : 0;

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
    const bool bg = m_imagePos == 4 && !pictures.isEmpty();
    double mw = 0;
    double mh = 0;
    for (LMItem* mark : marks) {
        mw += mark->width();
        mh = std::max(mh, mark->height());
    }
    const double gm = marks.isEmpty() ? 0 : 2.0 * (marks.size() - 1);

    // The text box.
    bool shown = false;
    if (m_text) {
        const double tw = m_text->m_editSize.width();
        const double th = m_text->m_editSize.height();
        if (tw > 0 && th > 4) {
            m_text->m_boxWidth.m_value = tw < 4 ? 16 : tw;
            m_text->m_boxHeight.m_value = th - 4 - (LMVersion::isShortLang() ? 4 : 2);
        }
        shown = !m_text->isEmpty() || m_text->isEditing(false);
        if (!shown) {
            m_text->m_boxWidth.m_value = 0;
            shown = nw > 1;
        }
    }
    const double xw = m_text ? m_text->m_boxWidth.m_value : 0;
    const double xh = m_text ? m_text->m_boxHeight.m_value : 0;

    double ma = gm;
    if (!marks.isEmpty() && shown && (pictures.isEmpty() || m_imagePos == 3))
        ma += gaps.afterMarks;
    const double bw = 0; // no floating buttons are measured yet
    const double rw = mw + nw + xw + (!bg && bw > 1 ? bw : 0);
    double cw = rw;
    double ch = std::max(xh, mh);

    double pw = 0;
    double ph = 0;
    double v = 0;
    const bool beside = m_imagePos == 1 || m_imagePos == 3;
    if (!pictures.isEmpty() && !bg) {
        for (int i = 0; i < pictures.size(); ++i) {
            LMItem* picture = pictures.at(i);
            pw += picture->width() + (i > 0 ? 4 : 0);
            ph = std::max(ph, picture->height());
            if (beside) {
                cw += picture->width();
                if (i > 0)
                    ma += 4;
            } else if (!shown) {
                cw += bw;
            }
        }
        if (!beside) {
            ch = (!shown && marks.isEmpty()) ? ph : ch + ph;
            v = (!shown && bw > 0) ? 7 : 0;
        } else {
            ch = std::max(ph, ch);
            if (!marks.isEmpty() && (m_imagePos == 1 || !shown))
                ma += gaps.marksToPicture;
            if (shown)
                ma += gaps.textToPicture;
        }
    }

    // Room for the outline's stroke.
    const bool underline = isUnderline();
    const LMLineFormat* line = getLineFormat();
    const double lw = (line ? double(line->weight) : 1.0) - 1;
    double lwd;
    double pad;
    double hx;
    if (underline) {
        lwd = lw > 0 ? lw / 2 : 0;
        pad = 1.5 + lwd / 2;
        hx = 0;
    } else {
        lwd = lw > 0 ? 2 * lw : 0;
        pad = m_shapeStyle == 6 ? lwd / 2 : lwd / 2 + 2;
        hx = pad + (m_type == kTypeSubTopic ? 1 : 0);
    }

    double w = std::max(pw, cw);
    double h = ch;
    if (!shown && (w < 12 || h < 19)) {
        const double e = marks.isEmpty() ? 1 : 2;
        if (w < 12) {
            lwd += e;
            w = 15;
        }
        if (h < 19)
            h = xh - 1 + e;
    }
    double W = ma + hx + w;
    double H = h + (std::abs(h - ph) > 1e-9 ? v : 0) + pad;
    double y0 = bg ? 0 : 1.1;

    LMItem* background = bg ? pictures.last() : nullptr;
    if (background) {
        const double pwid = background->width();
        const double phei = background->height();
        if (W > pwid || H > phei) {
            const double rx = pwid > 0 ? W / pwid : 1;
            const double ry = phei > 0 ? H / phei : 1;
            const double scale = std::max(rx, ry);
            ActionManager::addChangedItem(background, 0xffff);
            background->scaleToSize(pwid * scale, phei * scale, 0);
        } else {
            W = pwid;
            H = phei;
        }
    }

    double e = 0;
    if (m_text && m_text->m_isWidthAdjusted && m_text->m_wrapWidth > xw) {
        const double wrap = m_text->m_wrapWidth;
        e = m_text->isEmpty() ? (wrap - 17) / 2 : (wrap - xw) / 2;
        if ((!pictures.isEmpty() && !beside) || bg) {
            e = wrap > W ? (wrap - W) / 2 : 0;
            W = std::max(wrap, W);
        } else {
            W += 2 * e;
        }
    }

    const QSizeF oldSize(width(), height());
    const QPointF oldPin = pin();
    QMarginsF margins(0, 0, 0, 0);
    const unsigned int handle = m_type == kTypeMainIdea ? 0 : 14;
    if (bg) {
        scaleToSize(W, H, m_type == kTypeMainIdea ? 0 : 13);
        scaleToSize(width() + bw, height(), 13);
    } else {
        if (m_layout == 32) {
            const double side = std::max(width(), 30.0);
            margins = QMarginsF((side - W) / 2, (side - H) / 2, (side - W) / 2, (side - H) / 2);
            W = H = side;
        } else {
            reCalcShapeSize(W, H, margins);
        }
        scaleToSize(W, H, handle);
        switch (m_layout) {
        case 31:
        case 32:
        case 39:
        case 40:
        case 43:
        case 44:
            setLocPin(oldPin);
            break;
        default:
            break;
        }
        if (m_type == kTypeFloating)
            m_floatPos = pin();
        if (e > 0.001 && m_text) {
            LMTextDocument document;
            document.setHtml(m_text->html());
            const Qt::Alignment align = QTextCursor(&document).blockFormat().alignment();
            if (align & (Qt::AlignHCenter | Qt::AlignJustify)) {
                margins.setLeft(margins.left() + e);
                margins.setRight(margins.right() + e);
            } else if (align & Qt::AlignRight) {
                margins.setLeft(margins.left() + 2 * e);
            } else {
                margins.setRight(margins.right() + 2 * e);
            }
        }
    }
    updateOutline(false);
    Q_UNUSED(oldSize);

    // Place the marks, pictures and text in the topic's own space.
    const double ml = margins.left();
    const double mt = margins.top();
    const double mr = margins.right();
    const double mb = margins.bottom();
    W = width();
    H = height();
    const double q = lwd / 4;
    y0 += q;
    const double k = shown ? 2 : 1;
    const double rwFull = gm + rw;
    const double c = (pw - rwFull) / 2;

    double x = ml;
    if (!marks.isEmpty()) {
        if (bg)
            x += (W - rwFull) / 2;
        else if (!pictures.isEmpty() && !beside && pw > rwFull)
            x += c;
        x += q + (underline ? 0 : k);
    }
    for (int i = 0; i < marks.size(); ++i) {
        LMItem* mark = marks.at(i);
        const double mk = mark->height();
        double top;
        if (bg) {
            top = (H - mk) / 2;
        } else if (!pictures.isEmpty() && beside) {
            top = underline ? (H - mk) / 2 : mt + (std::max({ mh, ph, xh }) - mk) / 2;
        } else if (!pictures.isEmpty() && m_imagePos == 0) {
            top = mt + ph + v + (mk < xh ? (xh - mk) / 2 + (m_type == kTypeSubTopic ? 0 : 1) : 0);
        } else if (!pictures.isEmpty()) {
            top = mt + (mk < xh ? (xh - mk) / 2 + (m_type == kTypeSubTopic ? 0 : 1) : 0);
        } else {
            top = (underline && std::abs(mt - mb) < 1e-9) ? (H - mk) / 2 : mt + (std::max(mh, xh) - mk) / 2;
        }
        const double cy = top + mk / 2 + (underline ? -(lwd / 2 + 0.5) : y0);
        mark->setLocPin(QPointF(x + mark->width() / 2, cy));
        mark->updateTransform();
        x += mark->width() + (i + 1 < marks.size() ? 2 : 0);
    }
    const double tx = (!marks.isEmpty() && shown) ? x + gaps.afterMarks : x;

    double afterPictures = x;
    if (!pictures.isEmpty()) {
        if (bg) {
            background->setLocPin(QPointF(background->width() / 2, background->height() / 2));
            background->updateTransform();
        } else {
            double px;
            if (m_imagePos == 3)
                px = shown ? tx + nw + xw + gaps.textToPicture : (marks.isEmpty() ? x : x + gaps.marksToPicture);
            else if (m_imagePos == 1)
                px = marks.isEmpty() ? x : x + gaps.marksToPicture;
            else
                px = ml + (rwFull > pw ? (rwFull - pw) / 2 : 0);
            if (marks.isEmpty())
                px += q + (underline ? 0 : 2);
            for (int i = 0; i < pictures.size(); ++i) {
                LMItem* picture = pictures.at(i);
                const double pk = picture->height();
                double top;
                if (m_imagePos == 0)
                    top = mt + (ph - pk) / 2;
                else if (m_imagePos == 2)
                    top = H - mb - pk - (ph - pk) / 2 - (marks.isEmpty() ? pad : 0);
                else
                    top = underline ? (H - pk) / 2 : mt + (std::max(ph, xh) - pk) / 2;
                if (underline)
                    top -= beside ? lwd / 2 : lwd;
                else
                    top += (m_imagePos == 2 && !marks.isEmpty()) ? -y0 : y0;
                picture->setLocPin(QPointF(px + picture->width() / 2, top + pk / 2));
                picture->updateTransform();
                px += picture->width() + (i + 1 < pictures.size() ? 4 : gaps.textToPicture);
            }
            afterPictures = px;
        }
    }

    if (!m_text)
        return;
    double textX;
    if (bg)
        textX = marks.isEmpty() ? (W - nw - xw) / 2 : tx;
    else if (pictures.isEmpty() || m_imagePos == 3)
        textX = marks.isEmpty() ? ml : tx;
    else if (m_imagePos == 1)
        textX = afterPictures;
    else
        textX = marks.isEmpty() ? ml + (pw > rwFull ? c : 0) : tx;
    double top;
    if (pictures.isEmpty() || m_imagePos == 2 || bg) {
        if (underline)
            top = std::abs(mt - mb) < 1e-9 ? (H - xh) / 2 : mt + 0.5;
        else
            top = mt + (mh > xh ? (mh - xh) / 2 : 0);
    } else if (m_imagePos == 0) {
        top = mt + ph + 7 + (mh > xh ? (mh - xh) / 2 : 0);
    } else {
        const double tallest = std::max(ph, mh);
        top = tallest > xh ? mt + (tallest - xh) / 2 : mt;
    }
    double cy = underline ? top + xh / 2 - lwd / 2 : top + xh / 2 + y0 - (shown ? 0 : 1);
    if (bg) {
        cy = H / 2;
    } else {
        if (marks.isEmpty())
            textX += q + (underline ? 0 : 1.3);
        if (!shown)
            textX -= 3.3;
    }
    if (!shown && (m_shapeStyle == 28 || m_shapeStyle == 29 || m_shapeStyle == 30)) {
        textX = (W - ml - mr - 6) / 2;
        cy = (H - mt - mb - 6) / 2;
    }
    LMTextDocument probe;
    probe.setHtml(m_text->html());
    const QString family = QTextCursor(&probe).charFormat().font().family();
    cy += family == QLatin1String("Microsoft YaHei") ? 0.4 : 1.4;
    m_text->m_boxCenterX.m_value = textX + nw + xw / 2;
    m_text->m_boxCenterY.m_value = cy;
}
