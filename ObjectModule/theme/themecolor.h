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
    // The colour panel's position of a colour: palette cells as step x 12
    // + row (0 to 83), then the standard colours at 85 to 96; -1 for
    // neither. The newer panel layout moves the standard colours up by one
    // and has no place for the eleventh.
    int panelColorIndex(const QColor& color) const;
    int newPanelColorIndex(const QColor& color, bool oldLayout) const;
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
    // Moves colours to base colour `b` (0 to 11): in a shape format those on
    // theme index 5, in a text format or fill every theme colour.
    bool shapeFmtColorCol(LMShapeFormat& format, int b) const;
    bool textFmtColorCol(LMTextFormat& format, int b) const;
    bool fillFmtColorCol(LMPaint& paint, int b) const;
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

    // Appends the schemes of a colour-scheme file; false, with nothing
    // changed, when the file cannot be read or is not well-formed.
    bool parse(const QString& path);
    bool saveTo(const QString& path) const;
    // Fills the shared pool from a "ColorPool" element while it is empty.
    bool parseColorPool(const QDomElement& element);

    void append(ThemeColor* scheme);
    // Removes and deletes the scheme with this ID, as the other scheme lists do.
    void remove(unsigned int id);
    void clear();
    int count() const { return m_list.size(); }
    ThemeColor* clrThemeAt(int index) const;
    // Out of range gives the first scheme; null only for an empty list.
    ThemeColor* operator[](int index) const;
    // The first scheme whose ID equals `id` taken to 16 bits.
    ThemeColor* clrThemeByID(unsigned int id) const;
    ThemeColor* clrThemeByName(const QString& name) const;
    int clrThemeIndex(unsigned int id) const;
    unsigned int uqClrThemeID();

    // A colour of the shared pool; white while the pool is empty. The last
    // ten colours are left out on request when the pool has more than ten.
    static QColor getRandColorFromPool(bool reseed, bool skipLastTen);

    static unsigned int s_clrThemeMaxID;
    static QVector<QColor> s_colorPool;

private:
    QVector<ThemeColor*> m_list;
};
