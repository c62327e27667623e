// Cropping, quarter turns and mirroring of a pure picture. Each writes a new
// picture file, so the file always holds what the picture shows; a crop
// keeps the uncropped picture so that it can be changed or reset later.
#include "lmimage.h"

#include "lmpage.h"
#include "runinglog.h"
#include "unitutil.h"

#include <QTransform>

#include <cmath>

namespace {
constexpr qint64 kCropBudget = 2000000;
constexpr qint64 kTurnBudget = 10000000;

bool refuseNull(const QPixmap& pixmap, const QString& what, const QString& path)
{
    if (!pixmap.isNull())
        return false;
    // Writing the empty result would replace the picture by an empty file.
    RuningLog::errorLog(what + QStringLiteral(": picture not readable: ") + path);
    return true;
}
} // namespace

QPixmap LMImage::pixmapForCropping() const
{
    return loadPixmapFromFile(isCropped() ? m_croppingOriginalPath : m_filePath, kCropBudget, 1.0);
}

void LMImage::crop(const QRectF& r)
{
    if (!isPurePicture())
        return;
    const bool cropped = isCropped();
    const QString source = cropped ? m_croppingOriginalPath : m_filePath;
    const QPixmap src = loadPixmapFromFile(source, kCropBudget, 1.0);
    const QPixmap base = cropped ? m_croppingOriginalBitmap : m_pixmap;
    const int left = qRound(r.x() * src.width());
    const int top = qRound(r.y() * src.height());
    const int cw = qRound(r.width() * src.width());
    const int ch = qRound(r.height() * src.height());
    const int dw = qRound(base.width() * r.width());
    const int dh = qRound(base.height() * r.height());
    const double nw = r.width() / m_croppingRectRatio.width() * width();
    const double nh = r.height() / m_croppingRectRatio.height() * height();
    if (cw < 1 || ch < 1 || dw < 1 || dh < 1 || nw < 1 || nh < 1) {
        if (cropped) {
            m_filePath = m_croppingOriginalPath;
            m_pixmap = m_croppingOriginalBitmap;
            setWidth(m_croppingOriginalSize.width());
            setHeight(m_croppingOriginalSize.height());
            m_croppingRectRatio = QRectF(0, 0, 1, 1);
            updateTransform();
            updateOutline(false);
        }
        return;
    }
    if (refuseNull(src, QStringLiteral("crop"), source))
        return;
    const QPointF oldOrigin = m_croppingRectRatio.topLeft();
    m_croppingRectRatio = r;
    if (!cropped) {
        m_croppingOriginalBitmap = m_pixmap;
        m_croppingOriginalPath = m_filePath;
        m_croppingOriginalSize = QSizeF(width(), height());
    }
    if (!(m_parent && m_parent->objToTSShape())) {
        const QSizeF g = m_croppingOriginalSize;
        const QPointF local((r.x() + r.width() * 0.5 - oldOrigin.x()) * g.width(),
            (r.y() + r.height() * 0.5 - oldOrigin.y()) * g.height());
        setLocPin(m_transform.map(local));
    }
    QPixmap copy = src.copy(left, top, cw, ch);
    m_filePath = newImagePathAndSave(m_page, copy, QString());
    m_pixmap = copy.scaled(QSize(dw, dh), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (qint64(m_pixmap.width()) * m_pixmap.height() < 10000)
        m_pixmap = copy;
    setWidth(nw);
    setHeight(nh);
    updateTransform();
    updateOutline(false);
}

void LMImage::resetCrop()
{
    if (!isPurePicture() || !isCropped())
        return;
    const QSizeF g = m_croppingOriginalSize;
    if (m_croppingRectRatio.x() != 0 || m_croppingRectRatio.y() != 0) {
        const QPointF local(0.5 * g.width() - m_croppingRectRatio.x() * g.width(),
            0.5 * g.height() - m_croppingRectRatio.y() * g.height());
        setLocPin(m_transform.map(local));
    }
    m_filePath = m_croppingOriginalPath;
    m_pixmap = m_croppingOriginalBitmap;
    setWidth(g.width());
    setHeight(g.height());
    clearCroppingContext();
    updateTransform();
    updateOutline(false);
}

void LMImage::rotate90(bool clockwise)
{
    if (!isPurePicture())
        return;
    const double angle = clockwise ? 90 : -90;
    const QPixmap file = loadPixmapFromFile(m_filePath, kTurnBudget, 1.0);
    if (refuseNull(file, QStringLiteral("rotate90"), m_filePath))
        return;
    QTransform turn;
    turn.rotate(angle);
    QPixmap turned = file.transformed(turn, Qt::SmoothTransformation);
    m_filePath = newImagePathAndSave(m_page, turned, QString());
    m_pixmap = m_pixmap.transformed(turn, Qt::SmoothTransformation);
    if (isCropped())
        updateCroppingDataWhenRotate90(angle);
    const LMReal w = m_width;
    m_width = m_height;
    m_height = w;
    updateTransform();
    updateOutline(false);
}

void LMImage::updateCroppingDataWhenRotate90(double angle)
{
    if (!isCropped())
        return;
    const QPixmap u = loadPixmapFromFile(m_croppingOriginalPath, kTurnBudget, 1.0);
    if (refuseNull(u, QStringLiteral("rotate90"), m_croppingOriginalPath))
        return;
    QTransform turn;
    turn.rotate(angle);
    m_croppingOriginalBitmap = m_croppingOriginalBitmap.transformed(turn, Qt::SmoothTransformation);
    QPixmap turned = u.transformed(turn, Qt::SmoothTransformation);
    m_croppingOriginalPath = newImagePathAndSave(m_page, turned, QString());
    m_croppingOriginalSize = m_croppingOriginalSize.transposed();
    const double W = u.width();
    const double H = u.height();
    const QRectF pixels(m_croppingRectRatio.x() * W, m_croppingRectRatio.y() * H,
        m_croppingRectRatio.width() * W, m_croppingRectRatio.height() * H);
    QRectF mapped = turn.mapRect(pixels);
    const double turnedW = H;
    const double turnedH = W;
    if (mapped.x() < 0)
        mapped.moveLeft(mapped.x() + turnedW);
    if (mapped.y() < 0)
        mapped.moveTop(mapped.y() + turnedH);
    m_croppingRectRatio = QRectF(
        mapped.x() / turnedW, mapped.y() / turnedH, mapped.width() / turnedW, mapped.height() / turnedH);
}

void LMImage::horMirror()
{
    if (!isPurePicture())
        return;
    const QPixmap file = loadPixmapFromFile(m_filePath, kTurnBudget, 1.0);
    if (refuseNull(file, QStringLiteral("horMirror"), m_filePath))
        return;
    const QTransform mirror = QTransform::fromScale(-1, 1);
    QPixmap mirrored = file.transformed(mirror, Qt::SmoothTransformation);
    m_filePath = newImagePathAndSave(m_page, mirrored, QString());
    m_pixmap = m_pixmap.transformed(mirror, Qt::SmoothTransformation);
    if (isCropped())
        updateCroppingDataWhenHorMirror();
}

void LMImage::updateCroppingDataWhenHorMirror()
{
    if (!isCropped())
        return;
    const QPixmap u = loadPixmapFromFile(m_croppingOriginalPath, kTurnBudget, 1.0);
    if (refuseNull(u, QStringLiteral("horMirror"), m_croppingOriginalPath))
        return;
    const QTransform mirror = QTransform::fromScale(-1, 1);
    m_croppingOriginalBitmap = m_croppingOriginalBitmap.transformed(mirror, Qt::SmoothTransformation);
    QPixmap mirrored = u.transformed(mirror, Qt::SmoothTransformation);
    m_croppingOriginalPath = newImagePathAndSave(m_page, mirrored, QString());
    m_croppingRectRatio.moveLeft(1 - m_croppingRectRatio.x() - m_croppingRectRatio.width());
}

QSize LMImage::getResetSize() const
{
    if (m_pixmap.isNull())
        return QSize(-1, -1);
    const double s = UnitUtil::dpiAndPixel();
    const int w = qRound(m_pixmap.width() / s);
    const int h = qRound(m_pixmap.height() / s);
    if (std::abs(qint64(w) * h - 40000) <= 300)
        return QSize(w, h);
    const double ratio = h == 0 ? 1.0 : double(w) / double(h);
    const double m = std::sqrt(40000 * ratio);
    return QSize(int(std::min(double(w), m)), int(std::min(double(h), m / ratio)));
}

bool LMImage::isAspectRatioChanged() const
{
    const QPixmap file = loadPixmapFromFile(m_filePath, kCropBudget, 1.0);
    if (file.isNull() || height() == 0 || file.height() == 0)
        return false;
    return !qFuzzyCompare(double(file.width()) / file.height(), width() / height());
}

double LMImage::getRealWhRatio() const
{
    const QPixmap file = loadPixmapFromFile(m_filePath, kCropBudget, 1.0);
    if (file.isNull() || file.height() <= 0)
        return -1.0;
    return double(file.width()) / double(file.height());
}
