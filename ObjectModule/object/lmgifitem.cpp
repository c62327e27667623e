#include "lmgifitem.h"

#include "lmdocument.h"
#include "lmpage.h"

#include <QMovie>
#include <QPainter>

LMGifItem::LMGifItem()
    : LMImage(kTypeGifItem)
{
    m_format = QStringLiteral("gif");
}

LMGifItem::~LMGifItem()
{
    if (m_page)
        m_page->unregisterGifItem(this);
    delete m_movie;
    m_movie = nullptr;
}

LMObject* LMGifItem::clone(int flags)
{
    LMGifItem* copy = new LMGifItem();
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMGifItem::assign(const LMObject& other, unsigned int flags)
{
    LMImage::assign(other, flags);
    const LMGifItem* source = other.objToGifItem();
    if (!source || source == this)
        return;
    delete m_movie;
    m_movie = nullptr;
    m_frames.clear();
    if (!source->m_filePath.isEmpty())
        loadFromFile(source->m_filePath);
    m_curFrame = source->m_curFrame;
    m_isPlaying = source->m_isPlaying;
    if (m_isPlaying && m_page)
        m_page->registerGifItem(this);
}

void LMGifItem::setBitmap(QPixmap& pixmap, const QString& suffix, const QString& path, bool flag)
{
    if (suffix.toLower() == QLatin1String("gif") && !path.isEmpty()) {
        loadFromFile(path);
        return;
    }
    LMImage::setBitmap(pixmap, suffix, path, flag);
}

bool LMGifItem::loadFromFile(const QString& path)
{
    if (m_page)
        m_page->unregisterGifItem(this);
    delete m_movie;
    m_movie = nullptr;
    m_frames.clear();

    QMovie* movie = new QMovie(path, QByteArray());
    if (!movie->isValid()) {
        delete movie;
        return false;
    }
    m_movie = movie;
    m_filePath = path;
    m_format = QStringLiteral("gif");
    m_movie->setCacheMode(QMovie::CacheAll);
    m_movie->jumpToFrame(0);
    m_frameCount = m_movie->frameCount();
    if (m_frameCount == 0) {
        m_movie->start();
        m_movie->stop();
        m_frameCount = m_movie->frameCount();
    }
    m_frames.reserve(std::max(m_frameCount, 0));
    for (int i = 0; i < m_frameCount; ++i) {
        m_movie->jumpToFrame(i);
        m_frames.append(m_movie->currentPixmap().copy());
    }
    m_curFrame = 0;
    if (!m_frames.isEmpty()) {
        m_pixmap = m_frames.first();
        m_width.m_value = m_pixmap.width();
        m_height.m_value = m_pixmap.height();
        m_isPlaying = true;
        if (m_page)
            m_page->registerGifItem(this);
    }
    return true;
}

void LMGifItem::play()
{
    if (!m_movie || m_frames.isEmpty())
        return;
    m_isPlaying = true;
    if (m_page)
        m_page->registerGifItem(this);
}

void LMGifItem::stop()
{
    if (m_isPlaying) {
        m_isPlaying = false;
        if (m_page)
            m_page->unregisterGifItem(this);
    }
    m_curFrame = 0;
    if (!m_frames.isEmpty()) {
        m_pixmap = m_frames.first();
        repaint();
    }
}

void LMGifItem::updateToNextFrame()
{
    if (m_frames.isEmpty() || m_frameCount <= 1)
        return;
    showFrame((m_curFrame + 1) % m_frameCount);
}

void LMGifItem::jumpToFrame(int frame)
{
    if (m_frames.isEmpty() || frame < 0 || frame >= m_frameCount)
        return;
    showFrame(frame);
    repaint();
}

void LMGifItem::showFrame(int frame)
{
    if (frame < 0 || frame >= m_frames.size())
        return;
    m_curFrame = frame;
    m_pixmap = m_frames.at(frame);
}

void LMGifItem::repaint()
{
    if (m_page)
        m_page->updateRect(getOutline2(15));
}

void LMGifItem::draw(QPainter& painter, unsigned int flags)
{
    if (!m_page || isHidden((flags & kDrawSlide) != 0) || !LMDocument::s_config.m_showImage)
        return;
    painter.save();
    if (!m_page->deviceTransform.isIdentity())
        painter.setTransform(m_page->deviceTransform, true);
    painter.setOpacity(1.0);
    if (!m_pixmap.isNull())
        painter.drawPixmap(m_outline, m_pixmap, QRectF(m_pixmap.rect()));
    painter.restore();
}
