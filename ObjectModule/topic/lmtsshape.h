#pragma once

#include "dlinkednodeinfo.h"
#include "lmcolor.h"
#include "lmattachment.h"
#include "lmcommentsheet.h"
#include "lmhyperlink.h"
#include "lmnote.h"
#include "lmquotesheet.h"
#include "lmshape.h"
#include "lmslideidsheet.h"
#include "lmsupernote.h"
#include "lmtaskinfo.h"

#include <QMap>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

class LMCallout;
class LMBoundary;
class ThemeGeometry;

// The topic: central, main, sub, floating and summary topics are all this
// class, told apart by their type code. The callout derives from it.
class LMOBJECTMODULE_EXPORT LMTSShape : public LMShape
{
public:
    // The display data of the text marks (tags) shown below the text; the
    // index-aligned lists hold one entry per shown mark.
    struct LMTextMarkData
    {
        void clear();

        double m_maxWidth = 0;
        int m_rowCount = 0;
        QRectF m_taskDateRect;
        QStringList m_showTexts;
        QStringList m_fullTexts;
        QStringList m_colors;
        QVector<double> m_widths;
        QVector<bool> m_highlights;
        QVector<QRectF> m_rects;
        QVector<QPointF> m_positions;
        QVector<LMItem*> m_marks;
    };

    LMTSShape();
    explicit LMTSShape(unsigned int type);
    ~LMTSShape() override;

    using LMShape::parseChildNode;
    using LMShape::saveTo;

    LMTSShape* objToTSShape() override { return this; }
    const LMTSShape* objToTSShape() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    // Both XML forms of the topic's own part, after the shape base.
    void saveTo(QDomElement& element, unsigned int flags) override;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) override;
    void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number) override;
    void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number) override;

    // The topic's values in an undo record, after the base's.
    void getUndoVals(UndoItemData* data) override;
    void setUndoVals(
        UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex) override;

    bool isDragged() override { return m_dragged; }
    void setDragged(bool dragged) override { m_dragged = dragged; }
    bool isDriller() const override { return m_driller; }
    bool isExistMainIdea() override;

    void init();
    // Prepares a newly created topic: the size of its kind, its name as text
    // and its pin.
    void initShape(QRectF rect, bool withText);
    // Mode 1: 18 / 14; mode 2: 0.16 / 0.1; otherwise the built-in margins of
    // the topic's kind (a type code outside 27..31 leaves `margins` alone).
    void initXYMargin(QMarginsF& margins, unsigned int mode) const;
    // The margin group of a type code in the settings, -1 for other codes.
    static int marginOrWidthIndexByType(unsigned int type);
    // The margins in force: the topic's own where set, the settings' of its
    // kind elsewhere.
    QMarginsF effectiveMargins() const;
    static bool isMarginUnset(double value) { return !(value >= -5); }

    // Changes the kind in place, and the kinds below it; false when nothing
    // changed.
    bool changeTopicType(unsigned int type);
    // Rebuilds the outline from the catalogue outline of the shape style,
    // after reading and after leaving a layout that shapes topics itself.
    void updateShapeForParse() override;
    // Forgets every binding of the outline view.
    void OutlineItemsClear();

    // Branch-format overrides; each also sets its bit in the style mask.
    void setBranchThickness(double value);
    void setBranchArrow(unsigned int id, double size);
    void setBranchWeight(double value);
    void setBranchColor(const LMColor& color);
    void setBranchFill(const LMColor& color);
    void setBranchDash(unsigned int id);

    // Time-line and assistant settings; out-of-range values are ignored.
    void setSTimeLineMode(int mode);
    void setSTimeLineWidth(int width);
    void setSTimeLineRowCount(int count);
    int sTimeLineWidth() const { return m_sTimeLineWidth; }

    // Layout settings.
    void setLayout(unsigned int layout, bool remember);
    void setLayout2(unsigned int layout, unsigned int memory);
    unsigned int setLayoutMode(unsigned int layout) override;
    virtual void forceLayout(unsigned int layout);
    virtual void allowLayout(QVector<unsigned int>& out);
    bool isAllowLayout(unsigned int layout);
    void setExtLayout(const QVector<unsigned int>& layouts) { m_extLayouts = layouts; }
    bool isJudgeSuperLayout(unsigned int layout, bool& otherLayout, bool& treeLayout);
    void setLayotHSpace(unsigned int value);
    unsigned int getLayoutHSpace() const { return m_hLayoutSpace; }
    void setLayoutVSpace(unsigned int value);
    unsigned int getLayoutVSpace() const { return m_vLayoutSpace; }
    void setOrgAssistant(bool on) { m_orgAssistant = on; }
    bool isOrgAssistant() const { return m_orgAssistant; }
    void setOrgAssistantDirect(int side);
    int getOrgAssistantDirect() const { return m_orgAssistantDirect; }
    void updateHideContentFlags();
    bool isAbleToFreeLayout();
    bool isFreeLayoutBranch();
    bool isFloatingOrFloatingDriller();
    void changeFloatingLayoutFromPos();
    bool isCanTarget(unsigned int id) const;
    bool isInSubTopic(LMTSShape* topic);
    static bool isLeftLayout(unsigned int layout);
    static bool isTwoSidedLayout(unsigned int layout);

    // The rectangle the topic occupies for operations: its box for a
    // fishbone head, its stored outline (with marks) for other topics, else
    // the outline of its geometries.
    QRectF getOperateOutline(bool withMarks) override;
    bool isImageBackMode() override;
    // Find: with the table scope the topic's table pictures answer for it.
    bool findFromRichTexts(const QString& what, QVector<TextFindResult>& results, unsigned int flags) override;
    bool isFishHead() override { return m_layout == 23 || m_layout == 24; }
    // A fishbone topic on an odd level is drawn vertically.
    bool isFishVertical();
    // Where the topic's picture sits: 0 above the text, 1 left, 2 below,
    // 3 right, 4 behind.
    void setImagePos(unsigned int position, bool keepEmptyText);
    // True when the topic is a table-tree cell of positive size, whose
    // rectangle then goes into `rect`; otherwise `rect` gets the topic's
    // operate outline.
    bool isTreeTable(QRectF& rect);
    // Adapts a theme geometry to a fishbone head topic.
    void calcFishHead(ThemeGeometry& geometry, double offset);

    bool isMatrixTitle() const { return m_isMatrixTitle; }
    bool isMatrixHead() const { return m_isMatrixHead; }
    void setSectorTextMode(unsigned int mode, bool) { m_sectorTextMode = mode; }

    // Sub-topic collections: each appends to `out`, never twice.
    void tsSubLevelShapes(QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving);
    void tsLeftSubLevelShapes(QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving);
    void tsRightSubLevelShapes(QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving);
    void tsSubShapesWithCallout(QVector<LMTSShape*>& out, bool recursive, bool noSummary, bool skipHidden);
    void tsSubShapesWithCallout2(QVector<LMTSShape*>& out, bool recursive, int mode, bool skipHidden);
    void tsBranchFormatShapes(QVector<LMItem*>& out, unsigned int formatBit, bool recursive) override;
    void tsCurLevelShapes(QVector<LMItem*>& out, unsigned int formatBit, bool recursive);
    void tsSubConnectors(QVector<LMItem*>& out, bool recursive) override;
    LMTSShape* recurseOutermostSummarySub();
    LMTSShape* lastSubFromLowestLevel();
    int getLayerNum(LMTSShape* topic);
    LMTSShape* getTopShape();
    LMTSShape* topByDiffDirectionBranch();

    // Callouts, boundaries and summaries.
    void addCallout(LMCallout* callout);
    void addCallouts(const QVector<LMCallout*>& callouts);
    void removeCallout(LMCallout* callout);
    int indexInCallouts(LMCallout* callout) const;
    LMCallout* calloutAt(int index) const;
    int calloutsCount();
    void calloutsAll(QVector<LMCallout*>& out, bool nested, bool withSubTopics);
    void subCalloutsAll(QVector<LMCallout*>& out, bool skipOwn);
    LMBoundary* boundary() const;
    void allBoundaries(QVector<LMBoundary*>& out);
    void allBoundaryIDs(QVector<unsigned int>& out);
    void tsSubBoundaries(QVector<LMBoundary*>& out, bool withBranch, bool skipHidden);
    int boundarysCount();
    bool isTopOfSameBound(LMTSShape* other);
    void allSummaryTopics(QVector<LMTSShape*>& out, bool visibleOnly);
    void boundariesBetweenPreAndNext(LMTSShape* newParent, QVector<LMBoundary*>& out);
    void removeFromAllBoundaries();
    void updateBoundaryPath();
    bool isCanAddBoundary() override;
    bool aviableToAddBoundary() override;
    bool aviableToAddSummary() override;
    static void allBackupItems(QVector<LMItem*>& out, LMItem* item);

    // Repairs the child links of a page read from a file so that no topic is
    // reached twice from the top: a child ID that leads back up its own
    // branch, or that another parent already claimed, is dropped. True when
    // anything was dropped.
    static bool repairTreeCycles(LMPage* page);

    // The topic's task record; handing it out for change drops its cached
    // display texts.
    LMTaskInfo& taskInfo()
    {
        m_taskInfo.m_dateStr.clear();
        m_taskInfo.m_dateStr2.clear();
        m_taskInfo.m_dateStrWidth = 0;
        return m_taskInfo;
    }
    LMTaskInfo m_taskInfo;

    static const QString s_card_color;
    static bool s_isReplaceShape;

    // Layout, placement and state of the branch.
    unsigned int m_layout = 8;
    unsigned int m_layoutMemory = 0;
    int m_layoutDirection = 1;
    int m_flexoStyle = 0;
    unsigned int m_hLayoutSpace = 0;
    unsigned int m_vLayoutSpace = 0;
    QVector<unsigned int> m_extLayouts;
    bool m_orgAssistant = false;
    int m_orgAssistantDirect = 1;
    QPointF m_floatPos = QPointF(700, 300);
    unsigned int m_anchorTopic = 0;
    double m_branchHeight = 0;
    bool m_dragged = false;
    bool m_toggler = false;
    bool m_driller = false;
    bool m_hideContent = false;

    // Sector layout.
    double m_sectorMinRadius = 0;
    double m_sectorMaxRadius = 0;
    double m_sectorStartAngle = 0;
    double m_sectorAngle = 0;
    double m_sectorWeight = 0;
    double m_sectorLeft = 0;
    double m_sectorRight = 0;
    unsigned int m_sectorTextMode = 0;
    double m_numberRate = 0;

    // S-shaped time line and matrix.
    int m_sTimeLineMode = 0;
    int m_sTimeLineWidth = 1000;
    int m_sTimeLineRowCount = 2;
    bool m_matrixShowRow = true;
    bool m_matrixShowCol = true;
    bool m_isMatrixTitle = false;
    bool m_isMatrixHead = false;
    bool m_isMatrixContent = false;

    // Numbering.
    int m_numberStyle = 0;
    int m_numberLevel = 1;
    unsigned int m_numberPosition = 0;
    QString m_numberingText;
    int m_numberingAlign = 0;

    // Content of the topic box. A margin below -5 is not set.
    QMarginsF m_margins = QMarginsF(-6, -6, -6, -6);
    unsigned int m_imagePos = 0;
    QSizeF m_textMarkAreaSize = QSizeF(0, 0);
    LMTextMarkData m_textMarkData;

    // Branch-format overrides, in force while their style-mask bit is set.
    double m_branchThickness = 0;
    unsigned int m_branchArrow = 0;
    double m_branchArrowSize = 2.5;
    double m_branchLineWeight = 0;
    LMColor m_branchColor;
    LMColor m_branchFill;
    unsigned int m_branchDash = 0;

    // Attached records.
    LMCommentSheet m_comments;
    LMSlideIDSheet m_slideIds;
    LMSuperNote m_superNote;
    QString m_voiceNote;
    QVector<unsigned int> m_calloutIds;
    unsigned int m_boundaryId = 0;
    // Annotations: the note and the links of the topic.
    LMNote m_note;
    LMHyperlinkSheet m_hyperlinks;
    LMAttachmentSheet m_attachments;
    LMQuoteSheet m_quotes;
    // The topic's document, or null for a topic outside a page.
    LMDocument* topicDocument() const;
    // Two-way links shown on the topic; filled by the link service.
    QVector<btdp::DLinkedNodeInfo> m_biLinks;

    // Kanban card and publishing.
    QString m_cardColor;
    QString m_cardGradColor;
    unsigned int m_communityMark = 0;

    // Transient drawing and view state.
    int m_pickedStaticButton = -1;
    int m_pickedQuoteIndex = -1;
    QPointF m_biLinkButtonPos;
    QPointF m_voiceNoteButtonPos;
    QPointF m_superNoteButtonPos;
    // Where the layout puts the topic back to, and where a dragged topic is
    // saved.
    QPointF m_idealPos;

    // The items that stand for the topic in the outline view; the view owns
    // them.
    struct OutlineItems
    {
        void* single[12] = {};
        QVector<void*> lists[9];
        quint16 counter = 0;
        bool first = false;
        bool offsetApplied = false;
    };
    OutlineItems m_outlineItems;

    // ---- Outer size ------------------------------------------------------
    // Turns the content box (`width` x `height`) into the outer size and the
    // four inner margins, by the margin mode of the shape style's geometry.
    // Answers the geometry's reference ratio, (-1, -1) without geometry. May
    // write the margins in force into the topic's own margins.
    QSizeF reCalcShapeSize(double& width, double& height, QMarginsF& margins);
    void fixedMarginByGeometryMode(int mode, double& horizontal, double& vertical) const;
    void offsetMarginByGeometryMode(int mode, double& horizontal, double& vertical) const;
    bool isNoMarginSet() const;
    // Drawn as an underline rather than an outline.
    bool isUnderline();
    // Counts the topic's pictures among its child items.
    int pictureCount() const;

    // ---- Text width, line metrics, numbering ------------------------------
    void updateMaxTextWidth(double delta, QPointF offset, bool rightSide);
    void setShapeWidth(double width);
    void subAlignWidth(LMTSShape* topic);
    void layerMaxWidth(unsigned int depth, QMap<unsigned int, double>& widths);
    void setLayerWidth(unsigned int depth, QMap<unsigned int, double>& widths, int onlyDepth);
    void resetLayerWidth();
    // Measures the content (marks, pictures, numbering, text), sizes the
    // topic around it and places each element; nothing without a view or in
    // the sector layout.
    void calcLayout() override;
    // Width of the numbering label in the text's font, 0 without label.
    double numberingLabelWidth() const;
    // The topic's size measured without laying it out, as the sector layout
    // and previews use it; rescales the pictures of sector topics when asked.
    QSizeF oldSize(bool scalePictures);
    // Lays the topic out again after its content changed size.
    void layoutForShapeChanged() override;
    virtual void setLineHeight(double value);
    double lineHeight() const;
    virtual void setLetterSpacing(double value);
    double letterSpacing() const;
    void setNumbering(unsigned int style, int level, unsigned int position);
    double numberingOffsetByFont(const QString& family, double size) const;
    double textYOffsetByFont(const QString& family) const;

    // Whether the topic's text shows numbered lines.
    bool isTextHasBulletPoint() const { return m_textHasBulletPoint; }
    void setTextHasBulletPoint(bool on) { m_textHasBulletPoint = on; }
    bool m_textHasBulletPoint = false;

    // ---- Sector layout: how the topic's text turns with its sector.
    // The text mode when `any` is true or the topic has a parent topic.
    int getSectorTextMode(bool any);
    // Writes into `angle` the angle by which the topic's text is drawn turned
    // (its own rotation outside the sector layout) and returns the direction
    // of its sector, 0 outside it. `flag` goes to isLayoutTop; a point other
    // than (0, 0) places the text nearest to that point of the content.
    double angleFromDiffShape(double& angle, bool flag, QPointF point);

private:
    // Whether the topic carries content beside its text in the sector.
    bool hasSectorContent();
    void tsSubLevelShapesImpl(QVector<LMTSShape*>& out, QSet<const LMTSShape*>& present, bool recursive,
        bool skipHidden, bool skipMoving, int depth);
    void sideSubLevelShapes(
        QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving, bool left);
    void tsSubShapesWithCalloutImpl(
        QVector<LMTSShape*>& out, bool recursive, bool noSummary, bool skipHidden, int depth);
    void tsSubShapesWithCallout2Impl(
        QVector<LMTSShape*>& out, bool recursive, int mode, bool skipHidden, int depth);
    void tsBranchFormatShapesImpl(QVector<LMItem*>& out, unsigned int formatBit, bool recursive, int depth);
    void tsSubConnectorsImpl(QVector<LMItem*>& out, bool recursive, int depth);
    void calloutsAllImpl(QVector<LMCallout*>& out, bool nested, bool withSubTopics, int depth);
    void subCalloutsAllImpl(QVector<LMCallout*>& out, bool skipOwn, int depth);
    LMTSShape* recurseOutermostSummarySubImpl(int depth);
    void changeOwnType(unsigned int type);
    void applyThemeShapeForLayout(unsigned int layout);
    void applyOrgChartShape(unsigned int oldLayout, unsigned int layout);
    void applyBranchLineStyleForLayout(unsigned int layout);
    bool singleTopOf(bool summaries, bool boundaries);
    unsigned int applyOldVersionMargins();
    void applyShapeWidthDelta(double delta);
    void layerMaxWidthImpl(unsigned int depth, QMap<unsigned int, double>& widths, int guard);
    void setLayerWidthImpl(unsigned int depth, QMap<unsigned int, double>& widths, int onlyDepth, int guard);
    void resetLayerWidthImpl(int guard);
    void scaleSectorPictures(const QVector<LMItem*>& pictures, bool withMarks, double textHeight);
};
