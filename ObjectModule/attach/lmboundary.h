#pragma once

#include "lmshape.h"

#include <QRectF>
#include <QSet>
#include <QVector>

class LMTSShape;

// A boundary (type 33) drawn around branches, or a summary (type 34) drawn
// as a bracket beside them with its summary topic. Holds the IDs of the
// topics it encloses; the top topics (members whose parent is no member) are
// a cache derived from them.
class LMOBJECTMODULE_EXPORT LMBoundary : public LMShape
{
public:
    LMBoundary();
    explicit LMBoundary(unsigned int type);

    LMBoundary* objToBoundary() override { return this; }
    const LMBoundary* objToBoundary() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;
    bool canMove() const override { return false; }
    void allBranchShapesIn(bool skipParentConnector, bool innerRelationsOnly) override;

    void addShapeOnly(LMTSShape* topic);
    void addShape(LMTSShape* topic);
    void removeShape(LMTSShape* topic, bool clearOwn);
    bool containsShape(unsigned int id) const { return m_shapeIDs.contains(id); }

    void updateTopShapes();
    void orderTSTopShapes();
    const QVector<LMTSShape*>& topShapes();
    // The first top topic, with `visibleOnly` the first one not hidden.
    LMTSShape* refTSShape(bool visibleOnly);
    // The summary topic (or title) of the object.
    LMTSShape* subTSShapeAlone() const;
    bool isAllTopShapesHasFlag(unsigned int flags);

    // Membership as the topics ask for it.
    bool containShape(const LMTSShape* topic) const;
    bool containShapeID(unsigned int id) const { return m_shapeIDs.contains(id); }
    bool isInTopShapes(LMTSShape* topic);
    bool isLastTopShape(LMTSShape* topic);
    bool isOnlyTopShape(LMTSShape* topic);
    int topCount();
    LMTSShape* lastTopTSShape();
    // Enrols a topic with its branch (subtopics and callouts); the topic
    // takes this boundary as its own when it has none.
    void addShapeToBoundary(LMTSShape* topic, bool withBranch);
    // Lets a topic go with its branch; the topic forgets this boundary when
    // it was its own.
    void removeFromBoundary(LMTSShape* topic, bool withBranch);
    // The side a summary stands on: 0 left, 1 right, 2 above, 3 below, from
    // the layout of the parent of its top topics.
    int summaryDirection();

    QSet<unsigned int> m_shapeIDs;
    QVector<LMTSShape*> m_topShapes;
    QRectF m_firstEdgeRect;
    QRectF m_secondEdgeRect;
};
