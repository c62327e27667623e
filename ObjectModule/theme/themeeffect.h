#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"
#include "lmshapeformat.h"

#include <QString>
#include <QVector>

class LMTextFormat;
class ThemeRainbow;

// An effect scheme: one shape format per kind of item and level (topics of
// the map, circle, bubble and sector layouts by level; floating topics,
// callouts, summaries, boundaries, connectors, relationships, text boxes),
// the text colours per kind, the page background and the rainbow colouring.
class LMOBJECTMODULE_EXPORT ThemeEffect
{
public:
    static constexpr int kShapeSlots = 28;
    static constexpr int kTextSlots = 10;

    ThemeEffect();
    ThemeEffect(const ThemeEffect& other);
    ThemeEffect& operator=(const ThemeEffect& other);
    ~ThemeEffect();

    // The slot of an item's shape format and of its text colour.
    static int shapeSlot(unsigned int typeCode, unsigned int layout, unsigned int level);
    static int textSlot(unsigned int typeCode, unsigned int level);

    // Writes the scheme's format for the item into `format`, leaving what
    // the user set alone unless `force`; in colour-only mode only colours.
    bool applyShapeFmt(LMShapeFormat& format, unsigned int typeCode, unsigned int layout, unsigned int level,
        bool force) const;
    bool applyTextColor(LMTextFormat& format, unsigned int typeCode, unsigned int level, bool force) const;

    ThemeRainbow* rainbow() const { return m_rainbow; }

    unsigned int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    LMShapeFormat m_shapeFmts[kShapeSlots];
    LMColor m_textColors[kTextSlots];
    LMColor m_textBackColors[kTextSlots];
    int m_bkgMode = 0;
    LMColor m_bkgColor = LMColor(QColor(Qt::white));
    int m_bkgFitMode = 0;

    // While set, applying transfers colours only.
    static bool s_onlyColor;

private:
    ThemeRainbow* m_rainbow;
};

// A list of effect schemes. It deletes only custom schemes (IDs above
// 10000); preset schemes live for the whole run.
class LMOBJECTMODULE_EXPORT ThemeEffects
{
public:
    ThemeEffects() = default;
    ThemeEffects(const ThemeEffects&) = delete;
    ThemeEffects& operator=(const ThemeEffects&) = delete;

    void append(ThemeEffect* scheme);
    void remove(int id);
    void clear();
    int count() const { return m_list.size(); }
    ThemeEffect* effThemeAt(int index) const;
    ThemeEffect* effThemeByID(unsigned int id) const;
    int effectIndex(unsigned int id) const;

    static unsigned int s_effThemeMaxID;

private:
    QVector<ThemeEffect*> m_list;
};
