#pragma once

#include "lmshape.h"
#include "lmslideidsheet.h"

#include <QPointF>
#include <QString>
#include <QVector>

class LMCallout;
class LMBoundary;
class ThemeGeometry;

// The topic: central, main, sub, floating and summary topics are all this
// class, told apart by their type code. The callout derives from it.
class LMOBJECTMODULE_EXPORT LMTSShape : public LMShape
{
public:
    LMTSShape();
    explicit LMTSShape(unsigned int type);
    ~LMTSShape() override;

    LMTSShape* objToTSShape() override { return this; }
    const LMTSShape* objToTSShape() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    bool isDragged() override { return m_dragged; }
    void setDragged(bool dragged) override { m_dragged = dragged; }
    bool isDriller() const override { return m_driller; }
    bool isExistMainIdea() override;

    void init();
    // Prepares a newly created topic: the size of its kind and its pin.
    void initShape(QRectF rect, bool withText);

    // The rectangle the topic occupies for operations: its box for a
    // fishbone head, its stored outline (with marks) for other topics, else
    // the outline of its geometries.
    QRectF getOperateOutline(bool withMarks) override;
    bool isImageBackMode() override { return m_imagePos == 4; }
    bool isFishHead() override { return m_layout == 23 || m_layout == 24; }
    // A fishbone topic on an odd level is drawn vertically.
    bool isFishVertical();
    // Where the topic's picture sits: 0 above the text, 1 left, 2 below,
    // 3 right, 4 behind.
    void setImagePos(unsigned int position, bool) { m_imagePos = position; }
    // True when the topic is a table-tree cell of positive size, whose
    // rectangle then goes into `rect`; otherwise `rect` gets the topic's
    // operate outline.
    bool isTreeTable(QRectF& rect);
    // Adapts a theme geometry to a fishbone head topic.
    void calcFishHead(ThemeGeometry& geometry, double offset);

    bool isMatrixTitle() const { return m_isMatrixTitle; }
    bool isMatrixHead() const { return m_isMatrixHead; }
    void setSectorTextMode(unsigned int mode, bool) { m_sectorTextMode = mode; }
    // Width of one row of the S-shaped time line; values outside 100 to
    // 10000 are ignored.
    void setSTimeLineWidth(int width);
    int sTimeLineWidth() const { return m_sTimeLineWidth; }

    void tsSubLevelShapes(QVector<LMTSShape*>& out, bool recursive, bool skipHidden, bool skipMoving);
    void calloutsAll(QVector<LMCallout*>& out, bool, bool);
    void allBoundaries(QVector<LMBoundary*>& out);
    void addCallout(LMCallout* callout);

    static const QString s_card_color;

    unsigned int m_layout = 8;
    unsigned int m_layoutMemory = 0;
    int m_layoutDirection = 1;
    QPointF m_floatPos = QPointF(700, 300);
    bool m_dragged = false;
    bool m_toggler = false;
    bool m_driller = false;
    bool m_hideContent = false;
    unsigned int m_sectorTextMode = 0;
    int m_sTimeLineWidth = 1000;
    bool m_isMatrixTitle = false;
    bool m_isMatrixHead = false;
    bool m_isMatrixContent = false;
    int m_numberStyle = 0;
    int m_numberLevel = 1;
    LMSlideIDSheet m_slideIds;
    QVector<unsigned int> m_calloutIds;
    unsigned int m_boundaryId = 0;
    QString m_cardColor;
    unsigned int m_communityMark = 0;
    unsigned int m_imagePos = 0;
    // Where the layout puts the topic back to, and where a dragged topic is
    // saved.
    QPointF m_idealPos;

    // Whether the topic's text shows numbered lines.
    bool isTextHasBulletPoint() const { return m_textHasBulletPoint; }
    void setTextHasBulletPoint(bool on) { m_textHasBulletPoint = on; }
    bool m_textHasBulletPoint = false;

private:
    void tsSubLevelShapesImpl(QVector<LMTSShape*>& out, QSet<const LMTSShape*>& present, bool recursive,
        bool skipHidden, bool skipMoving, int depth);
};
