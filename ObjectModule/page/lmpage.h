#pragma once

#include "lmopeobject.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>

class LMDocument;
class LMView;
class LMCallout;
class LMBoundary;
class LMRelatConnector;
class LMTSConnector;
class LMTSShape;
class LMShape;
class LMItem;

// One map of a document: holds every item of the map as its children,
// layered by kind, gives each object an ID unique within the page, finds
// objects by ID and makes them by type code or element name.
class LMOBJECTMODULE_EXPORT LMPage : public LMOpeObject
{
public:
    explicit LMPage(LMDocument* document = nullptr);
    ~LMPage() override;

    LMPage* objToPage() override { return this; }
    const LMPage* objToPage() const override { return this; }

    void assign(const LMObject& source, unsigned int flags) override;
    LMObject* clone(int flags) override;
    void addChild(LMObject* child, LMObject* after, bool bindIDs) override;
    LMView* getView() const override;
    void updateRect(const QRectF& rect) override;
    void updateMyRect(bool unused) override;

    // IDs.
    unsigned int uniqueID(bool forPage);
    unsigned int pageUniqueID();
    void bindObjectToID(LMObject* object, unsigned int id);
    LMObject* getObjectByID(unsigned int id) const;
    LMItem* getItemByID(unsigned int id) const;
    LMShape* getShapeByID(unsigned int id) const;
    LMTSShape* getTSShapeByID(unsigned int id) const;
    LMCallout* getCalloutByID(unsigned int id) const;
    LMBoundary* getBoundaryByID(unsigned int id) const;
    LMTSConnector* getTSConnectorByID(unsigned int id) const;
    LMRelatConnector* getRelatConnectorByID(unsigned int id) const;
    QList<LMObject*> getAllObjects() const;
    int objectCount() const { return m_idObjectMap.size(); }
    unsigned int currentMaxID() const { return m_currentMaxID; }
    bool isInPage(LMObject* object) const;
    static bool isInObject(LMObject* object, LMObject* container);

    static void idChangeProc(unsigned int fileID, unsigned int newID, LMObject* object);
    static void clearIDMaps();

    // Factory and adding objects.
    LMObject* createObjectByType(const unsigned int& typeCode, int style, bool assignID);
    LMObject* createObject(const QString& elementName, bool assignID, int style);
    LMTSShape* addMainIdea();
    bool addShape(LMItem* item, bool unused = false);
    bool addShapes(QVector<LMItem*>& items);
    LMRelatConnector* createRelationshipTo(int style, LMShape* fromShape, bool add);

    void setDocument(LMDocument* document);
    LMDocument* document() const { return m_document; }
    QString name() const { return m_name; }
    QString nameToFile();

    bool isLayoutAny(LMItem*) const { return m_isLayoutAny; }
    // Re-fits the page's extent to its map; false when nothing moved.
    bool extendPage(bool recompute);

    bool m_needRelayout = false;
    QString resImgFolder;
    QSet<unsigned int> layoutsInUse;
    LMDocument* m_document = nullptr;
    QString m_name;
    unsigned int m_currentMaxID = kFirstObjectID;
    QHash<unsigned int, LMObject*> m_idObjectMap;
    QRectF m_dirtyRect;
    QRectF m_graffitiDirtyRect;
    double m_zoom = 1.0;
    double m_dzRate = 1.0;
    double m_drawingScaleX = 1.0;
    double m_drawingScaleY = 1.0;
    QPointF m_scrollPt = QPointF(0.5, 0.5);
    QPointF m_scrollPagePt;
    QVector<unsigned int> historySelectIDs;
    int historySelectIndex = -1;
    bool m_gifAnimationEnabled = false;
    bool m_pageVisible = false;
    int m_magicHandDrawnStyle = 0;
    int m_nHSpacing = 30;
    int m_nVSpacing = 30;
    unsigned int m_layout = 8;
    bool m_isLayoutAny = false;
    bool m_isAlignWidth = false;
    bool m_isOverlap = false;
    bool m_isFreeFloating = false;
    bool m_bRelatShowTop = false;
    bool m_isSectorAlign = true;
    double renderScale = 1.0;
    double drawScale = 1.0;
    QTransform deviceTransform;
    QTransform zoomTransform;
    QRectF cachedOutline;
    int m_curDisplayLevel = -1;
    QSizeF m_uniformImageSize = QSizeF(-1, -1);
    QVector<QPointF> drillPositions;
    QColor m_tabColor;
    bool highlightMode = false;
    QSet<unsigned int> highlightIDs;
    QSet<unsigned int> curDocLinkTopicIDs;
    QList<LMObject*> paintList;
    QList<LMObject*> lastChildList;
    // Topics laid out as table-tree cells and as matrices, by ID.
    QSet<unsigned int> m_treeTableShapeIDs;
    QSet<unsigned int> m_matrixShapeIDs;

    static QHash<unsigned int, unsigned int> s_mapIDs;
    static LMPage* s_clonePage;
    static bool s_dataError;
    static bool s_hasCycleError;

private:
    LMObject* makeObject(unsigned int typeCode, int style, bool assignID);
    LMObject* insertionPointFor(LMItem* item) const;
};
