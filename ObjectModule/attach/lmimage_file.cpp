// Reading and writing picture files with bounded decoding.
#include "lmimage.h"

#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmfileutil.h"
#include "lmpage.h"
#include "runtimeuniquegenerator.h"

#include "runinglog.h"
#include "savefile.h"
#include "unitutil.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

void logRefusal(const QString& what, const QString& why)
{
    RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("LMImage::loadPixmap"), QString(),
        QStringLiteral("picture %1 not read: %2").arg(what, why)));
}

// The size that holds at most `budget` pixels with the proportions of
// `size`; `size` itself when it fits.
QSize budgetSize(const QSize& size, double budget)
{
    const double area = double(size.width()) * double(size.height());
    if (area <= budget)
        return size;
    const double ratio = double(size.width()) / double(size.height());
    const int height = std::max(1, int(std::lround(std::sqrt(budget / ratio))));
    const int width = std::max(1, int(std::lround(ratio * height)));
    return QSize(width, height);
}

// Decodes through `reader` once its header is known to fit: a picture whose
// size cannot be told before decoding, or that declares more than the
// decode ceiling, is refused, since decoding it could claim gigabytes.
QImage readBounded(QImageReader& reader, double budget, const QString& what)
{
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty()) {
        if (reader.canRead())
            logRefusal(what, QStringLiteral("its size is not declared"));
        return QImage();
    }
    if (double(declared.width()) * double(declared.height()) > double(LMImage::kMaxDecodePixels)) {
        logRefusal(
            what, QStringLiteral("it declares %1 x %2 pixels").arg(declared.width()).arg(declared.height()));
        return QImage();
    }
    const QSize target = budgetSize(declared, budget);
    if (target != declared)
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // A reader that ignored the scaled size hands back the full picture.
    const QSize fitted = budgetSize(image.size(), budget);
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

double budgetOf(qint64 maxPixels, double scale)
{
    const double budget = double(maxPixels) * scale * scale;
    return std::isfinite(budget) ? std::max(1.0, budget) : double(LMImage::kMaxDecodePixels);
}

QPixmap toPixmap(const QImage& image)
{
    if (image.isNull())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(UnitUtil::s_pixelRatio);
    return pixmap;
}

} // namespace

QPixmap LMImage::loadPixmapFromFile(const QString& path, qint64 maxPixels, double scale)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return QPixmap();
    const double budget = budgetOf(maxPixels, scale);
    {
        QImageReader reader(path);
        const QImage image = readBounded(reader, budget, path);
        if (!image.isNull())
            return toPixmap(image);
    }
    // A file whose suffix does not match its content is decoded by content.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return toPixmap(readBounded(reader, budget, path));
}

QPixmap LMImage::loadPixmapFromData(const QByteArray& bytes, qint64 maxPixels, double scale)
{
    if (bytes.isEmpty())
        return QPixmap();
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return QPixmap();
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return toPixmap(readBounded(reader, budgetOf(maxPixels, scale), QStringLiteral("data")));
}

QPixmap LMImage::loadPixmapFromFile(const QString& path, const QSize& size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap pixmap = loadPixmapFromFile(path, qint64(size.width()) * size.height(), 1.0);
    if (!pixmap.isNull() && pixmap.size() != size) {
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(UnitUtil::s_pixelRatio);
    }
    return pixmap;
}

QImage LMImage::loadImageFromFile(const QString& path, qint64 maxPixels, double scale)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    const double budget = budgetOf(maxPixels, scale);
    {
        QImageReader reader(path);
        const QImage image = readBounded(reader, budget, path);
        if (!image.isNull())
            return image;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return readBounded(reader, budget, path);
}

QPixmap LMImage::parseErrorSuffixImage(const QString& path)
{
    // Bounded like every other read: the suffix may lie about the content.
    return loadPixmapFromFile(path, kMaxDecodePixels, 1.0);
}

QSize LMImage::getImageOriginalSize(const QString& path)
{
    if (path.isEmpty())
        return QSize(-1, -1);
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QImageReader content(&file);
            content.setDecideFormatFromContent(true);
            size = content.size();
        }
    }
    return size.isValid() ? size : QSize(-1, -1);
}

QPixmap LMImage::bitmapOriginal(int budget, double scale) const
{
    if (!m_filePath.isEmpty()) {
        const QPixmap pixmap = loadPixmapFromFile(m_filePath, budget, scale);
        if (!pixmap.isNull())
            return pixmap;
    }
    return m_pixmap;
}

// --- Names and places of picture files -------------------------------------

namespace {
// Backups name pictures from their own threads, so both counters are atomic.
std::atomic<qint64> s_baseNameCounter { 0 };
std::atomic<int> s_longNameCounter { 0 };

QString suffixOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}
} // namespace

QString LMImage::newImageBaseName(const QString& tail)
{
    return QStringLiteral("img") + QString::number(QDateTime::currentMSecsSinceEpoch())
        + QString::number(s_baseNameCounter.fetch_add(1)) + tail;
}

QString LMImage::imageTempName(const QString& name, const QString& suffix)
{
    const QString suf = suffix.isEmpty() ? suffixOf(name) : suffix;
    return newImageBaseName(QString()) + QLatin1Char('.') + suf;
}

QString LMImage::imageTempPath(const QString& name, QString& folderKey)
{
    if (folderKey.isEmpty())
        folderKey = RuntimeUniqueGenerator::generateString(RuntimeUniqueGenerator::Milliseconds);
    QString f = name;
    if (f.contains(QLatin1Char('/')))
        f = LMFileUtil::fileName(f);
    QString suf = suffixOf(name);
    if (!isNormalImageSuffix(suf)) {
        f.remove(QLatin1Char('.') + suf, Qt::CaseSensitive);
        suf = formatToSuffix(suf);
        f += QLatin1Char('.') + suf;
    }
    if (f.size() > 40) {
        const int count = s_longNameCounter.fetch_add(1) + 1;
        f = f.left(30) + QStringLiteral("%1").arg(count % 1000, 4, 10, QLatin1Char('0')) + QLatin1Char('.')
            + suf;
    }
    const QString temp = LMFilePathManager::templatePath();
    // Without a temporary folder there is nowhere to put the file; an empty
    // base would put it at the root of the file system.
    if (temp.isEmpty())
        return QString();
    const QString root = temp + QStringLiteral("/ImgPath/");
    if (QDir().mkpath(root + folderKey)) {
        if (f.isEmpty())
            f = imageTempName(QString(), QString());
        return root + folderKey + QLatin1Char('/') + f;
    }
    return LMFilePathManager::templatePath(imageTempName(QFileInfo(f).completeBaseName(), suf));
}

QString LMImage::newImagePathAndSave(LMPage* page, QPixmap& pixmap, const QString& sourcePath)
{
    if (!page)
        return QString();
    QString path;
    do {
        const QString name = sourcePath.isEmpty()
            ? imageTempName(QString(), QStringLiteral("png"))
            : imageTempName(LMFileUtil::fileName(sourcePath), QString());
        path = imageTempPath(name, page->resImgFolder);
    } while (page->m_imageNames.contains(LMFileUtil::fileName(path)));
    page->m_imageNames.append(LMFileUtil::fileName(path));
    bool copied = false;
    if (!sourcePath.isEmpty()) {
        QImageReader reader(sourcePath);
        if (reader.size() == pixmap.size())
            copied = QFile::copy(sourcePath, path);
    }
    if (!copied)
        pixmap.save(path, QFileInfo(path).suffix().toLatin1().constData());
    pixmap.setDevicePixelRatio(UnitUtil::s_pixelRatio);
    return path;
}

bool LMImage::changeImageName(const QString& name)
{
    const QString old = LMFileUtil::fileName(m_filePath);
    if (!m_page || old.isEmpty())
        return false;
    QString path = m_filePath;
    path.replace(old, name, Qt::CaseSensitive);
    if (path == m_filePath)
        return true;
    // Pointing the picture at a file that was never written would lose it.
    if (!QFile::copy(m_filePath, path)) {
        RuningLog::errorLog(
            QStringLiteral("changeImageName: copy failed: ") + m_filePath + QStringLiteral(" -> ") + path);
        return false;
    }
    m_filePath = path;
    m_page->m_imageNames.removeAll(old);
    m_page->m_imageNames.append(name);
    return true;
}

bool LMImage::saveToFile(const QString& path, QString& suffix)
{
    const bool table = isTable();
    if (table)
        updatePixmap(false);
    const bool reuse = !table && !m_filePath.isEmpty();
    const int quality = (m_format == QLatin1String("JPEG") || m_format == QLatin1String("JPG")) ? 100 : -1;
    const bool hasSuffix = !QFileInfo(path).suffix().isEmpty();
    const QString variant = hasSuffix ? QStringLiteral("2") : QStringLiteral("1");
    const QString prefix = QStringLiteral("save image failed(") + variant + QStringLiteral("), ");
    QString base;
    QString format = m_format;
    if (hasSuffix) {
        format = suffixToFormat(QFileInfo(path).suffix());
        suffix = formatToSuffix(format);
        base = path.left(path.lastIndexOf(QLatin1Char('.')) + 1);
    } else {
        base = path + QLatin1Char('.');
    }
    if (reuse) {
        if (!m_filePath.endsWith(suffix))
            suffix = formatToSuffix(suffixOf(m_filePath));
        const QString target = base + suffix;
        if (LMFileUtil::copyFile(m_filePath, target, true))
            return true;
        if (!QFileInfo::exists(m_filePath))
            RuningLog::errorLog(prefix + QStringLiteral("source image not found: ") + m_filePath);
        else if (QFileInfo::exists(target))
            RuningLog::errorLog(prefix + QStringLiteral("target image already exists: ") + target);
        else
            RuningLog::errorLog(
                prefix + QStringLiteral("file copy error: ") + m_filePath + QStringLiteral(" -> ") + target);
    }
    const QString target = base + suffix;
    if (m_pixmap.isNull()) {
        RuningLog::errorLog(prefix + QStringLiteral("pixmap is null"));
        return false;
    }
    if (format.isEmpty()) {
        RuningLog::errorLog(prefix + QStringLiteral("pix format is empty: ") + target);
        return false;
    }
    // The target may be a file of the user's: replaced only after a complete
    // write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_pixmap.save(&buffer, format.toLatin1().constData(), quality) || !saveWholeFile(target, bytes)) {
        RuningLog::errorLog(prefix + QStringLiteral("pixmap save error: ") + target);
        return false;
    }
    return true;
}

namespace {
template <typename Picture> bool savePicture(const Picture& picture, const QString& path)
{
    if (picture.isNull() || path.isEmpty())
        return false;
    const QString suffix = QFileInfo(path).suffix();
    QString target = path + QStringLiteral(".png");
    QString format = QStringLiteral("PNG");
    int quality = -1;
    if (!suffix.isEmpty()) {
        format = LMImage::suffixToFormat(suffix);
        const QString s = LMImage::formatToSuffix(format);
        target = path.left(path.lastIndexOf(QLatin1Char('.')) + 1) + s;
        if (s == QLatin1String("jpeg") || s == QLatin1String("jpg"))
            quality = 100;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format.toLatin1().constData(), quality))
        return false;
    buffer.close();
    return saveWholeFile(target, bytes);
}
} // namespace

bool LMImage::savePixmapToFile(const QPixmap& pixmap, const QString& path)
{
    return savePicture(pixmap, path);
}

bool LMImage::saveImageToFile(const QImage& image, const QString& path)
{
    return savePicture(image, path);
}

bool LMImage::isNormalImageSuffix(const QString& suffix)
{
    static const QStringList normal = { QStringLiteral("PNG"), QStringLiteral("BMP"), QStringLiteral("JPG"),
        QStringLiteral("JPEG"), QStringLiteral("PPM"), QStringLiteral("XBM"), QStringLiteral("XPM"),
        QStringLiteral("TIF"), QStringLiteral("TIFF"), QStringLiteral("ICO") };
    return normal.contains(suffix.toUpper());
}

QString LMImage::suffixToFormat(const QString& suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("pgm") || s == QLatin1String("pbm"))
        return QStringLiteral("PPM");
    static const QStringList known = { QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("ppm"), QStringLiteral("xbm"), QStringLiteral("xpm"), QStringLiteral("tif"),
        QStringLiteral("tiff"), QStringLiteral("ico") };
    return known.contains(s) ? s.toUpper() : QStringLiteral("PNG");
}

QString LMImage::formatToSuffix(const QString& format)
{
    const QString f = format.toUpper();
    static const QStringList known = { QStringLiteral("BMP"), QStringLiteral("JPG"), QStringLiteral("JPEG"),
        QStringLiteral("PPM"), QStringLiteral("XBM"), QStringLiteral("XPM"), QStringLiteral("TIF"),
        QStringLiteral("TIFF"), QStringLiteral("ICO") };
    return known.contains(f) ? f.toLower() : QStringLiteral("png");
}

bool LMImage::isProcessTempFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return false;
    const QString root = QFileInfo(LMFilePathManager::templatePath()).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    return !root.isEmpty() && !canonical.isEmpty() && canonical.startsWith(root + QLatin1Char('/'));
}
