#pragma once

#include "lmobjectmodule_global.h"

#include <QVector>

class QDomElement;
class LMPath;
class LMPathSegList;

// The outline of one catalogue shape style: text margins, a reference
// size, the fishbone tail and miter, and the sub-paths in relative values
// that an item resolves against its own size.
class LMOBJECTMODULE_EXPORT ThemeGeometry
{
public:
    ThemeGeometry() = default;
    ThemeGeometry(const ThemeGeometry& other);
    ThemeGeometry& operator=(const ThemeGeometry& other);
    ~ThemeGeometry();

    // Empties the sub-path list; with `deleteLists` the lists are deleted,
    // without it they belong to whoever adopted them.
    void clear(bool deleteLists);
    void assign(const ThemeGeometry& other);
    void updateValue(double width, double height);
    // Appends the filled sub-paths; true when every sub-path has its
    // no-fill flag equal to its no-line flag (the fill path is the outline).
    bool getFillPath(LMPath& path) const;
    void getLinePath(LMPath& path) const;
    void parse(const QDomElement& element);

    bool isEmpty() const { return m_segLists.isEmpty(); }

    int m_id = 0;
    int m_mode = 0;
    double m_left = 1.0;
    double m_right = 1.0;
    double m_top = 1.0;
    double m_bottom = 1.0;
    double m_width = 200.0;
    double m_height = 100.0;
    double m_tailWidth = 0.0;
    double m_tailHeight = 0.0;
    double m_miter = 0.0;
    QVector<LMPathSegList*> m_segLists;
};
