#pragma once

#include "lmobjectmodule_global.h"

class LMTable;

// The editing side of a table: the cell edit in progress and resizing by
// the picture's handles.
class LMOBJECTMODULE_EXPORT TableUIHandler
{
public:
    explicit TableUIHandler(LMTable* table);

    // Resizes the table for a drag of one of its picture's handles by
    // (dx, dy): columns and rows keep their proportions, no column or row
    // shrinking below one unit.
    void adjustSize(double dx, double dy, unsigned int handle);

    void beginEdit(int row, int column);
    // Ends the cell edit; `commit` keeps what was typed.
    void endEdit(bool commit);
    bool isEditing() const { return m_editing; }
    int editRow() const { return m_row; }
    int editColumn() const { return m_column; }

private:
    LMTable* m_table;
    bool m_editing = false;
    int m_row = -1;
    int m_column = -1;
};
