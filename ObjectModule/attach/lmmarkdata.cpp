#include "lmmarkdata.h"

#include "lmimage.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"

#include <QSet>
#include <QStringList>

namespace {

// Mark pictures are small: 64 x 64 for a square one.
constexpr qint64 kMarkPictureArea = 4096;

} // namespace

LMMarkData::LMMarkData()
    : m_name(QStringLiteral("/marks/number/1.png"))
    , m_displayName(m_name)
    , m_color(235, 235, 235)
{
}

QPixmap LMMarkData::readPicture(const QString& path)
{
    QPixmap picture = LMImage::loadPixmapFromFile(path, kMarkPictureArea, 1.0);
    if (!picture.isNull() && picture.width() != 64)
        picture = LMImage::scalePixmap(picture, kMarkPictureArea);
    return picture;
}

QPixmap LMMarkData::pixmap() const
{
    if (!m_pixmap.isNull() || m_imagePath.isEmpty())
        return m_pixmap;
    return readPicture(m_imagePath);
}

void LMMarkData::setPixmap(const QString& path)
{
    m_pixmap = readPicture(path);
}

void LMMarkData::addShapeID(unsigned int id)
{
    if (!m_shapeIDs.contains(id))
        m_shapeIDs.append(id);
}

void LMMarkData::removeShapeID(unsigned int id)
{
    if (id != 0)
        m_shapeIDs.removeAll(id);
}

QString LMMarkData::shapeIDStr(const QList<unsigned int>& documentIDs) const
{
    const QSet<unsigned int> present(documentIDs.begin(), documentIDs.end());
    QString text;
    for (unsigned int id : m_shapeIDs) {
        if (present.contains(id))
            text += QString::number(id) + QLatin1Char(';');
    }
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

void LMMarkData::updateShapeID(const QString& text)
{
    if (text.isEmpty())
        return;
    QSet<unsigned int> present(m_shapeIDs.begin(), m_shapeIDs.end());
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const unsigned int id = part.toUInt();
        if (!present.contains(id)) {
            present.insert(id);
            m_shapeIDs.append(id);
        }
    }
}

LMMarkGroup* LMMarkData::group() const
{
    return LMMarkSheet::getInstance()->groupByName(m_groupName);
}
