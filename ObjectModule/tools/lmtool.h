#pragma once

#include "lmobjectmodule_global.h"

#include <QString>
#include <QVector>

class LMFloat;
class LMItem;
class LMObject;
class LMText;
class LMView;

// The canvas tools. The localised texts shared by the model and the program
// live here: the program fills them once at start-up (0 "Page", 1 "Main
// Idea", 2 "Main Topic", 3 "Subtopic", 4 "Floating Topic", 5 "Summary",
// 6 "Topic", 7 "Label", 8 "Callout", then further texts).
class LMOBJECTMODULE_EXPORT LMTool
{
public:
    enum eToolType : int { ToolSelect = 0 };

    explicit LMTool(LMView* view = nullptr);
    LMTool(const LMTool&) = delete;
    LMTool& operator=(const LMTool&) = delete;
    virtual ~LMTool();

    LMView* view() const { return m_view; }
    eToolType toolType() const { return m_toolType; }
    void setToolType(eToolType type) { m_toolType = type; }

    // The object a select-tool operation (move, resize) works on; the shape
    // drawing plain-fills it while the operation runs.
    LMObject* operatedObject() const { return m_operatedObject; }
    void setOperatedObject(LMObject* object) { m_operatedObject = object; }

    LMItem* selectedItem() const { return m_selectedItem; }
    void setSelectedItem(LMItem* item) { m_selectedItem = item; }

    static QVector<QString> s_localString;

    // ---- Text editing.
    LMText* activeText() const { return m_activeText; }
    void setActiveText(LMText* text) { m_activeText = text; }
    // Makes `item` the tool's single selection (and the view's).
    virtual void selectObject(LMItem* item, bool);
    // Clears the tool's active item.
    void clearActiveShape() { m_selectedItem = nullptr; }

protected:
    LMView* m_view = nullptr;
    LMFloat* m_float = nullptr;
    LMItem* m_selectedItem = nullptr;
    eToolType m_toolType = ToolSelect;
    LMObject* m_operatedObject = nullptr;
    LMText* m_activeText = nullptr;
};

// The tool that selects, moves and resizes items.
class LMOBJECTMODULE_EXPORT LMSelectTool : public LMTool
{
public:
    explicit LMSelectTool(LMView* view = nullptr);

    // Whether the item's text holds the user's own content: for topics,
    // callouts and relationship lines, a text other than the item's type
    // name; for a text box, any text.
    static bool isInitialString(LMItem* item);
};
