#pragma once

#include "lmgeometry_global.h"

#include <QColor>
#include <QMap>
#include <QString>

class LMColor;

// Colour arithmetic: tint and shade in linear light with their inverses,
// the DrawingML colour transforms by name, hexadecimal colour texts, grey,
// and the fixed colours of the canvas's interaction feedback.
class LMGEOMETRY_EXPORT ColorUtil
{
public:
    ColorUtil() = delete;

    // A colour in linear light (scRGB), each component 0..1.
    struct LMGEOMETRY_EXPORT SCRGB
    {
        SCRGB() = default;
        explicit SCRGB(const QColor& color);
        explicit SCRGB(const LMColor& color);

        // Writes red, green and blue back; the target's alpha stays, and of
        // an LMColor only the drawn colour changes.
        void toColor(QColor& color) const;
        void toSRGB(LMColor& color) const;

        double red = 0.0;
        double green = 0.0;
        double blue = 0.0;
    };

    using ColorFunc = void (*)(LMColor& color, double value);

    static QColor tint(const QColor& c, double t);
    static QColor shade(const QColor& c, double s);
    static QColor invertTint(QColor c, double t);
    static QColor invertShade(QColor c, double s);
    static QColor toGray(QColor c);

    static QString RGBToString(QColor c);
    static QString RGBToStringPPT(QColor c);
    static QString RGBToString4(QColor c);

    // The transform registered under `name` (case-sensitive), or null.
    static ColorFunc getColorFunc(QString name);
    static void initColorFunctionMap();

    static double SRGB_To_SCRGB(double x);
    static double SCRGB_To_SRGB(double x);

    // The DrawingML transforms. Values are fractions (1.0 is 100 %), hues
    // fractions of a full turn; only the drawn colour changes.
    static void tint(LMColor& color, double value);
    static void shade(LMColor& color, double value);
    static void comp(LMColor& color, double value);
    static void inv(LMColor& color, double value);
    static void gray(LMColor& color, double value);
    static void alpha(LMColor& color, double value);
    static void alphaOff(LMColor& color, double value);
    static void alphaMod(LMColor& color, double value);
    static void hue(LMColor& color, double value);
    static void hueOff(LMColor& color, double value);
    static void hueMod(LMColor& color, double value);
    static void sat(LMColor& color, double value);
    static void satOff(LMColor& color, double value);
    static void satMod(LMColor& color, double value);
    static void lum(LMColor& color, double value);
    static void lumOff(LMColor& color, double value);
    static void lumMod(LMColor& color, double value);
    static void red(LMColor& color, double value);
    static void redOff(LMColor& color, double value);
    static void redMod(LMColor& color, double value);
    static void green(LMColor& color, double value);
    static void greenOff(LMColor& color, double value);
    static void greenMod(LMColor& color, double value);
    static void blue(LMColor& color, double value);
    static void blueOff(LMColor& color, double value);
    static void blueMod(LMColor& color, double value);
    static void gamma(LMColor& color, double value);
    static void invGamma(LMColor& color, double value);

    static QMap<QString, ColorFunc> mapColorFuncs;
    static bool initedColorFuncMap;

    static QColor s_reversible;
    static QColor s_alignBox;
    static QColor s_subAlignBox;
    static QColor s_anchorDock;
    static QColor s_mouseDot;
    static QColor s_virLine;
    static QColor s_adisLine;
    static QColor s_editText;
    static QColor s_editTextGray;
    static QColor s_selectTSRefShape;
    static QColor s_selectTSShape;
    static QColor s_hoverTSShape;
    static QColor s_hoverMarkLine;
    static QColor s_hoverFloatBtn;
    static QColor s_hoverDarkFloatBtn;
};
