#pragma once

#include "lmgeometry_global.h"

#include <QPointF>
#include <QTransform>
#include <QVector>

class QDomElement;
class QString;
class QXmlStreamReader;
class XmlStreamWriter;

// A coordinate that follows the size of its box: an absolute number, a
// fraction of the box's width or height, an offset from its right or bottom
// edge, or a fraction of its shorter side. m_value holds the number itself
// for base 0 and the result of the last resolution otherwise.
//
// XML: an element with "V" (the value) and, for a base other than 0, "B"
// (the base) and "P" (the rate); numbers with at most 6 significant digits.
class LMGEOMETRY_EXPORT LMReal
{
public:
    enum Base : qint16 {
        BaseAbsolute = 0,
        BaseWidth = 1,
        BaseHeight = 2,
        BaseWidthMinus = 3,
        BaseHeightMinus = 4,
        BaseMinSide = 5,
        BaseWidthMinusMinSide = 6,
        BaseHeightMinusMinSide = 7,
    };

    LMReal() = default;
    explicit LMReal(double value, qint16 base = BaseAbsolute, double rate = 0)
        : m_base(base)
        , m_rate(rate)
        , m_value(value)
    {
    }

    // Resolves the value against a box; the transform takes no part.
    void updateValue(double width, double height, QTransform transform = QTransform());
    // Turns a resolved width- or height-proportional value back into its
    // rate; a side of 0.001 or less leaves the rate alone.
    void updateRate(double width, double height);

    void saveTo(QDomElement& parent, const QString& name) const;
    void saveTo(XmlStreamWriter& writer, const QString& name) const;
    // Present, non-empty attributes only; the reader is not moved and also
    // converts empty attributes (to 0).
    void parse(const QDomElement& element);
    void parse(QXmlStreamReader& reader);

    // The base to `ints`, the value and the rate to `doubles`.
    void toUndoValue(QVector<int>& ints, QVector<double>& doubles) const;
    // Reads one coordinate; false, and nothing read, when the vectors do not
    // hold it at the given positions.
    bool fromUndoValue(const QVector<int>& ints, const QVector<double>& doubles, int& intPos, int& doublePos);

    bool operator==(const LMReal& other) const
    {
        return m_base == other.m_base && m_rate == other.m_rate && m_value == other.m_value;
    }
    bool operator!=(const LMReal& other) const { return !(*this == other); }

    qint16 m_base = BaseAbsolute;
    double m_rate = 0;
    double m_value = 0;
};

// A point of two size-following coordinates.
class LMGEOMETRY_EXPORT LMPoint
{
public:
    LMPoint() = default;
    LMPoint(const LMReal& x, const LMReal& y)
        : m_x(x)
        , m_y(y)
    {
    }

    QPointF toPointF() const { return QPointF(m_x.m_value, m_y.m_value); }
    void setValues(const QPointF& point)
    {
        m_x.m_value = point.x();
        m_y.m_value = point.y();
    }

    void updateValue(double width, double height);
    void updateRate(double width, double height);

    void toUndoValue(QVector<int>& ints, QVector<double>& doubles) const;
    // x, then y; false, and nothing read, when the vectors fall short.
    bool fromUndoValue(const QVector<int>& ints, const QVector<double>& doubles, int& intPos, int& doublePos);

    bool operator==(const LMPoint& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const LMPoint& other) const { return !(*this == other); }

    LMReal m_x;
    LMReal m_y;
};
