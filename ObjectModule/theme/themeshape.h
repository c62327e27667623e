#pragma once

#include "lmobjectmodule_global.h"

#include <QString>
#include <QVector>

class QDomElement;

// A shape scheme: the catalogue shape style of topics per level and layout
// family, the branch styles and thicknesses per level, and the styles of
// relationships, boundaries, summaries, callouts, floating and summary
// topics.
class LMOBJECTMODULE_EXPORT ThemeShape
{
public:
    // What a scheme decides for one item.
    struct ShapeStyle
    {
        int connStyle = 0;
        int shapeStyle = 0;
        unsigned int pathText = 0;
        float thickness = 0;
    };

    bool parse(const QDomElement& element);
    // Fills the fields of `style` that apply to an item of `type` in
    // `layout` at theme level `level`; the others keep the caller's values.
    bool applyShapeTheme(ShapeStyle& style, unsigned int type, unsigned int layout, unsigned int level) const;

    unsigned int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    int m_connStyle[3] = { 0, 0, 0 };
    int m_topicStyle[4] = { 0, 0, 0, 0 };
    float m_connThickness[3] = { 0, 0, 0 };
    int m_fishStyle[4] = { 401, 401, 401, 401 };
    int m_timeStyle[4] = { 6, 6, 6, 6 };
    int m_orgStyle[4] = { 2, 2, 2, 2 };
    int m_hSpace[4] = { 0, 0, 0, 0 };
    int m_vSpace[4] = { 0, 0, 0, 0 };
    int m_relationStyle = 0;
    int m_boundaryStyle = 0;
    int m_summaryStyle = 0;
    int m_calloutStyle = 0;
    int m_floatingStyle = 0;
    int m_floatingFishStyle = 0;
    int m_floatingTimeStyle = 0;
    int m_summaryTopicStyle = 0;
    unsigned int m_pathText = 0;
};

class LMOBJECTMODULE_EXPORT ThemeShapes
{
public:
    ThemeShapes() = default;
    ThemeShapes(const ThemeShapes&) = delete;
    ThemeShapes& operator=(const ThemeShapes&) = delete;
    ~ThemeShapes();

    void append(ThemeShape* scheme);
    ThemeShape* shpThemeAt(int index) const;
    ThemeShape* shpThemeByID(unsigned int id) const;

private:
    QVector<ThemeShape*> m_list;
};
