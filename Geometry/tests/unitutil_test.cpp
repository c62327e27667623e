#include "lmfontfallback.h"
#include "unitutil.h"

#include <lmversion.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

TEST(UnitUtil, EveryUnitConvertsBothWays)
{
    struct Case
    {
        unsigned code;
        const char* text;
        double pixelsPerUnit;
    } cases[] = {
        { 1, "mm", 96 / 25.4 },
        { 2, "cm", 960 / 25.4 },
        { 3, "m", 96000 / 25.4 },
        { 4, "km", 96e6 / 25.4 },
        { 5, "in", 96 },
        { 6, "ft in", 1152 },
        { 7, "ft", 1152 },
        { 8, "yd", 3456 },
        { 9, "mi", 6082560 },
        { 10, "pt", 96.0 / 72 },
        { 11, "p", 16 },
        { 12, "d", 0.375 * 96 / 25.4 },
        { 13, "c", 12 * 0.375 * 96 / 25.4 },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_NEAR(UnitUtil::unitToPixel(1, c.code), c.pixelsPerUnit, c.pixelsPerUnit * 1e-12) << c.text;
        EXPECT_NEAR(UnitUtil::pixelToUnit(c.pixelsPerUnit, c.code), 1, 1e-12) << c.text;
        EXPECT_NEAR(UnitUtil::unitToPixel(2, text.toUpper()), 2 * c.pixelsPerUnit, c.pixelsPerUnit * 1e-12)
            << c.text;
        EXPECT_NEAR(UnitUtil::pixelToUnit(c.pixelsPerUnit, text), 1, 1e-12) << c.text;
        EXPECT_EQ(UnitUtil::unitStr(c.code), text);
    }
}

TEST(UnitUtil, UnknownUnitsPassValuesThrough)
{
    EXPECT_EQ(UnitUtil::pixelToUnit(96, 5u), 1);
    EXPECT_EQ(UnitUtil::unitToPixel(1, QStringLiteral("IN")), 96);
    EXPECT_EQ(UnitUtil::unitToPixel(3, QStringLiteral("px")), 3);
    EXPECT_EQ(UnitUtil::unitToPixel(3, QString()), 3);
    EXPECT_EQ(UnitUtil::unitToPixel(3, QStringLiteral("furlong")), 3);
    EXPECT_EQ(UnitUtil::unitToPixel(3, QStringLiteral("Page")), 3) << "a name of the table that is no unit";
    EXPECT_EQ(UnitUtil::pixelToUnit(7.5, 0u), 7.5);
    EXPECT_EQ(UnitUtil::pixelToUnit(7.5, 14u), 7.5);
    EXPECT_EQ(UnitUtil::unitStr(0), QString());
    EXPECT_EQ(UnitUtil::unitStr(14), QStringLiteral("px"));
    EXPECT_EQ(UnitUtil::unitStr(100000), QString());
    EXPECT_EQ(UnitUtil::unitStr(4000000000u), QString());
}

TEST(UnitUtil, SmallConversions)
{
    EXPECT_DOUBLE_EQ(UnitUtil::inchesToMM(2), 50.8);
    EXPECT_DOUBLE_EQ(UnitUtil::mmToInches(50.8), 2);
    EXPECT_DOUBLE_EQ(UnitUtil::from7Val(4), UnitUtil::s_pixPerMM);
}

TEST(UnitUtil, FeetAndInchesTexts)
{
    const std::pair<double, const char*> inches[] = {
        { -30.5, "-2'6.5\"" },
        { 12, "0'12\"" },
        { 24, "2'" },
        { 0, "0'" },
        { 30.5, "2'6.5\"" },
        { 1.0 / 3, "0'0.333333\"" },
        { 12.0000001, "1'" },
    };
    for (const auto& c : inches)
        EXPECT_EQ(UnitUtil::incheValtoFeetIncheStr(c.first), QString::fromLatin1(c.second)) << c.first;
    EXPECT_EQ(UnitUtil::feetValtoFeetIncheStr(2.5), QStringLiteral("2'6\""));
}

TEST(UnitUtil, PaperSizes)
{
    struct Case
    {
        int index;
        QSizeF paper;
        int unit;
    } cases[] = {
        { 0, { 8.5, 11 }, 5 },
        { 7, { 11, 17 }, 5 },
        { 12, { 297, 420 }, 1 },
        { 13, { 210, 297 }, 1 },
        { 21, { 176, 250 }, 1 },
        { 23, { 210, 297 }, 1 },
        { 30, { 22, 36 }, 5 },
        { 36, { 24, 108 }, 5 },
        { 42, { 36, 108 }, 5 },
        { 54, { 728.1, 1030.1 }, 1 },
        { 60, { 1682, 2378 }, 1 },
        { -1, { 210, 297 }, 1 },
        { 61, { 210, 297 }, 1 },
    };
    for (const Case& c : cases) {
        QSizeF pixels, paper;
        EXPECT_EQ(UnitUtil::preDefinedPage(c.index, pixels, paper), c.unit) << c.index;
        EXPECT_EQ(paper, c.paper) << c.index;
        const double scale = c.unit == 5 ? 96 : UnitUtil::s_pixPerMM;
        EXPECT_EQ(pixels, QSizeF(c.paper.width() * scale, c.paper.height() * scale)) << c.index;
    }
    QSizeF pixels, paper;
    UnitUtil::preDefinedPage(0, pixels, paper);
    EXPECT_EQ(pixels, QSizeF(816, 1056));
}

TEST(UnitUtil, FontSizes)
{
    EXPECT_EQ(UnitUtil::fontPixelToPoint(13), 10);
    EXPECT_DOUBLE_EQ(UnitUtil::fontPixelToPoint(14), 10.5);
    EXPECT_EQ(UnitUtil::fontPixelToPoint(15), 11);
    EXPECT_DOUBLE_EQ(UnitUtil::fontPixelToPoint(14.4), 10.5);
    EXPECT_EQ(UnitUtil::fontSizeToMac(10.5), 14);
    EXPECT_EQ(UnitUtil::fontSizeToMac(9), 12);
    EXPECT_EQ(UnitUtil::fontSizeFromMac(17), 13);
    EXPECT_EQ(UnitUtil::fontSizeFromMac(14), 10.5);
    EXPECT_EQ(UnitUtil::fontSizeFromMac(15), 11);
    EXPECT_EQ(UnitUtil::fontSize(9), 12);
    EXPECT_EQ(UnitUtil::fontSize(10), 13);
    EXPECT_DOUBLE_EQ(UnitUtil::fontSize(10.5), 14);
    EXPECT_EQ(UnitUtil::fontPixel(2.5), 3);
    EXPECT_EQ(UnitUtil::fontPixel(-2.5), -2);

    QFont pointFont(QStringLiteral("DejaVu Sans"));
    pointFont.setPointSizeF(10.6);
    EXPECT_EQ(UnitUtil::pixelFont(pointFont).pixelSize(), 11);
    QFont pixelFont(QStringLiteral("DejaVu Sans"));
    pixelFont.setPixelSize(20);
    EXPECT_EQ(UnitUtil::pixelFont(pixelFont).pixelSize(), 20);
}

TEST(UnitUtil, TextMeasuresWithTheFontMetrics)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const int one = UnitUtil::textRealWidth(font, QStringLiteral("m"));
    EXPECT_GT(one, 0);
    EXPECT_NEAR(UnitUtil::textRealWidth(font, QStringLiteral("mmmm")), 4 * one, 4);
    EXPECT_EQ(UnitUtil::textRealWidth(font, QString()), 0);
    EXPECT_EQ(UnitUtil::textRealHeight(font), QFontMetrics(font).height());
}

namespace {
// initScreen changes process-wide values; later tests see them restored.
class ScreenStateGuard
{
public:
    ScreenStateGuard()
        : m_ratio(UnitUtil::s_pixelRatio)
        , m_width(UnitUtil::s_cacheWidth)
        , m_height(UnitUtil::s_cacheHeight)
        , m_size(UnitUtil::s_screenSize)
    {
    }
    ~ScreenStateGuard()
    {
        UnitUtil::s_pixelRatio = m_ratio;
        UnitUtil::s_cacheWidth = m_width;
        UnitUtil::s_cacheHeight = m_height;
        UnitUtil::s_screenSize = m_size;
    }

private:
    double m_ratio;
    int m_width;
    int m_height;
    QSize m_size;
};
} // namespace

TEST(UnitUtil, InitScreenSnapsRatiosAndSizesTheCache)
{
    ScreenStateGuard guard;
    struct Case
    {
        double ratio;
        QSize size;
        double storedRatio;
        int cacheWidth;
        int cacheHeight;
    } cases[] = {
        { 2.0, { 1440, 900 }, 2.0, 2050, 1250 },
        { 1.0, { 1920, 1080 }, 1.0, 4100, 2500 },
        { 1.005, { 800, 600 }, 1.0, 4100, 2500 },
        { 1.995, { 3000, 2000 }, 2.0, 3100, 2150 },
        { 1.5, { 1000, 1000 }, 1.5, 2733, 1666 },
    };
    for (const Case& c : cases) {
        UnitUtil::initScreen(144, c.ratio, c.size, nullptr);
        EXPECT_EQ(UnitUtil::s_pixelRatio, c.storedRatio) << c.ratio;
        EXPECT_EQ(UnitUtil::s_cacheWidth, c.cacheWidth) << c.ratio;
        EXPECT_EQ(UnitUtil::s_cacheHeight, c.cacheHeight) << c.ratio;
        EXPECT_EQ(UnitUtil::s_screenSize, c.size);
        EXPECT_EQ(UnitUtil::s_logicalDpi, 96) << "the model's inch never changes";
        EXPECT_EQ(UnitUtil::s_dpiScale, 1.0);
    }
    EXPECT_EQ(UnitUtil::s_pixPerPt, 96.0 / 72.0);
    EXPECT_EQ(UnitUtil::s_pixPerMM, 96.0 / 25.4);
    EXPECT_EQ(UnitUtil::s_pixPerDidot, 0.375 * 96.0 / 25.4);

    UnitUtil::initScreen(96, 1.5, QSize(1000, 800), nullptr);
    EXPECT_FALSE(UnitUtil::isSmallImgReal());
    EXPECT_EQ(UnitUtil::pixValue(3), 2);
    EXPECT_EQ(UnitUtil::pixSize(QSize(3, 6)), QSize(2, 4));
    EXPECT_DOUBLE_EQ(UnitUtil::dpiAndPixel(), 1.5);
    EXPECT_EQ(UnitUtil::docDefaultSize(), QSize(1200, 1200));
    UnitUtil::initScreen(96, 1.0, QSize(1000, 800), nullptr);
    EXPECT_TRUE(UnitUtil::isSmallImgReal());
    EXPECT_EQ(UnitUtil::pixValue(3), 3);
}

TEST(UnitUtil, DocDefaultSizeIsEmptyBeforeInitScreen)
{
    EXPECT_EQ(UnitUtil::docDefaultSize(), QSize(0, 0));
}

TEST(UnitUtil, ScaleFamilyIsTheIdentityHere)
{
    EXPECT_EQ(UnitUtil::dpiScale(), 1.0);
    EXPECT_EQ(UnitUtil::dpiScale96(), 1.0);
    EXPECT_EQ(UnitUtil::primaryScreenDpi(), 1.0);
    EXPECT_EQ(UnitUtil::dpiValue(7), 7);
    EXPECT_EQ(UnitUtil::dpiValue(7.25), 7.25);
    EXPECT_EQ(UnitUtil::dpiSize(QSize(3, 4)), QSize(3, 4));
    EXPECT_EQ(UnitUtil::dpiSize(3, 4), QSize(3, 4));
    EXPECT_EQ(UnitUtil::dpiPoint(2.5, -2.5), QPoint(3, -2));
    EXPECT_EQ(UnitUtil::dpiPoint(QPoint(1, 2)), QPoint(1, 2));
    EXPECT_EQ(UnitUtil::dpiRect(1, 2, 3, 4), QRect(1, 2, 3, 4));
    EXPECT_EQ(UnitUtil::dpiRect(QRect(1, 2, 3, 4)), QRect(1, 2, 3, 4));
    EXPECT_EQ(UnitUtil::dpiMargin(1, 2, 3, 4), QMargins(1, 2, 3, 4));
    EXPECT_TRUE(UnitUtil::isSmallImg());
}

TEST(UnitUtil, PlatformAnswersAsTheDesktopBuild)
{
    EXPECT_TRUE(UnitUtil::isMac());
    EXPECT_FALSE(UnitUtil::isWin());
    EXPECT_FALSE(UnitUtil::isLinux());
    EXPECT_FALSE(UnitUtil::isOHOS());
    EXPECT_FALSE(UnitUtil::isOHTablet());
    EXPECT_FALSE(UnitUtil::isOHPCMode());
    EXPECT_FALSE(UnitUtil::isOHPhone());
    EXPECT_EQ(UnitUtil::platForm(), QStringLiteral("mac"));
    EXPECT_TRUE(UnitUtil::isInUIThread());
}

TEST(UnitUtil, ShortenStringAndUtf8Cuts)
{
    EXPECT_EQ(UnitUtil::shortenString(QStringLiteral("abcdefghij"), 3), QStringLiteral("abc......hij"));
    EXPECT_EQ(UnitUtil::shortenString(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(UnitUtil::shortenString(QStringLiteral("abcdefg"), 3).size(), 12);

    struct Case
    {
        std::string src;
        int n;
        std::string out;
        bool cut;
    } cases[] = {
        { "h\xC3\xA9llo", 2, "h\xC3\xA9", true }, { "ab", 5, "ab", false }, { "", 1, "", false },
        { "abc", 0, "abc", false }, { "abc", -4, "abc", false },
        { "\xE4\xB8\xAD\xF0\x9F\x98\x80x", 2, "\xE4\xB8\xAD\xF0\x9F\x98\x80", true },
        { "\xE4\xB8", 1, "\xE4\xB8", true }, // a truncated character ends at the string's end
    };
    for (const Case& c : cases) {
        std::string out = "junk";
        EXPECT_EQ(UnitUtil::getUtf8(c.src, c.n, out), c.cut) << c.src << " " << c.n;
        EXPECT_EQ(out, c.out) << c.src << " " << c.n;
    }
}

// Ids from the cloud exceed the int range; they must come through whole.
TEST(UnitUtil, ConvertNumbersToStringsKeepsSixtyFourBitIds)
{
    const std::pair<const char*, const char*> cases[] = {
        { "[1.7, \"a\", -2.5]", "[\"1\",\"a\",\"-2\"]" },
        { "[1234567890123, 4294967296, -3000000000]", "[\"1234567890123\",\"4294967296\",\"-3000000000\"]" },
        { "[true, null, {\"x\":1}, [2]]", "[true,null,{\"x\":1},[2]]" },
        { "[]", "[]" },
        { "[1e30]", "[\"1000000000000000019884624838656\"]" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            UnitUtil::convertNumbersToStrings(QString::fromLatin1(c.first)), QString::fromLatin1(c.second));
    for (const char* unchanged : { "{\"a\":1}", "not json", "", "[1," })
        EXPECT_EQ(UnitUtil::convertNumbersToStrings(QString::fromLatin1(unchanged)),
            QString::fromLatin1(unchanged));
}

TEST(UnitUtil, GeneratedUuidsAreBareLowerCase)
{
    const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    const QString a = UnitUtil::generateUUID();
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, UnitUtil::generateUUID());
}

TEST(UnitUtil, WholePixelRectangles)
{
    QRectF r(0.5, 0.5, 10, 10);
    EXPECT_EQ(UnitUtil::floorRect(r), QRectF(1, 1, 9, 9));
    EXPECT_EQ(r, QRectF(1, 1, 9, 9));
    QRectF s(0.5, 0.5, 10, 10);
    EXPECT_EQ(UnitUtil::ceilRect(s), QRectF(0, 0, 11, 11));
    EXPECT_EQ(s, QRectF(0, 0, 11, 11));
    QRectF negative(-1.5, -2.25, 3, 4);
    EXPECT_EQ(UnitUtil::ceilRect(negative), QRectF(-2, -3, 4, 5));
}

TEST(UnitUtil, TextColourForBackground)
{
    EXPECT_EQ(UnitUtil::getTextColorForBackground(QColor(128, 128, 128)), QColor(255, 255, 255));
    EXPECT_EQ(UnitUtil::getTextColorForBackground(QColor(200, 200, 200)), QColor(0, 0, 0));
    EXPECT_EQ(UnitUtil::getTextColorForBackground(QColor(129, 128, 128)), QColor(0, 0, 0));
}

TEST(UnitUtil, AverageOfTwoColoursInHsv)
{
    int h, s, v;
    UnitUtil::getAverageColorFromTwo(QColor::fromHsv(350, 200, 200), QColor::fromHsv(10, 200, 200))
        .getHsv(&h, &s, &v);
    EXPECT_EQ(h, 0);
    UnitUtil::getAverageColorFromTwo(QColor::fromHsv(100, 200, 200), QColor::fromHsv(200, 200, 200))
        .getHsv(&h, &s, &v);
    EXPECT_EQ(h, 150);
    const QColor mean = UnitUtil::getAverageColorFromTwo(
        QColor::fromHsv(100, 100, 50, 11), QColor::fromHsv(101, 201, 151, 20));
    int a;
    mean.getHsv(&h, &s, &v, &a);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(s, 150);
    EXPECT_EQ(v, 100);
    EXPECT_EQ(a, 15);
}

TEST(UnitUtil, TimeDelayZeroProcessesNoEvents)
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    UnitUtil::timeDelay(0);
    EXPECT_FALSE(fired);
    UnitUtil::timeDelay(30);
    EXPECT_TRUE(fired);
}

TEST(UnitUtil, RoundedPixmapClipsTheCorners)
{
    QPixmap empty;
    EXPECT_TRUE(UnitUtil::pixmapToRoundedRect(empty, 5).isNull());
    QPixmap square(40, 40);
    square.fill(Qt::red);
    const QImage out = UnitUtil::pixmapToRoundedRect(square, 10).toImage();
    EXPECT_EQ(out.size(), QSize(40, 40));
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(out.pixel(39, 39)), 0);
    EXPECT_EQ(out.pixel(20, 20), qRgba(255, 0, 0, 255));
    EXPECT_EQ(out.pixel(20, 0), qRgba(255, 0, 0, 255));
}

TEST(UnitUtil, ShadowBackgroundIsASoftBlackCard)
{
    const QImage shadow
        = UnitUtil::getShadowBackgroundImage(100, 60).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shadow.size(), QSize(140, 100));
    for (int y = 0; y < shadow.height(); ++y)
        for (int x = 0; x < shadow.width(); ++x)
            ASSERT_EQ(qRgb(qRed(shadow.pixel(x, y)), qGreen(shadow.pixel(x, y)), qBlue(shadow.pixel(x, y))),
                qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(shadow.pixel(70, 50)), 255) << "solid under the card's middle";
    EXPECT_EQ(qAlpha(shadow.pixel(0, 0)), 0) << "clear in the corner of the margin";
    const int edge = qAlpha(shadow.pixel(20, 50));
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200) << "soft at the card's edge";
    EXPECT_GT(qAlpha(shadow.pixel(10, 50)), 0) << "the shadow reaches into the margin";
    EXPECT_EQ(qAlpha(shadow.pixel(20, 50)), qAlpha(shadow.pixel(119, 50))) << "symmetric";
}

TEST(UnitUtil, MissingFamiliesFallBackThroughTheTable)
{
    const QString yahei = QString::fromUtf8("\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91");
    const QStringList debian { QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Noto Sans CJK SC") };
    struct Case
    {
        QStringList installed;
        int lang;
        QString family;
        QString result;
        bool replaced;
    } cases[] = {
        { debian, 0, "DejaVu Sans", "DejaVu Sans", false },
        { debian, 0, "dejavu sans", "Liberation Sans", true }, // installed names match exactly
        { debian, 0, "Comic Sans MS", "Liberation Sans", true },
        { debian, 0, "Arial", "Liberation Sans", true },
        { { "DejaVu Sans" }, 0, "Arial", "Arial", true },
        { { "Arial", "DejaVu Sans" }, 0, "Helvetica", "Arial", true },
        { debian, 4, "Comic Sans MS", "Noto Sans CJK SC", true },
        { { "DejaVu Sans", "Microsoft YaHei", yahei }, 4, "X", yahei, true },
        { { "DejaVu Sans", "Microsoft YaHei" }, 4, "X", "Microsoft YaHei", true },
        { { "DejaVu Sans", "Liberation Sans" }, 4, "X", "DejaVu Sans", true },
        { {}, 4, "X", "Arial", true },
    };
    for (const Case& c : cases) {
        LMVersion::s_fontFamilyList = c.installed;
        LMVersion::s_langID = c.lang;
        QString family = c.family;
        EXPECT_EQ(UnitUtil::changeToSystemExistFamily(family), c.replaced) << c.family.toStdString();
        EXPECT_EQ(family, c.result) << c.family.toStdString() << " lang " << c.lang;
    }
}

TEST(LMFontFallback, TableAndInstalledFamilies)
{
    EXPECT_EQ(LMFontFallback::substituteFor(QStringLiteral("arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(LMFontFallback::substituteFor(QStringLiteral("Helvetica")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(LMFontFallback::substituteFor(QStringLiteral("Segoe UI")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(
        LMFontFallback::substituteFor(QStringLiteral("Microsoft YaHei")), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(LMFontFallback::substituteFor(QString::fromUtf8("\xE5\xAE\x8B\xE4\xBD\x93")),
        QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(LMFontFallback::substituteFor(QStringLiteral("Wingdings")), QString());

    const QStringList installed { QStringLiteral("Liberation Sans") };
    EXPECT_EQ(LMFontFallback::installedFamily(QStringLiteral("Arial"), installed),
        QStringLiteral("Liberation Sans"));
    EXPECT_EQ(LMFontFallback::installedFamily(QStringLiteral("Liberation Sans"), installed),
        QStringLiteral("Liberation Sans"));
    EXPECT_EQ(LMFontFallback::installedFamily(QStringLiteral("Segoe UI"), installed), QString());
}

// The stand-ins are the families Debian's font packages install; Qt draws a
// missing family with its stand-in once the table is registered.
TEST(LMFontFallback, StandInsAreInstalledAndResolve)
{
    const QStringList families = QFontDatabase().families();
    for (const char* family : { "Liberation Sans", "DejaVu Sans", "Noto Sans CJK SC" })
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
    LMFontFallback::registerSubstitutions();
    EXPECT_EQ(QFont::substitute(QStringLiteral("Arial")).toLower(), QStringLiteral("liberation sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Segoe UI"))).family(), QStringLiteral("DejaVu Sans"));
}

TEST(UnitUtil, ScreenIndexOfASavedWindowRectangle)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(UnitUtil::scrennIndex(QRect(available.topLeft(), QSize(400, 300))), 0);
    // The probe point lies 120 pixels into the rectangle.
    EXPECT_EQ(UnitUtil::scrennIndex(QRect(available.right() - 119, available.top(), 400, 300)), -1);
    EXPECT_EQ(UnitUtil::scrennIndex(QRect(-100000, -100000, 400, 300)), -1);
}

TEST(UnitUtil, PendingEventsRunWithoutUserInput)
{
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    UnitUtil::ApplicationProcessExcludeUserInputEvents();
    EXPECT_TRUE(ran);
}
