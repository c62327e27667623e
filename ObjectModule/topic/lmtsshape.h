#pragma once

#include "lmshape.h"
#include "lmslideidsheet.h"

#include <QPointF>
#include <QString>
#include <QVector>

class LMCallout;
class LMBoundary;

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

    bool isMatrixTitle() const { return m_isMatrixTitle; }
    bool isMatrixHead() const { return m_isMatrixHead; }
    void setSectorTextMode(unsigned int mode, bool) { m_sectorTextMode = mode; }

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
    // Where the layout puts the topic back to, and where a dragged topic is
    // saved.
    QPointF m_idealPos;

private:
    void tsSubLevelShapesImpl(QVector<LMTSShape*>& out, QSet<const LMTSShape*>& present, bool recursive,
        bool skipHidden, bool skipMoving, int depth);
};
