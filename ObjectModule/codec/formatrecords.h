#pragma once

#include "lmobjectmodule_global.h"

#include <QString>

#include <vector>

class QTextBlockFormat;
class QTextCharFormat;
class QTextImageFormat;
class QTextListFormat;

// The value records the page format tables pool: one record per distinct
// format of a document, ordered so that equal formats fold into one table
// entry and one id. Each field named after an attribute is carried by that
// attribute of "rels/page_formats.xml".

// One colour: theme index ("ThemeColor"), tint ("Tint"), the shown colour
// as #aarrggbb ("V") and the untinted reference as #rrggbb ("Ref").
class LMOBJECTMODULE_EXPORT ColorFormat
{
public:
    ColorFormat() = default;
    ColorFormat(unsigned short theme, short tint, QString value, QString ref);

    bool operator<(const ColorFormat& other) const;

    unsigned short m_theme = 0;
    short m_tint = 0;
    QString m_value;
    QString m_ref;
};

class LMOBJECTMODULE_EXPORT FillFormat
{
public:
    struct LinearStop
    {
        short offset = 0; // position × 100, truncated
        unsigned int colorID = 0;
    };

    FillFormat() = default;
    FillFormat(QString type, unsigned int colorID, short direction, short focusX, short focusY,
        std::vector<LinearStop> stops, unsigned int style, unsigned int foreColorID, unsigned int backColorID,
        short opacity, short predefine, bool fitto, short imageID);

    // The fit type takes part: a texture stretched and one tiled from the
    // same picture are different fills.
    bool operator<(const FillFormat& other) const;

    QString m_type; // "Solid", "Linear", "Radial", "Rectangle", "Hatch", "Texture"; empty for none
    unsigned int m_colorID = 0;
    short m_direction = 0;
    short m_focusX = 0;
    short m_focusY = 0;
    std::vector<LinearStop> m_stops;
    unsigned int m_style = 0;
    unsigned int m_foreColorID = 0;
    unsigned int m_backColorID = 0;
    short m_opacity = 0;
    short m_predefine = 0;
    bool m_fitto = false;
    int m_fitToFixed = 0;
    short m_imageID = -1;
};

class LMOBJECTMODULE_EXPORT LineFormat
{
public:
    bool operator<(const LineFormat& other) const;

    float m_weight = 0;
    unsigned short m_rounding = 0;
    int m_cap = -1; // -1 round, 0 flat, 16 square
    unsigned int m_pattern = 0;
    unsigned int m_beginID = 0;
    unsigned int m_beginSize = 0;
    unsigned int m_endID = 0;
    unsigned int m_endSize = 0;
    unsigned int m_fillID = 0;
};

class LMOBJECTMODULE_EXPORT ShadowFormat
{
public:
    ShadowFormat() = default;
    ShadowFormat(unsigned short mode, unsigned short scale, int offsetX, int offsetY, unsigned short angle,
        unsigned short blur, unsigned int colorID);

    bool operator<(const ShadowFormat& other) const;

    unsigned short m_mode = 0;
    unsigned short m_scale = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    unsigned short m_angle = 0;
    unsigned short m_blur = 0;
    unsigned int m_colorID = 0;
};

// Style bits of the character and picture formats.
enum LMFormatStyle : unsigned short {
    LMStyleBold = 0x1,
    LMStyleItalic = 0x2,
    LMStyleUnderline = 0x4,
    LMStyleStrikeOut = 0x8,
};

class LMOBJECTMODULE_EXPORT LMCharFormat
{
public:
    LMCharFormat() = default;
    LMCharFormat(
        QString family, short size, unsigned short style, unsigned short pos, QString color, QString bkColor);
    explicit LMCharFormat(const QTextCharFormat& format);

    bool operator<(const LMCharFormat& other) const;
    // Nothing set: such a format is not pooled.
    bool isEmpty() const;

    QString m_family;
    double m_size = 0;
    unsigned short m_style = 0;
    unsigned short m_pos = 0;
    QString m_color;
    QString m_bkColor;
    QString m_bold;
    QString m_italic;
    QString m_underline;
    QString m_strikeOut;
};

class LMOBJECTMODULE_EXPORT LMBlockFormat
{
public:
    LMBlockFormat() = default;
    explicit LMBlockFormat(const QTextBlockFormat& format);

    bool operator<(const LMBlockFormat& other) const;

    unsigned short m_lineHeight = 0;
    unsigned short m_align = 0;
    // Two's complement of a negative indent.
    unsigned short m_indent = 0;
};

class LMOBJECTMODULE_EXPORT LMListFormat
{
public:
    LMListFormat() = default;
    LMListFormat(short bullet, short indent);
    // List id 0; the bullet number and the list indent of the format.
    explicit LMListFormat(const QTextListFormat& format);

    bool operator<(const LMListFormat& other) const;
    // Equal bullet and indent, whatever the list ids.
    bool compareValue(const LMListFormat& other) const;

    unsigned int m_listID = 0;
    short m_bullet = 0;
    short m_indent = 0;
};

class LMOBJECTMODULE_EXPORT LMImageFormat
{
public:
    LMImageFormat() = default;
    LMImageFormat(unsigned int width, unsigned int height, QString family, short size, unsigned short style,
        unsigned short pos, int imageID, QString color, QString bkColor);
    // `unscaled` asks for the size without the display scale.
    LMImageFormat(const QTextImageFormat& format, bool unscaled);

    bool operator<(const LMImageFormat& other) const;

    unsigned int m_width = 0;
    unsigned int m_height = 0;
    QString m_family;
    short m_size = 0;
    unsigned short m_style = 0;
    unsigned short m_pos = 0;
    int m_imageID = -1;
    QString m_color;
    QString m_bkColor;
};

class LMOBJECTMODULE_EXPORT OutlineRtConfigFormat
{
public:
    OutlineRtConfigFormat() = default;
    OutlineRtConfigFormat(bool modePaper, bool modeNarrow, bool transparent, bool blurred,
        double transparentRatio, double blurRatio, QString solidColor, int gradientIndex,
        QString gradientStart, QString gradientEnd, QString image, QString kind);

    bool operator<(const OutlineRtConfigFormat& other) const;

    bool m_modePaper = true;
    bool m_modeNarrow = true;
    bool m_transparent = false;
    bool m_blurred = false;
    double m_transparentRatio = 1.0;
    double m_blurRatio = 0.0;
    QString m_solidColor;
    int m_gradientIndex = -1;
    QString m_gradientStart;
    QString m_gradientEnd;
    QString m_image;
    QString m_kind = QStringLiteral("NoBk");
};

class LMOBJECTMODULE_EXPORT KanbanRtConfigFormat
{
public:
    bool m_simpleMode = false;
    unsigned int m_showItem = 255;
    int m_cardColorScheme = 0;
    QString m_cardSolidColor;
    int m_cardMixedColorIndex = 0;
    int m_cardStyle = 0;
    int m_columnTitleFontSizeIndex = 1;
    int m_cardTitleFontSizeIndex = 1;
    int m_cardContentFontSizeIndex = 1;
    int m_backgroundType = 0;
    QString m_backgroundSolidColor;
    int m_backgroundGradientIndex = 0;
    QString m_backgroundImagePath;
    int m_backgroundTransparency = 0;
};

// The options of one page as the page formats file carries them.
struct PageOption
{
    bool alignWidth = false;
    bool overlap = false;
    bool freeFloating = false;
};
