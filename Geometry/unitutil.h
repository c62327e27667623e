#pragma once

#include "lmgeometry_global.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <string>

class QScreen;

// Units, DPI and screen helpers. The model's length unit is the pixel at 96
// per inch; a point is 1/72 inch and a millimetre 96/25.4 pixels. A length
// unit is named by the number of its word in the element name table:
// 1 "mm" ... 13 "c"; any other number is the pixel.
//
// The static members are process-wide values without locking, written at
// start-up and read on the GUI thread.
class LMGEOMETRY_EXPORT UnitUtil
{
public:
    UnitUtil() = delete;

    // Length units.
    static double pixelToUnit(double px, unsigned int unit);
    static double unitToPixel(double v, unsigned int unit);
    static double pixelToUnit(double px, const QString& unit);
    static double unitToPixel(double v, const QString& unit);
    static QString unitStr(unsigned int unit);
    static double inchesToMM(double v);
    static double mmToInches(double v);
    static double from7Val(double v);
    static QString incheValtoFeetIncheStr(double inches);
    static QString feetValtoFeetIncheStr(double feet);
    // Stores a predefined paper size (portrait, width first) in its own unit
    // and in pixels; returns the unit code (5 inches, 1 millimetres).
    static int preDefinedPage(int index, QSizeF& pixelSize, QSizeF& paperSize);

    // Screen and scale.
    static void initScreen(double logicalDpi, double pixelRatio, QSize size, QScreen* screen);
    static int scrennIndex(const QRect& rect);
    static double dpiScale();
    static double dpiScale96();
    static double primaryScreenDpi();
    static double dpiAndPixel();
    static int dpiValue(int v);
    static double dpiValue(double v);
    static QSize dpiSize(const QSize& s);
    static QSize dpiSize(int w, int h);
    static QPoint dpiPoint(int x, int y);
    static QPoint dpiPoint(double x, double y);
    static QPoint dpiPoint(const QPoint& p);
    static QRect dpiRect(int x, int y, int w, int h);
    static QRect dpiRect(const QRect& r);
    static QMargins dpiMargin(int l, int t, int r, int b);
    static int pixValue(int v);
    static QSize pixSize(const QSize& s);
    static bool isSmallImg();
    static bool isSmallImgReal();
    static QSize docDefaultSize();

    // Fonts and text.
    static int fontSize(int pt);
    static double fontSize(double pt);
    static int fontPixel(int px);
    static int fontPixel(double px);
    static double fontPixelToPoint(double px);
    static double fontSizeFromMac(double m);
    static double fontSizeToMac(double pt);
    static QFont pixelFont(const QFont& f);
    static int textRealWidth(const QFont& f, const QString& text);
    static int textRealHeight(const QFont& f);
    static bool changeToSystemExistFamily(QString& family);
    static QString shortenString(const QString& text, int n);
    static bool getUtf8(const std::string& src, int n, std::string& out);
    static QString convertNumbersToStrings(const QString& json);
    static QString generateUUID();

    // Platform predicates: the document model behaves as its desktop build.
    static bool isMac();
    static bool isWin();
    static bool isLinux();
    static bool isOHOS();
    static bool isOHTablet();
    static bool isOHPCMode();
    static bool isOHPhone();
    static QString platForm();

    // Event loop and threads.
    static void timeDelay(int ms);
    static void ApplicationProcessExcludeUserInputEvents();
    static bool isInUIThread();

    // Rectangles on whole pixels; both change their argument and return it.
    static QRectF floorRect(QRectF& r);
    static QRectF ceilRect(QRectF& r);

    // Colours and images.
    static QColor getTextColorForBackground(const QColor& bg);
    static QColor getAverageColorFromTwo(QColor a, QColor b);
    static QPixmap pixmapToRoundedRect(QPixmap& pm, int radius);
    static QPixmap getShadowBackgroundImage(int w, int h);

    static double s_pixelRatio;
    static double s_dpiScale;
    static double s_logicalDpi;
    static double s_pixPerPt;
    static double s_pixPerMM;
    static double s_pixPerMile;
    static double s_pixPerDidot;
    static int s_cacheWidth;
    static int s_cacheHeight;
    static QSize s_screenSize;
    static QString s_templateFontName;

    // Held for the first-run guide of the main program, which alone uses them.
    static bool s_isNewUsrIntro;
    static bool s_hasGetAiBonus;
    static int s_tutorialStep;
    static bool s_isNeedIntroTutorial;
    static int s_introStep;
};
