#pragma once

#include "lmlrucache.h"
#include "lmopeobject.h"
#include "theme.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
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
class LMGifItem;
class LMImage;
class ThemeGeometry;
class QPainter;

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
    // After a page is read from XML its topic tree is checked for loops,
    // which only a damaged file holds, and cut where one closes.
    using LMObject::onPostBuild;
    void onPostBuild(const QDomElement& element, unsigned int flags) override;
    void onPostBuild(QXmlStreamReader& reader, unsigned int flags) override;
    void updateRect(const QRectF& rect) override;
    void updateMyRect(bool unused) override;
    // The bounding rectangle of the page's items; a 4 x 4 rectangle at the
    // page's pin when there are none.
    QRectF getOutline2(unsigned int flags) override;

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

    // Drawing (the page's drawing transforms, its picture and the page
    // drawn into an export).
    double updateDZMat(unsigned int flags);
    QPointF topLeft() const override;
    QPoint topLeft2() const;
    QColor backgndColor() const;
    void draw(QPainter& painter, unsigned int flags) override;
    void drawShapes(QPainter& painter, unsigned int flags, int margin);
    bool hasGraffiti() const;
    void drawGraffitiForGraphicExport(QPainter& painter, QSize size, unsigned int flags);
    void drawWatermarkNotTopping(QPainter& painter, unsigned int flags);
    void drawWatermarkTopping(QPainter& painter, unsigned int flags);
    QPixmap toSimplePixmap(const QSize& size, const QSizeF& pageSize, const QTransform& transform);
    // The page's objects in paint order, rebuilt when the child list changed
    // (or always with `force`).
    QList<LMObject*> reorderForPaint(bool force);
    // The objects of a topic's branch in paint order.
    void reorderForPaint(LMTSShape* topic, QList<LMObject*>& out);
    // The line style: 1 draws outlines and lines hand-drawn.
    unsigned int lineStyle() const { return m_theme.m_effect; }
    // Tolerances of hit tests in page units, by kind (0 snapping, 1 lines,
    // 2 smallest handle size, 3 drag threshold, 4 alignment guides).
    double pickDist(int kind) const;

    // Format previews shown by the view, applied while drawing.
    bool setPreShapeFmt(LMShapeFormat& format, LMItem* item);
    bool setPreShapeAppear(ThemeGeometry& geometry, LMItem* item, ThemeShape::ShapeStyle& style);
    bool setPreTextFmt(LMTextFormat& format, LMItem* item);

    LMTSShape* centerTopic(bool visibleOnly) const;

    // Animated pictures.
    void registerGifItem(LMGifItem* item);
    void unregisterGifItem(LMGifItem* item);
    bool isGifRegistered(LMGifItem* item) const { return m_gifItems.contains(item); }
    void onGifFrameUpdate();
    void updateGifFrames();
    void setGifAnimationEnabled(bool enabled) { m_gifAnimationEnabled = enabled; }

    bool isLayoutAny(LMItem*) const { return m_isLayoutAny; }
    // Re-fits the page's extent to its map; false when nothing moved.
    bool extendPage(bool recompute);
    // What an export of the page covers: the items' bounding rectangle,
    // with `withMargins` widened to at least about 400 x 272.
    QRectF exportArea(bool withMargins);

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
    // Widest topic width per level while widths are aligned by level.
    QMap<unsigned int, double> layerWidths;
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
    QRectF coveredRect;
    int m_invalidCount = 0;
    // Set when a dropped picture changed a topic's layout; the select tool
    // relays the page out when its drag ends.
    bool m_layoutChanged = false;
    Theme m_theme;
    qint64 m_flotingLastChanged = 0;
    qint64 m_boundaryLastChanged = 0;
    qint64 m_summaryLastChanged = 0;
    qint64 m_relaLastChanged = 0;
    qint64 m_calloutLastChanged = 0;
    qint64 m_summTopicLastChanged = 0;
    QSet<LMGifItem*> m_gifItems;
    // Picture caches of the drawing code: [0] the hand-drawn fills by their
    // hash, [1] the pictures the hand-drawn renderer makes in the background.
    LMPixmapCache topicPixmaps[2];
    // Topics laid out as table-tree cells and as matrices, by ID.
    QSet<unsigned int> m_treeTableShapeIDs;
    QSet<unsigned int> m_matrixShapeIDs;
    // Picture bookkeeping: the file names of the page's picture files (the
    // folder they live in is named by resImgFolder), the pictures holding a
    // display copy, those found big (their number tightens the budget of
    // new big pictures), the pictures that failed to draw in an export and
    // the pictures whose reload the canvas does between paints.
    QStringList m_imageNames;
    QSet<LMImage*> m_loadedImages;
    QSet<LMImage*> m_bigImages;
    int m_failedImageCount = 0;
    QVector<unsigned int> m_deferredReloadIDs;

    static QHash<unsigned int, unsigned int> s_mapIDs;
    static LMPage* s_clonePage;
    static bool s_dataError;
    static bool s_hasCycleError;
    // The export resolution factor while an object picture is drawn at a
    // resolution (text drawing divides font sizes by it); 1 otherwise.
    static double s_exportDpi;
    static double s_devDpi;

private:
    // The boundaries of the page by the IDs of the topics they hold, in
    // page order, built once per paint-order pass so that the pass stays
    // linear in the number of objects.
    using BoundaryIndex = QHash<unsigned int, QVector<LMBoundary*>>;
    BoundaryIndex boundaryIndex() const;
    void traverseTSShape(LMTSShape* topic, QList<LMObject*>& list, QSet<LMObject*>& visited, int depth,
        const BoundaryIndex& boundaries);
    void appendPainted(LMObject* object, QList<LMObject*>& list, QSet<LMObject*>& visited);
    LMObject* makeObject(unsigned int typeCode, int style, bool assignID);
    LMObject* insertionPointFor(LMItem* item) const;
};
