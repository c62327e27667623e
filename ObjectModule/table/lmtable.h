#pragma once

#include "lmobjectmodule_global.h"

#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QVector>

class LMImage;
class TableUIHandler;

// The table a table picture holds: a grid of plain-text cells with its
// column widths and row heights in document units. The picture that holds
// the table renders it and answers for it on the map; the table's own
// editing and its stored form belong to the table code.
class LMOBJECTMODULE_EXPORT LMTable
{
public:
    explicit LMTable(LMImage* holder);
    ~LMTable();
    LMTable(const LMTable&) = delete;
    LMTable& operator=(const LMTable&) = delete;

    void setHolder(LMImage* holder) { m_holder = holder; }
    LMImage* holder() const { return m_holder; }

    // Copies the other table's grid and cells; the holder stays.
    void assign(const LMTable& other);

    // A grid of `rows` x `columns` empty cells of the given size each.
    void resize(int rows, int columns, double columnWidth = 80, double rowHeight = 24);
    int rowCount() const { return m_rowHeights.size(); }
    int columnCount() const { return m_columnWidths.size(); }
    double width() const;
    double height() const;
    // Scales the columns and rows to a new total size, each at least one
    // unit.
    void scaleTo(double width, double height);
    TableUIHandler* uiHandler();

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);

    // One entry per cell whose text holds `text` (case-insensitively): a
    // QPoint of the cell's column and row.
    QVector<QVariant> find(const QString& text) const;
    // The margin of the table's row and column bars around its outline.
    int getOutlineExt() const { return 10; }
    // The table drawn at one pixel per document unit: grid lines and texts.
    QPixmap toPixmap() const;

private:
    LMImage* m_holder = nullptr;
    TableUIHandler* m_uiHandler = nullptr;
    QVector<double> m_columnWidths;
    QVector<double> m_rowHeights;
    QVector<QString> m_cells;
};
