#pragma once

#include "lmgeometry_global.h"
#include "lmpoint.h"

#include <QMatrix>
#include <QPointF>

class LMPath;
class LMPathSegCurveTo;
class LMPathSegEllipse;
class LMPathSegList;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// One piece of a shape's outline: a move-to, line-to, cubic curve-to or
// ellipse whose coordinates follow the size of the shape's box. Segments
// live on the heap; the list that holds one owns it.
class LMGEOMETRY_EXPORT LMPathSeg
{
public:
    // The same numbers identify the kinds in undo vectors and page files.
    enum SegType : qint32 {
        SegMoveTo = 2,
        SegLineTo = 3,
        SegCurveTo = 4,
        SegEllipse = 5,
    };

    virtual ~LMPathSeg();

    // The end point of the segment before this one (in a closed list the
    // one before the first is the last); (0, 0) without one.
    virtual QPointF startPt() const;
    virtual void setStartPt(QPointF point);
    // The kind's element with its coordinate children in written order.
    virtual void saveTo(QDomElement& parent) const;
    virtual void saveTo(XmlStreamWriter& writer) const;
    // `version` is the document format version; no kind examines it.
    virtual bool parse(const QDomElement& element, unsigned int version) = 0;
    // From the segment's start element to its end element, where the
    // reader is left.
    virtual bool parse(QXmlStreamReader& reader, unsigned int version);
    // A copy without owner list; the caller owns it.
    virtual LMPathSeg* clone() const = 0;
    virtual void addToPath(LMPath& path) const = 0;
    virtual void updateValue(double width, double height);
    virtual void updateRate(double width, double height);
    virtual void applyTransform(QMatrix matrix);
    virtual void translate(double dx, double dy);
    virtual LMPathSegCurveTo* toCurveTo();
    virtual LMPathSegEllipse* toEllipse();

    bool isLastSeg() const;
    SegType type() const { return m_type; }

    const SegType m_type;
    // The list that holds the segment, set by the list; not owned.
    LMPathSegList* m_list;
    // End point of a move-to, line-to or curve-to; centre of an ellipse.
    LMPoint m_endPt;

protected:
    LMPathSeg(SegType type, LMPathSegList* list);
    LMPathSeg(const LMPathSeg&) = delete;
    LMPathSeg& operator=(const LMPathSeg&) = delete;

    // One coordinate child of a segment's element.
    struct Child
    {
        const char* name;
        LMReal* coordinate;
    };
    // The most coordinate children a kind has (a curve's end and two
    // control points).
    static constexpr int kMaxChildren = 6;
    // The kind's element name and its coordinate children in written order;
    // returns how many were filled in.
    virtual const char* elementName() const = 0;
    virtual int children(Child* out) const = 0;
    // Writes the segment's element with its coordinate children in order.
    static void saveElement(QDomElement& parent, const char* name, const Child* children, int count);
    static void saveElement(XmlStreamWriter& writer, const char* name, const Child* children, int count);
    // Reads the children named in `children` (compared case-sensitively),
    // skipping everything else, up to the segment's own end element.
    static void parseChildren(
        QXmlStreamReader& reader, const char* ownName, const Child* children, int count);
    // Reads every child element identified through the element name table
    // ("X" to "D"); a repeated child overrides the earlier one.
    static void parseChildrenByName(const QDomElement& element, const Child* children, int count);
    // One coordinate element; without "B" it is absolute, as written.
    static void parseCoordinate(LMReal& coordinate, const QDomElement& element);
    // The end point from the first "X" and "Y" children of a move-to or
    // line-to element; false for a null element.
    bool parseEndPoint(const QDomElement& element);
};
