#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

class QDataStream;
class QPainter;
class QTransform;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;
class LMItem;

// The shadow of a shape: mode 0 none, 1 outer, 2 inner, 3 perspective. A
// shadow with mode 0 is absent: neither written nor drawn.
class LMOBJECTMODULE_EXPORT LMShadow
{
public:
    LMShadow();
    LMShadow(const LMShadow& other) = default;
    LMShadow& operator=(const LMShadow& other) = default;

    void assign(const LMShadow& other) { *this = other; }
    void assignEffect(const LMShadow& other);
    bool operator==(const LMShadow& other) const;
    bool operator!=(const LMShadow& other) const { return !(*this == other); }

    void setPreShadow(int preset);
    int shadowIndex() const;

    bool parse(const QDomElement& element);
    bool parse(QXmlStreamReader& reader);
    void saveTo(QDomElement& parent) const;
    void saveTo(XmlStreamWriter& writer) const;
    void read(QDataStream& stream);
    void write(QDataStream& stream) const;

    void toUndoVals(QVector<int>& ints, QVector<double>& reals) const;
    // Reads what toUndoVals wrote; false (and nothing changed) when the
    // lists hold less than that.
    bool fromUndoVals(QVector<int>& ints, QVector<double>& reals, int& intIndex, int& realIndex);

    // The area (page coordinates) that the item's shadow covers.
    QRectF getOutline(LMItem* item) const;
    // Paints the item's shadow: with flag 0x80 the pass before the fill
    // (outer and perspective shadows of the fill), with 0x100 the pass after
    // it (inner shadow), without either the shadow cast by the outline.
    void draw(LMItem* item, QPainter& painter, unsigned int flags) const;
    // The shadow transform on an outline: pivot at its centre (at the centre
    // of its bottom edge for a perspective shadow), offset and scale.
    QTransform shadowTransform(const QRectF& outline) const;

    int m_mode = 0;
    short m_scale = 100;
    short m_angle = 0;
    double m_blur = 4.0;
    LMColor m_color;
    QPointF m_offset;
};
