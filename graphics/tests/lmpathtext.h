#pragma once

#include "lmpath.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <initializer_list>

namespace graphics_test {

// A number rounded to `decimals` places, without trailing zeros or "-0".
inline QString num(double v, int decimals)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    QString text = QString::number(v, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// The element list in SVG-like notation ("M 0 0 L 10 0 C 1 2 3 4 5 6 Z"),
// so that expectations read like the outline they describe.
inline QString pathText(const LMPath& path, int decimals = 2)
{
    QStringList parts;
    const QVector<LMPath::LMElement>& e = path.m_elements;
    for (int i = 0; i < e.size(); ++i) {
        const QString xy = num(e[i].x, decimals) + QLatin1Char(' ') + num(e[i].y, decimals);
        switch (e[i].type) {
        case LMPath::MoveToElement:
            parts << QStringLiteral("M ") + xy;
            break;
        case LMPath::LineToElement:
            parts << QStringLiteral("L ") + xy;
            break;
        case LMPath::CurveToElement:
            parts << QStringLiteral("C ") + xy;
            break;
        case LMPath::CurveToDataElement:
            parts << xy;
            break;
        case LMPath::CloseSubpathElement:
            parts << QStringLiteral("Z");
            break;
        default:
            parts << QStringLiteral("?");
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// An element list taken as it is, rules broken or not: { type, x, y }.
struct RawElement
{
    int type;
    double x;
    double y;
};

inline LMPath elementList(std::initializer_list<RawElement> list)
{
    LMPath p;
    for (const RawElement& r : list) {
        LMPath::LMElement e;
        e.type = r.type;
        e.x = r.x;
        e.y = r.y;
        p.m_elements.append(e);
    }
    return p;
}

inline LMPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    LMPath p;
    bool first = true;
    for (const QPointF& q : points) {
        if (first)
            p.moveTo(q);
        else
            p.lineTo(q);
        first = false;
    }
    if (closed)
        p.closeSubpath();
    return p;
}

} // namespace graphics_test
