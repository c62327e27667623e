#include "lmtable.h"

#include "tableuihandler.h"

#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <numeric>

LMTable::LMTable(LMImage* holder)
    : m_holder(holder)
{
}

LMTable::~LMTable()
{
    delete m_uiHandler;
}

TableUIHandler* LMTable::uiHandler()
{
    if (!m_uiHandler)
        m_uiHandler = new TableUIHandler(this);
    return m_uiHandler;
}

void LMTable::scaleTo(double width, double height)
{
    auto scale = [](QVector<double>& sizes, double total) {
        double old = std::accumulate(sizes.cbegin(), sizes.cend(), 0.0);
        if (sizes.isEmpty() || old <= 0)
            return;
        const double factor = std::max(total, double(sizes.size())) / old;
        for (double& size : sizes)
            size = std::max(1.0, size * factor);
    };
    scale(m_columnWidths, width);
    scale(m_rowHeights, height);
}

void LMTable::assign(const LMTable& other)
{
    if (&other == this)
        return;
    m_columnWidths = other.m_columnWidths;
    m_rowHeights = other.m_rowHeights;
    m_cells = other.m_cells;
}

void LMTable::resize(int rows, int columns, double columnWidth, double rowHeight)
{
    rows = std::max(0, rows);
    columns = std::max(0, columns);
    m_columnWidths = QVector<double>(columns, columnWidth);
    m_rowHeights = QVector<double>(rows, rowHeight);
    m_cells = QVector<QString>(rows * columns);
}

double LMTable::width() const
{
    return std::accumulate(m_columnWidths.cbegin(), m_columnWidths.cend(), 0.0);
}

double LMTable::height() const
{
    return std::accumulate(m_rowHeights.cbegin(), m_rowHeights.cend(), 0.0);
}

QString LMTable::cellText(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QString();
    return m_cells.at(row * columnCount() + column);
}

void LMTable::setCellText(int row, int column, const QString& text)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    m_cells[row * columnCount() + column] = text;
}

QVector<QVariant> LMTable::find(const QString& text) const
{
    QVector<QVariant> found;
    if (text.isEmpty())
        return found;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (cellText(row, column).contains(text, Qt::CaseInsensitive))
                found.append(QPoint(column, row));
        }
    }
    return found;
}

QPixmap LMTable::toPixmap() const
{
    const int w = int(std::ceil(width()));
    const int h = int(std::ceil(height()));
    if (w <= 0 || h <= 0)
        return QPixmap();
    QPixmap pixmap(w + 1, h + 1);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    double y = 0;
    for (int row = 0; row < rowCount(); ++row) {
        double x = 0;
        for (int column = 0; column < columnCount(); ++column) {
            const QRectF cell(x, y, m_columnWidths.at(column), m_rowHeights.at(row));
            painter.drawRect(cell);
            painter.drawText(
                cell.adjusted(3, 1, -3, -1), Qt::AlignVCenter | Qt::AlignLeft, cellText(row, column));
            x += m_columnWidths.at(column);
        }
        y += m_rowHeights.at(row);
    }
    return pixmap;
}
