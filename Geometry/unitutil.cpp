#include "unitutil.h"

#include "gaussianblur.h"
#include "lmfontfallback.h"

#include <lmquarkmanager.h>
#include <lmversion.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QUuid>
#include <QtDebug>

#include <cmath>
#include <cstdlib>
#include <limits>

double UnitUtil::s_pixelRatio = 1.0;
double UnitUtil::s_dpiScale = 1.0;
double UnitUtil::s_logicalDpi = 96.0;
double UnitUtil::s_pixPerPt = 1.333333333333333;
double UnitUtil::s_pixPerMM = 3.779527559055118;
double UnitUtil::s_pixPerMile = 6082560.0;
double UnitUtil::s_pixPerDidot = 1.417322834645669;
int UnitUtil::s_cacheWidth = 4800;
int UnitUtil::s_cacheHeight = 3200;
QSize UnitUtil::s_screenSize(0, 0);
QString UnitUtil::s_templateFontName = QStringLiteral("Segoe UI");
bool UnitUtil::s_isNewUsrIntro = false;
bool UnitUtil::s_hasGetAiBonus = false;
int UnitUtil::s_tutorialStep = 0;
bool UnitUtil::s_isNeedIntroTutorial = false;
int UnitUtil::s_introStep = 0;

namespace {

enum UnitCode : unsigned int {
    kMM = 1,
    kCM,
    kM,
    kKM,
    kIn,
    kFtIn,
    kFt,
    kYd,
    kMi,
    kPt,
    kPica,
    kDidot,
    kCicero,
};

struct PaperSize
{
    double width;
    double height;
    bool inches;
};

// Portrait sizes; indices 0 to 21 follow the page-size lists of the export
// and print pages after their "Auto size" entry.
const PaperSize kPapers[] = {
    { 8.5, 11, true },
    { 8.5, 13, true },
    { 8.5, 14, true },
    { 7.25, 10.5, true },
    { 5.5, 8.5, true },
    { 4.125, 9.5, true },
    { 3.875, 7.5, true },
    { 11, 17, true },
    { 8.5, 11, true },
    { 17, 22, true },
    { 22, 34, true },
    { 34, 44, true },
    { 297, 420, false },
    { 210, 297, false },
    { 148, 210, false },
    { 250, 354, false },
    { 182, 257, false },
    { 110, 220, false },
    { 162, 229, false },
    { 215, 275, false },
    { 114, 162, false },
    { 176, 250, false },
    { 110, 230, false },
    { 210, 297, false },
    { 8.5, 12, true },
    { 8, 13, true },
    { 146, 215, false },
    { 97, 151, false },
    { 100, 148, false },
    { 148, 200, false },
    { 22, 36, true },
    { 24, 48, true },
    { 24, 60, true },
    { 24, 72, true },
    { 24, 84, true },
    { 24, 96, true },
    { 24, 108, true },
    { 36, 42, true },
    { 36, 60, true },
    { 36, 72, true },
    { 36, 84, true },
    { 36, 96, true },
    { 36, 108, true },
    { 8.5, 10, true },
    { 228.6, 304.8, false },
    { 304.8, 457.2, false },
    { 457.2, 609.6, false },
    { 609.6, 914.4, false },
    { 914.4, 1219.2, false },
    { 762, 1066.8, false },
    { 841, 1189, false },
    { 594, 841, false },
    { 420, 594, false },
    { 707, 1000, false },
    { 728.1, 1030.1, false },
    { 515, 728.1, false },
    { 364, 515, false },
    { 257.1, 364, false },
    { 182, 257.1, false },
    { 1189, 1682, false },
    { 1682, 2378, false },
};
constexpr int kPaperCount = int(sizeof(kPapers) / sizeof(kPapers[0]));
static_assert(kPaperCount == 61, "paper sizes 0 to 60");
constexpr int kDefaultPaper = 13; // A4

unsigned int unitFromText(const QString& unit)
{
    const unsigned int code = QuarkManager::quarkFromString(unit.toLower());
    return code >= kMM && code <= kCicero ? code : 0;
}

} // namespace

double UnitUtil::pixelToUnit(double px, unsigned int unit)
{
    switch (unit) {
    case kMM:
        return px / s_pixPerMM;
    case kCM:
        return px * 0.1 / s_pixPerMM;
    case kM:
        return px * 0.001 / s_pixPerMM;
    case kKM:
        return px * 1e-6 / s_pixPerMM;
    case kIn:
        return px / s_logicalDpi;
    case kFtIn:
    case kFt:
        return px / (s_logicalDpi * 12);
    case kYd:
        return px / (s_logicalDpi * 36);
    case kMi:
        return px / s_pixPerMile;
    case kPt:
        return px / s_pixPerPt;
    case kPica:
        return px / (s_pixPerPt * 12);
    case kDidot:
        return px / s_pixPerDidot;
    case kCicero:
        return px / (s_pixPerDidot * 12);
    default:
        return px;
    }
}

double UnitUtil::unitToPixel(double v, unsigned int unit)
{
    switch (unit) {
    case kMM:
        return v * s_pixPerMM;
    case kCM:
        return v * s_pixPerMM * 10;
    case kM:
        return v * s_pixPerMM * 1000;
    case kKM:
        return v * s_pixPerMM * 1000000;
    case kIn:
        return v * s_logicalDpi;
    case kFtIn:
    case kFt:
        return v * s_logicalDpi * 12;
    case kYd:
        return v * s_logicalDpi * 36;
    case kMi:
        return v * s_pixPerMile;
    case kPt:
        return v * s_pixPerPt;
    case kPica:
        return v * s_pixPerPt * 12;
    case kDidot:
        return v * s_pixPerDidot;
    case kCicero:
        return v * s_pixPerDidot * 12;
    default:
        return v;
    }
}

double UnitUtil::pixelToUnit(double px, const QString& unit)
{
    const unsigned int code = unitFromText(unit);
    return code ? pixelToUnit(px, code) : px;
}

double UnitUtil::unitToPixel(double v, const QString& unit)
{
    const unsigned int code = unitFromText(unit);
    return code ? unitToPixel(v, code) : v;
}

QString UnitUtil::unitStr(unsigned int unit)
{
    if (unit > unsigned(std::numeric_limits<int>::max()))
        return QString();
    return QuarkManager::quarkToString(int(unit));
}

double UnitUtil::inchesToMM(double v)
{
    return v * 25.4;
}

double UnitUtil::mmToInches(double v)
{
    return v / 25.4;
}

double UnitUtil::from7Val(double v)
{
    return v * s_pixPerMM * 0.25;
}

QString UnitUtil::incheValtoFeetIncheStr(double inches)
{
    const double a = std::fabs(inches);
    double feet = 0;
    double rest = a;
    if (a > 12) {
        feet = std::trunc(a / 12);
        rest = a - feet * 12;
    }
    QString text;
    if (inches < 0)
        text += QLatin1Char('-');
    text += QString::number(feet, 'f', 0) + QLatin1Char('\'');
    if (rest > 1e-6)
        text += QStringLiteral("%1").arg(rest) + QLatin1Char('"');
    return text;
}

QString UnitUtil::feetValtoFeetIncheStr(double feet)
{
    return incheValtoFeetIncheStr(feet * 12);
}

int UnitUtil::preDefinedPage(int index, QSizeF& pixelSize, QSizeF& paperSize)
{
    if (index < 0 || index >= kPaperCount)
        index = kDefaultPaper;
    const PaperSize& paper = kPapers[index];
    paperSize = QSizeF(paper.width, paper.height);
    const double scale = paper.inches ? s_logicalDpi : s_pixPerMM;
    pixelSize = QSizeF(paper.width * scale, paper.height * scale);
    return paper.inches ? int(kIn) : int(kMM);
}

void UnitUtil::initScreen(double logicalDpi, double pixelRatio, QSize size, QScreen* screen)
{
    qWarning() << "----pixelRatio == " << pixelRatio << logicalDpi / 96 << true << (s_pixelRatio > 1)
               << logicalDpi << size;
    double r = pixelRatio;
    if (std::fabs(r - 1) < 0.01)
        r = 1.0;
    if (std::fabs(r - 2) < 0.01)
        r = 2.0;
    s_pixelRatio = r;

    int w = int(size.width() * r);
    if (w < 3901)
        w = 3900;
    w += 200;

    int h = int(size.height() * r);
    if (h < 2201)
        h = 2200;
    if (screen && screen->primaryOrientation() == Qt::PortraitOrientation) {
        h = int(size.height() * r);
        if (h < 3501)
            h = 3500;
    }
    h += 300;

    s_cacheWidth = int(w / r);
    s_cacheHeight = int(h / r);
    s_dpiScale = 1.0;
    s_screenSize = size;
    s_pixPerPt = 96.0 / 72.0;
    s_pixPerMM = 96.0 / 25.4;
    s_pixPerMile = 6082560.0;
    s_pixPerDidot = 0.375 * 96.0 / 25.4;
}

int UnitUtil::scrennIndex(const QRect& rect)
{
    const QPoint probe(rect.left() + 120, rect.top() + 120);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect available = screens.at(i)->availableGeometry();
        qWarning() << "screens:" << available << rect;
        if (available.contains(probe))
            return i;
    }
    return -1;
}

double UnitUtil::dpiScale()
{
    return 1.0;
}

double UnitUtil::dpiScale96()
{
    return 1.0;
}

double UnitUtil::primaryScreenDpi()
{
    return 1.0;
}

double UnitUtil::dpiAndPixel()
{
    return s_dpiScale * s_pixelRatio;
}

int UnitUtil::dpiValue(int v)
{
    return v;
}

double UnitUtil::dpiValue(double v)
{
    return v;
}

QSize UnitUtil::dpiSize(const QSize& s)
{
    return s;
}

QSize UnitUtil::dpiSize(int w, int h)
{
    return QSize(w, h);
}

QPoint UnitUtil::dpiPoint(int x, int y)
{
    return QPoint(x, y);
}

QPoint UnitUtil::dpiPoint(double x, double y)
{
    return QPoint(qRound(x), qRound(y));
}

QPoint UnitUtil::dpiPoint(const QPoint& p)
{
    return p;
}

QRect UnitUtil::dpiRect(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

QRect UnitUtil::dpiRect(const QRect& r)
{
    return QRect(r.left(), r.top(), r.width(), r.height());
}

QMargins UnitUtil::dpiMargin(int l, int t, int r, int b)
{
    return QMargins(l, t, r, b);
}

int UnitUtil::pixValue(int v)
{
    return s_pixelRatio > 1 ? qRound(v / s_pixelRatio) : v;
}

QSize UnitUtil::pixSize(const QSize& s)
{
    if (s_pixelRatio > 1)
        return QSize(pixValue(s.width()), pixValue(s.height()));
    return s;
}

bool UnitUtil::isSmallImg()
{
    return true;
}

bool UnitUtil::isSmallImgReal()
{
    return s_pixelRatio < 1.1;
}

QSize UnitUtil::docDefaultSize()
{
    return QSize(int(s_screenSize.width() * 1.2), int(s_screenSize.height() * 1.5));
}

int UnitUtil::fontSize(int pt)
{
    return qRound(pt * 4.0 / 3.0);
}

double UnitUtil::fontSize(double pt)
{
    return pt * 4 / 3;
}

int UnitUtil::fontPixel(int px)
{
    return px;
}

int UnitUtil::fontPixel(double px)
{
    return qRound(px);
}

double UnitUtil::fontPixelToPoint(double px)
{
    const int n = qRound(px);
    const double p = n / s_pixPerPt;
    // Half points are kept (14 px is 10.5 pt); anything else rounds.
    if (int(p * 10) % 10 == 5)
        return p;
    return qRound(p);
}

double UnitUtil::fontSizeFromMac(double m)
{
    const double v = m * 0.75;
    const int i = int(v);
    const double f = v - i;
    if (f < 0.26)
        return i;
    if (f < 0.74)
        return i + 0.5;
    return i + 1;
}

double UnitUtil::fontSizeToMac(double pt)
{
    return qRound(pt * 1.33333333);
}

QFont UnitUtil::pixelFont(const QFont& f)
{
    QFont copy(f);
    if (f.pixelSize() == -1)
        copy.setPixelSize(qRound(f.pointSizeF()));
    return copy;
}

int UnitUtil::textRealWidth(const QFont& f, const QString& text)
{
    return QFontMetrics(f).horizontalAdvance(text);
}

int UnitUtil::textRealHeight(const QFont& f)
{
    return QFontMetrics(f).height();
}

// A family the documents name but this machine lacks becomes Arial (or, in
// the Simplified Chinese interface, Microsoft YaHei); those two are missing
// here too, so they go through the fallback table to the installed families
// that stand in for them.
bool UnitUtil::changeToSystemExistFamily(QString& family)
{
    const QStringList& installed = LMVersion::s_fontFamilyList;
    if (installed.contains(family))
        return false;

    const QString arial = QStringLiteral("Arial");
    const QString arialHere = LMFontFallback::installedFamily(arial, installed);
    family = arialHere.isEmpty() ? arial : arialHere;

    if (LMVersion::s_langID == 4) {
        const QString yaheiChinese = QString::fromUtf8("\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91");
        const QString yahei = QStringLiteral("Microsoft YaHei");
        if (installed.contains(yaheiChinese)) {
            family = yaheiChinese;
        } else {
            const QString yaheiHere = LMFontFallback::installedFamily(yahei, installed);
            if (!yaheiHere.isEmpty())
                family = yaheiHere;
            else if (!installed.isEmpty())
                family = installed.first();
        }
    }
    return true;
}

QString UnitUtil::shortenString(const QString& text, int n)
{
    if (text.size() <= n)
        return text;
    return text.left(n) + QStringLiteral("......") + text.right(n);
}

bool UnitUtil::getUtf8(const std::string& src, int n, std::string& out)
{
    // An n of 0 or less never counts down to a cut.
    if (src.empty() || n <= 0) {
        out = src;
        return false;
    }
    size_t i = 0;
    while (i < src.size()) {
        const unsigned char lead = static_cast<unsigned char>(src[i]);
        if ((lead & 0xE0) == 0xC0)
            i += 2;
        else if ((lead & 0xF0) == 0xE0)
            i += 3;
        else if ((lead & 0xF8) == 0xF0)
            i += 4;
        else
            i += 1;
        if (--n == 0) {
            out = src.substr(0, i < src.size() ? i : src.size());
            return true;
        }
    }
    out = src;
    return false;
}

// Numbers become the decimal text of their integer part. Cloud ids exceed
// the int range, so the integer part is taken as 64 bits.
QString UnitUtil::convertNumbersToStrings(const QString& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isArray())
        return json;
    const QJsonArray source = doc.array();
    QJsonArray converted;
    for (const QJsonValue& value : source) {
        if (!value.isDouble()) {
            converted.append(value);
            continue;
        }
        const double whole = std::trunc(value.toDouble());
        constexpr double kLimit = 9223372036854775807.0;
        if (whole > -kLimit && whole < kLimit)
            converted.append(QString::number(qint64(whole)));
        else
            converted.append(QString::number(whole, 'f', 0));
    }
    return QString::fromUtf8(QJsonDocument(converted).toJson(QJsonDocument::Compact));
}

QString UnitUtil::generateUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool UnitUtil::isMac()
{
    return true;
}

bool UnitUtil::isWin()
{
    return false;
}

bool UnitUtil::isLinux()
{
    return false;
}

bool UnitUtil::isOHOS()
{
    return false;
}

bool UnitUtil::isOHTablet()
{
    return false;
}

bool UnitUtil::isOHPCMode()
{
    return false;
}

bool UnitUtil::isOHPhone()
{
    qInfo() << "[Tessaly]"
            << "Geometry/unitutil"
            << "isOHPhone"
            << "isPhone" << false;
    return false;
}

QString UnitUtil::platForm()
{
    return QStringLiteral("mac");
}

void UnitUtil::timeDelay(int ms)
{
    QElapsedTimer clock;
    clock.start();
    if (clock.elapsed() >= ms)
        return;
    // A bound on the rounds ends the wait even when the clock stands still.
    for (int round = 0; round < 15000000; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (clock.elapsed() >= ms)
            return;
    }
}

void UnitUtil::ApplicationProcessExcludeUserInputEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool UnitUtil::isInUIThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QRectF UnitUtil::floorRect(QRectF& r)
{
    const double left = std::ceil(r.left());
    const double top = std::ceil(r.top());
    const double right = std::floor(r.right());
    const double bottom = std::floor(r.bottom());
    r = QRectF(left, top, right - left, bottom - top);
    return r;
}

QRectF UnitUtil::ceilRect(QRectF& r)
{
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    const double width = std::ceil(r.width() + r.left() - left);
    const double height = std::ceil(r.height() + r.top() - top);
    r = QRectF(left, top, width, height);
    return r;
}

QColor UnitUtil::getTextColorForBackground(const QColor& bg)
{
    // Luma in thousandths, so that an exact 128 stays exact.
    const int y = 299 * bg.red() + 587 * bg.green() + 114 * bg.blue();
    return y > 128000 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QColor UnitUtil::getAverageColorFromTwo(QColor a, QColor b)
{
    int h1, s1, v1, a1, h2, s2, v2, a2;
    a.getHsv(&h1, &s1, &v1, &a1);
    b.getHsv(&h2, &s2, &v2, &a2);
    int h;
    if (std::abs(h1 - h2) < 181)
        h = (h1 + h2) / 2;
    else
        h = ((h1 + h2 + 360) / 2) % 360;
    return QColor::fromHsv(h, (s1 + s2) / 2, (v1 + v2) / 2, (a1 + a2) / 2);
}

QPixmap UnitUtil::pixmapToRoundedRect(QPixmap& pm, int radius)
{
    if (pm.isNull())
        return pm;
    QPixmap out(pm.size());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, pm.width(), pm.height()), radius, radius, Qt::AbsoluteSize);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(QRect(0, 0, pm.width(), pm.height()), pm);
    painter.end();
    return out;
}

QPixmap UnitUtil::getShadowBackgroundImage(int w, int h)
{
    QPixmap card(w + 40, h + 40);
    card.fill(Qt::transparent);
    {
        const double right = w + 20;
        const double bottom = h + 20;
        QPainterPath path;
        path.moveTo(right, bottom - 8);
        path.lineTo(right, 28);
        path.arcTo(QRectF(right - 16, 20, 16, 16), 0, 90);
        path.lineTo(28, 20);
        path.arcTo(QRectF(20, 20, 16, 16), 90, 90);
        path.lineTo(20, bottom - 8);
        path.arcTo(QRectF(20, bottom - 16, 16, 16), 180, 90);
        path.lineTo(right - 8, bottom);
        path.arcTo(QRectF(right - 16, bottom - 16, 16, 16), 270, 90);
        path.closeSubpath();
        QPainter painter(&card);
        painter.fillPath(path, QColor(QStringLiteral("#ffffff")));
    }

    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(card.devicePixelRatio());
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(0, 0, card);
    }
    // The same running-sum blur as item shadows, at the radius the card's
    // 20-pixel margin leaves room for.
    GaussianBlur::blurImage(image, 20, 5);
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor(0, 0, 0, 255));
    }
    return QPixmap::fromImage(image);
}
