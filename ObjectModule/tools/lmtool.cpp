#include "lmtool.h"

#include "lmview.h"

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
