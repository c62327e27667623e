#pragma once

#include "lmgeometry_global.h"

#include <QMatrix>
#include <QPointF>
#include <QVector>

class LMPath;
class LMPathSeg;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// One outline of a shape: path segments in drawing order with three flags.
// The list owns its segments; every segment in it is non-null and names the
// list as its owner. Saved as the "Geometry" element ("Closed", then
// "NoFill" and "NoLine" when set, then one element per segment).
//
// Undo value: to the int vector the three flags (1 or 0), then per segment
// its kind code and the base of each coordinate; to the double vector the
// value and the rate of each coordinate. The segment count is the caller's
// to keep.
class LMGEOMETRY_EXPORT LMPathSegList
{
public:
    LMPathSegList();
    LMPathSegList(const LMPathSegList& other);
    // Content is replaced by clear() and assign(); a plain assignment would
    // share the segments.
    LMPathSegList& operator=(const LMPathSegList&) = delete;
    virtual ~LMPathSegList();

    // Appends copies of the other list's segments and takes its flags.
    void assign(const LMPathSegList& other);
    LMPathSegList* clone() const;
    // Empty, closed, with line and fill.
    void clear();
    void removeAll(bool deleteSegs);

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void curveTo(QPointF ctrl1, QPointF ctrl2, QPointF end);
    // Take ownership; a null segment is ignored.
    void addTail(LMPathSeg* seg);
    void insertAt(int index, LMPathSeg* seg);
    void removeAt(int index, bool deleteSeg);
    // Indexes refer to the list as it was before the call; removal stops
    // at the first index out of range.
    void removeAt(QVector<int> indexes, bool deleteSegs);

    LMPathSeg* getNextSeg(LMPathSeg* seg) const;
    LMPathSeg* getPrevSeg(LMPathSeg* seg) const;
    bool getClosed() const { return m_closed; }
    bool getNoLine() const { return m_noLine; }
    bool getNoFill() const { return m_noFill; }
    int count() const { return m_pathSegs.size(); }
    // The turning direction of the outline's first subpath as toPath draws
    // it: true for clockwise on screen (y down).
    bool isClockwise() const;

    // Appends the segments to `path` and closes it when the list is closed.
    void toPath(LMPath& path) const;
    // Appends segments rebuilt from the path's elements.
    void fromPath(LMPath& path);

    void updateValue(double width, double height);
    void updateRate(double width, double height);
    void applyTransform(QMatrix matrix);
    void translate(double dx, double dy);

    void saveTo(QDomElement& parent) const;
    void saveTo(XmlStreamWriter& writer) const;
    bool parse(const QDomElement& element, unsigned int version);
    // False, with nothing read and the reader unmoved, when the element has
    // no attributes; otherwise the reader ends on the "Geometry" end tag.
    bool parse(QXmlStreamReader& reader, unsigned int version);

    void toUndoValue(QVector<int>& ints, QVector<double>& doubles) const;
    // Appends `segCount` segments read from the given positions and leaves
    // the positions behind them. A record that falls short of the vectors
    // ends the reading with the segments read so far, moves both positions
    // to the vectors' ends (so that readers after this one stop as well)
    // and returns false.
    bool fromUndoValue(
        QVector<int>& ints, QVector<double>& doubles, int& intPos, int& doublePos, int segCount);

    bool m_closed;
    bool m_noLine;
    bool m_noFill;
    QVector<LMPathSeg*> m_pathSegs;
};
