#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"

#include <QColor>
#include <QString>
#include <QVector>

class QDomElement;
class LMPaint;
class LMShapeFormat;
class LMTextFormat;
class ThemeRainbow;

// A colour scheme: two neutrals and ten accents, and the palette of seven
// lighter and darker steps derived from each. Colours of a document that
// follow the theme name one of the twelve base colours by theme index
// (1 to 12) and keep their own lighter or darker percentage, so that
// switching the scheme re-derives them.
class LMOBJECTMODULE_EXPORT ThemeColor
{
public:
    static constexpr int kBaseCount = 12;
    static constexpr int kSteps = 7;

    ThemeColor();
    ThemeColor(const QString& name, const QColor* colors, int count);
    ThemeColor(const ThemeColor& other);
    ThemeColor& operator=(const ThemeColor& other);

    bool operator==(const ThemeColor& other) const;

    void initColors();
    void setColors(const QColor* colors, int count);
    bool parse(const QDomElement& element);
    void saveTo(QDomElement& parent) const;

    QColor baseColor(int index) const;
    // Re-derives a theme colour from this scheme; false for a colour that
    // follows no base colour.
    bool replaceColor(LMColor& color) const;
    int colorIndex(const QColor& color) const;
    LMColor getColorByIdx(int index) const;
    LMColor getColorByPos(int row, int step) const;
    QColor getColorByPos2(int row, int step) const;

    // Pushes the scheme's colours into a format. `level` -1 only refreshes
    // theme colours; a branch number (0 the central topic) moves colours
    // the user did not set to that branch's accent; -11 to -22 name a base
    // colour directly (shape formats only).
    bool applyShapeFmt(LMShapeFormat& format, int level, bool force) const;
    bool applyTextFmt(LMTextFormat& format, int level, bool force) const;
    bool applyFillFmt(LMPaint& paint) const;
    // The same with the accent chosen by a rainbow setting.
    bool applyShapeFmtWithRainbow(LMShapeFormat& format, ThemeRainbow& rainbow, int level, bool force) const;

    short m_id = 0;
    QString m_name;
    QString m_nameU;
    QColor m_baseColors[kBaseCount];
    QColor m_palette[kBaseCount][kSteps];
    short m_percent[kBaseCount][kSteps] = {};

    static const QColor s_standardClrs[12];

private:
    void refresh(LMColor& color) const;
    void recolour(LMColor& color, int base) const;
};

// The ordered, owning list of colour schemes.
class LMOBJECTMODULE_EXPORT ThemeColors
{
public:
    ThemeColors() = default;
    ThemeColors(const ThemeColors&) = delete;
    ThemeColors& operator=(const ThemeColors&) = delete;
    ~ThemeColors();

    void append(ThemeColor* scheme);
    void clear();
    int count() const { return m_list.size(); }
    ThemeColor* clrThemeAt(int index) const;
    // The first scheme whose ID equals `id` taken to 16 bits.
    ThemeColor* clrThemeByID(unsigned int id) const;
    int clrThemeIndex(unsigned int id) const;

    static unsigned int s_clrThemeMaxID;

private:
    QVector<ThemeColor*> m_list;
};
