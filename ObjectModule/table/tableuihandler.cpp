#include "tableuihandler.h"

#include "lmtable.h"

TableUIHandler::TableUIHandler(LMTable* table)
    : m_table(table)
{
}

void TableUIHandler::adjustSize(double dx, double dy, unsigned int)
{
    if (!m_table)
        return;
    m_table->scaleTo(m_table->width() + dx, m_table->height() + dy);
}

void TableUIHandler::beginEdit(int row, int column)
{
    if (!m_table || row < 0 || column < 0 || row >= m_table->rowCount() || column >= m_table->columnCount())
        return;
    m_editing = true;
    m_row = row;
    m_column = column;
}

void TableUIHandler::endEdit(bool)
{
    m_editing = false;
    m_row = -1;
    m_column = -1;
}
