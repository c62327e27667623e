#pragma once

#include "lmobjectmodule_global.h"

#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "themeshape.h"

#include <QRectF>

class QGraphicsTextItem;
class QPainter;
class QTextEdit;
class NewTextEdit;
class LMFloat;
class LMItem;
class LMObject;
class LMOpeObject;
class LMPage;
class LMTool;
class LMText;
class LMTSShape;
class ThemeGeometry;

// The model side of a canvas. The canvas widget derives from it and answers
// its host hooks; the model reaches the window only through it.
class LMOBJECTMODULE_EXPORT LMView
{
public:
    // Events raised through viewEventsProc; the host refreshes its panels.
    enum eViewEventType : int {
        EventMapChanged = 0,
        EventItemsAdded = 2,
        EventItemsDeleted = 3,
        EventStructureChanged = 4,
        EventUndoRestored = 7,
        EventBranchFormatChanged = 26,
        EventPictureMoved = 28,
        EventUndoChanged = 35,
        EventTextEditStart = 33,
        EventTextEditEnd = 34,
    };
    // The value of an event argument that carries nothing.
    static constexpr int kNoValue = 2100000000;

    LMView();
    LMView(const LMView&) = delete;
    LMView& operator=(const LMView&) = delete;
    virtual ~LMView();

    // Host hooks.
    virtual bool viewEventsProc(eViewEventType event, int a, int b, bool flag);
    virtual void viewInvalidate() { }
    // Whether the document's watermark is drawn above the map.
    virtual bool isWaterMarkTopping() const { return false; }
    // Draws the document's watermark; the host knows where it comes from.
    virtual void drawWaterMark(QPainter&, LMPage*, unsigned int, int) { }

    LMPage* activePage() const { return m_activePage; }
    void setActivePage(LMPage* page) { m_activePage = page; }

    // Remembers the item whose format the user changed last, per kind, so
    // that a new item of that kind can follow its look.
    void setLastChangedItem(LMItem* item);

    // Format previews: put the previewed format or appearance over what an
    // object is about to be drawn with; true when something was changed.
    bool setPrevShapeFmt(LMOpeObject* object, LMShapeFormat& format);
    bool setPrevShapeAppear(LMItem* item, ThemeGeometry& geometry, ThemeShape::ShapeStyle& style);
    void setPreview(int type, int value)
    {
        m_prevType = type;
        m_prevValue = value;
    }
    int previewType() const { return m_prevType; }

    bool m_needUpdateClient = false;
    LMFloat* m_float;
    LMPage* m_activePage = nullptr;
    LMTool* m_activeTool;
    LMShapeFormat m_prevShapeFmt;
    LMTextFormat m_prevTextFmt;
    int m_prevType = 0;
    int m_prevValue = 0;

    // The page the last copy to the clipboard was taken from; null when
    // nothing was copied in this run.
    static LMPage* s_copiedPage;

    // ---- Texts on the canvas ------------------------------------------------
    // Maps a scene point to the widget's device pixels (host hook).
    virtual QPoint mapFromScenePt(QPointF) { return QPoint(0, 0); }
    // A page point in scene coordinates: scaled by the page scale and moved
    // to the page origin; unchanged without an active page.
    QPointF pageToScene(const QPointF& point) const;
    // The text-format preview over `format`; true when it applies.
    bool setPrevTextFmt(LMItem* item, LMTextFormat& format);
    // The host's in-place editor item as the base library's editor, or null.
    NewTextEdit* inPlaceEditor() const;

    // The host's in-place text editor item and widget, set by the host.
    QGraphicsTextItem* m_textItem = nullptr;
    QTextEdit* m_textEdit = nullptr;

    // ---- In-place text editing. The host creates both editors with the
    // view and keeps them; the view does not own them.
    // Called with true when a text edit starts and false when it ends.
    virtual void disableOrEnableSomeShortcuts(bool) { }
    LMText* activeText() const { return m_activeText; }
    // The view's and the active tool's text being worked on.
    void setActiveText(LMText* text);
    // The topic the view treats as active: the current selection when it is
    // a topic, else the owner of the active text when that is a topic.
    LMTSShape* activeTSShape() const;
    // Ends the edit of the active text when it is being edited.
    void endEditing();

    LMText* m_activeText = nullptr;
    LMObject* m_curSelObj = nullptr;
    // Set whenever an edit starts loading the editor.
    static bool s_textOpeDataRecord;
};
