#pragma once

#include "lmobjectmodule_global.h"

#include "themeshape.h"

#include <QString>
#include <QStringList>

class QDomElement;
class LMShapeFormat;
class LMTextFormat;
class ThemeColor;
class ThemeEffect;
class ThemeText;

// A page theme: the IDs of its colour, effect, font and shape schemes, the
// rainbow kind and the line effect. It carries no formats itself: it finds
// its schemes in the theme manager and lets them do the applying.
class LMOBJECTMODULE_EXPORT Theme
{
public:
    Theme() = default;
    // A copy starts with empty merge lists; assignment keeps the target's.
    Theme(const Theme& other);
    Theme& operator=(const Theme& other);

    bool isSame(const Theme& other) const;
    bool operator==(const Theme& other) const;
    bool parse(const QDomElement& element);

    ThemeColor* colorTheme() const;
    ThemeEffect* effectTheme() const;
    ThemeText* textTheme() const;
    ThemeShape* shpTheme() const;

    bool applyTextFmt(
        LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const;
    bool applyTextColor(
        LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const;
    bool applyShapeFmt(LMShapeFormat& format, unsigned int type, unsigned int layout, unsigned int level,
        int branch, bool force) const;
    bool shapeStyle(
        ThemeShape::ShapeStyle& style, unsigned int type, unsigned int layout, unsigned int level) const;

    QStringList m_mergedIDs;
    QStringList m_mergeSources;
    int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    unsigned int m_rainbow = 0;
    // The page's line effect: 1 draws outlines and lines hand-drawn.
    unsigned int m_effect = 0;
    int m_isCloudTheme = 0;
    int m_clrThemeID = 0;
    int m_effThemeID = 0;
    int m_textThemeID = 0;
    int m_shpThemeID = 0;

private:
    void copyValues(const Theme& other);
};

// The owning list of themes.
class LMOBJECTMODULE_EXPORT Themes
{
public:
    Themes() = default;
    Themes(const Themes&) = delete;
    Themes& operator=(const Themes&) = delete;
    ~Themes();

    void append(Theme* theme);
    Theme* themeAt(int index) const;
    Theme* themeByID(unsigned int id) const;

    static unsigned int s_themeMaxID;

private:
    QList<Theme*> m_themeList;
};
