#include "lmtool.h"

#include "lmview.h"

#include "lmitem.h"
#include "lmtext.h"

QVector<QString> LMTool::s_localString;

LMTool::LMTool(LMView* view)
    : m_view(view)
    , m_float(view ? view->m_float : nullptr)
{
}

LMTool::~LMTool() = default;

LMSelectTool::LMSelectTool(LMView* view)
    : LMTool(view)
{
}

void LMTool::selectObject(LMItem* item, bool)
{
    m_selectedItem = item;
    if (m_view)
        m_view->m_curSelObj = item;
}

bool LMSelectTool::isInitialString(LMItem* item)
{
    if (!item || !item->text())
        return false;
    LMText* text = item->text();
    if (item->objToTextBox())
        return !text->plainText().isEmpty();
    if (item->objToTSShape() || item->objToRelatConnector())
        return text->plainText() != item->typeNameU();
    return false;
}
