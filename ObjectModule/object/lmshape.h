#pragma once

#include "hand_drawn.h"
#include "lmitem.h"
#include "lmobjectobserver.h"
#include "lmpath.h"

#include <QList>
#include <QMutex>
#include <QPainterPath>
#include <QPixmap>
#include <QVector>

#include <mutex>

class LMPathSegList;
class LMSlidePage;
class ThemeGeometry;
struct LMSlideData;

// The base of every shape-like item: topics, connectors, boundaries, text
// boxes and hand-drawn strokes. Holds the topic tree as IDs, never as
// pointers: the parent, the branch connector to the parent and the ordered
// children, which every operation looks up through the page on each use. A
// damaged file can make these links loop; every climb and every descent over
// them is bounded, so a loop ends the walk instead of hanging it.
class LMOBJECTMODULE_EXPORT LMShape : public LMItem
{
public:
    LMShape();
    explicit LMShape(unsigned int type);
    ~LMShape() override;

    using LMItem::parseChildNode;
    using LMItem::saveTo;

    LMShape* objToShape() override { return this; }
    const LMShape* objToShape() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    // Drawing.
    void draw(QPainter& painter, unsigned int flags) override;
    void drawSimplified(QPainter& painter) override;

    // Geometry, outlines and hit testing.
    void getPath(LMPath& path, bool toPage) override;
    void getPathWithoutRotation(LMPath& path, bool toPage) override;
    void updateOutline(bool recursive) override;
    QRectF getOperateOutline(bool unused) override;
    void updateValue(double w, double h, bool own) override;
    void updateRate(double w, double h) override;
    bool isPtOnObj(QPointF point) override;
    bool isInSelectPath(const QPainterPath& selection) override;

    // Queries.
    bool isHidden(bool withSlide) const override;
    bool isSlideHidden() const override;
    bool isSummaryTopic() const override;
    bool isCanResetStyle() override;

    void saveTo(QDomElement& element, unsigned int flags) override;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) override;
    void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number) override;
    void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number) override;
    void getUndoVals(UndoItemData* data) override;
    void setUndoVals(
        UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex) override;
    unsigned int themeLayout() override;
    void allBranchShapes(QVector<LMShape*>& out, bool withParentConnectorForFish, bool keepMarks) override;
    void allBranchShapesForDelete(QVector<LMItem*>& out) override;
    void move(double dx, double dy, bool flag) override;

    virtual bool previewShapeTheme(
        ThemeGeometry& geometry, ThemeShape::ShapeStyle& style, unsigned int themeShapeID);
    virtual bool previewShapeStyle(unsigned int style, ThemeGeometry& geometry);
    virtual void setShapeStyle(unsigned int style) { m_shapeStyle = style; }
    virtual bool isDragged() { return false; }
    virtual void setDragged(bool) { }
    virtual bool isDriller() const { return false; }
    virtual void setLineHeight(double) { }
    virtual void setLetterSpacing(double) { }
    virtual int indexInSuper(LMShape* parent);
    virtual int levelIndexTheme();
    virtual void allBranchShapesIn(bool skipParentConnector, bool innerRelationsOnly);
    virtual void calcLayout() { }
    // Appends every geometry not marked NoFill; true when the filled path is
    // also the outline (every geometry has NoLine equal to NoFill).
    virtual bool getFillPath(LMPath& path);

    // Geometries.
    LMPathSegList* geometryAt(int index) const;
    void getLinePath(LMPath& path) const;
    void updateGeometry(bool toRates);
    void changeGeometry(QVector<LMPathSegList*> geometries);
    void fromLMPath(const LMPath& path);
    bool geomSameClockwise() const;
    static QRectF getPathOutline(LMPath& path, QPointF center);

    unsigned int shapeStyleForUI();
    void backSlideData(LMSlideData& data, LMSlidePage* slide);
    void setSlideData(const LMSlideData& data, unsigned int rootID);

    // The hand-drawn fill: the hatch path on the calling thread, the key of
    // its cached picture, the batch request and the preview.
    void getHandDrawnPathRealTime();
    unsigned int getHandDrawnHash(LMShapeFormat& format);
    void getHandDrawnPath();
    void getPreHandDrawnPath(int type, int gap, int width, int angle);
    void updateHandDrawnPic();

    // The batch's side of the shape: a copy of all a pool task needs, taken
    // on the GUI thread, and the task's work on that copy.
    bool prepareHandDrawnJob(HandDrawnJob& job);
    static void runHandDrawnJob(HandDrawnJob& job);

    void init();
    void clearGeoms();
    const QList<LMPathSegList*>& geometries() const { return m_geometries; }
    void appendGeometry(LMPathSegList* geometry);

    // Tree: parent side.
    LMShape* superShape() const;
    LMTSShape* superTSShape() const;
    LMTSConnector* toSuperConnector() const;
    LMBoundary* superBoundary() const;
    unsigned int superSubNum(bool leftOnly) const;

    // Tree: children.
    unsigned int subShapeNum(bool collapsedAsNone) const;
    void subShapes(QVector<LMShape*>& out, bool recursive, bool withConnectors, bool reverse) const;
    LMTSConnector* firstSubConnector() const;
    LMTSShape* firstSubTSShape(bool skipHidden) const;
    LMTSShape* lastSubTSShape(bool skipHidden) const;

    // Tree: siblings, given the ID of one of this shape's children.
    unsigned int prevSubID(unsigned int childID, bool keepMoving) const;
    unsigned int nextSubID(unsigned int childID, bool keepMoving) const;
    LMShape* prevSubShape(unsigned int childID, bool skipHidden) const;
    LMShape* nextSubShape(unsigned int childID, bool skipHidden) const;
    LMTSShape* prevSubTSShape(unsigned int childID, bool skipHidden) const;
    LMTSShape* nextSubTSShape(unsigned int childID, bool skipHidden) const;

    // Tree: the top of the branch.
    LMShape* topLevelShape(bool stopAtHidden);
    LMTSShape* topLevelTSShape(bool stopAtHidden);
    LMTSShape* topLevelTSShape2(bool stopAtHidden);

    // Tree: editing the child list.
    void addSubShape(LMShape* child, int refID, bool after);
    void removeSubShapeID(unsigned int id);
    void removeSubShape(LMShape* child);
    void switchShapeId(unsigned int first, unsigned int second);
    void replaceParseIDs(bool recursive);

    // Relationship lines that start (To) or end (From) at this shape.
    void addRelationTo(unsigned int id);
    void addRelationFrom(unsigned int id);
    void removeRelatTo(unsigned int id);
    void removeRelatFrom(unsigned int id);
    bool isExsitRelation(unsigned int shapeID) const;
    bool isExsitRelation(LMShape* other) const;
    bool isExsitRelationFrom(unsigned int shapeID) const;
    bool isExsitRelationFrom(LMShape* other) const;
    LMRelatConnector* relationForShape(LMShape* other, bool incoming) const;
    void relationShapes(QVector<LMShape*>& out, bool withLines) const;
    void allMyRelations(QVector<LMShape*>& out) const;
    void updateRelationshipPos(bool flag);
    void postBuildUpdateRelationship();
    void postMoveEvent(QPointF point, QPointF delta) override;
    // The shapes the select-same-level command selects: with a negative
    // type the topics of this topic's depth in the same kind of tree, else
    // every item of that type code; the shape itself when none is found.
    void allSameLevelShapes(QVector<LMItem*>& out, int type);

    // Levels and branch flags.
    int levelIndex(bool throughAttached);
    int levelIndexSector(bool slide);
    int levelIndexRainbow(unsigned int mode);
    void sideSubShapes(QVector<LMShape*>& out, bool oneSide, bool horizontal) const;
    void addLvOpeFlag(unsigned int flag, bool upward, bool withoutConnectors);
    void removeLvOpeFlag(unsigned int flag, bool upward);

    // Hand-drawn caches; guarded by the shape's own lock.
    QRectF handDrawnBounds() const;
    void setHandDrawnPath(const QPainterPath& path);
    QPainterPath handDrawnPath() const;
    QPainterPath preHandDrawnPath() const;

    // The deepest branch the recursive walks follow; deeper ones (only a
    // damaged file makes them) are cut there.
    static constexpr int kMaxTreeDepth = 4096;

    unsigned int m_togglerID = 0;
    unsigned int m_drillerID = 0;
    unsigned int m_superID = 0;
    unsigned int m_toSuperID = 0;
    QVector<unsigned int> m_subShapeIDs;
    QVector<unsigned int> m_relationToIDs;
    QVector<unsigned int> m_relationFromIDs;
    unsigned int m_shapeStyle = 1;
    unsigned int m_styleMask = 0;
    QList<LMPathSegList*> m_geometries;
    QPainterPath m_handDrawnPath;
    QPainterPath m_preHandDrawnPath;
    unsigned int m_handDrawnHash = 0;
    QPixmap m_hdPixmap;

    // Serialises the hand-drawn path cache between the drawing and the
    // background worker that computes hand-drawn paths.
    // (A standard mutex, whose locking ThreadSanitizer understands.)
    static std::mutex s_handDrawnCacheMutex;

protected:
    // Steps a climb over parent links may take before it counts as a loop.
    int climbLimit() const;
    LMShape* lookupShape(unsigned int id) const;

private:
    // The cache key of the hand-drawn path for a style: the style, the shape
    // style and type, the width and the proportions.
    unsigned int handDrawnPathKey(int type, int gap, int angle, int width);
    // Whether the shape takes a hand-drawn fill at all, and whether it is a
    // callout (computed at once, without the cache).
    bool handDrawnTarget(bool& isCallout);
    // The outline the fill covers.
    void handDrawnSource(LMPath& source);
    static bool cachedHandDrawnPath(unsigned int key, QPainterPath& path);
    static bool handDrawnOptions(int type, int angle, ResolvedOptions& options);
    QRectF handDrawnRect();
    bool inTreeTable(QRectF& cell);
    void subShapesImpl(QVector<LMShape*>& out, QSet<const LMShape*>& present, QSet<const LMShape*>& visited,
        bool recursive, bool withConnectors, bool reverse, int depth) const;
    void allBranchShapesInImpl(bool skipParentConnector, bool innerRelationsOnly, int depth);
    void addLvOpeFlagImpl(unsigned int flag, bool withoutConnectors, int depth);
    void removeLvOpeFlagImpl(unsigned int flag, int depth);
    void collectMarked(QVector<LMShape*>& out);
    bool inCopiedSet(unsigned int id, bool connector) const;
    void writeLevelData(QDomElement& element, unsigned int flags) const;
    void writeLevelData(XmlStreamWriter& writer, unsigned int flags) const;
    QVector<unsigned int> copyFormList(const QVector<unsigned int>& ids, unsigned int flags) const;

    mutable QMutex m_hdLock;
};
