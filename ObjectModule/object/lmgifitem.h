#pragma once

#include "lmimage.h"

#include <QPixmap>
#include <QVector>

class QMovie;

// An animated picture (type 42): every frame of its GIF file is decoded
// once and kept; the picture shows one of them and moves on by one frame
// whenever its page advances the animations it knows of.
class LMOBJECTMODULE_EXPORT LMGifItem : public LMImage
{
public:
    LMGifItem();
    ~LMGifItem() override;

    LMGifItem* objToGifItem() override { return this; }
    const LMGifItem* objToGifItem() const override { return this; }

    LMObject* clone(int flags) override;
    void draw(QPainter& painter, unsigned int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;
    void setBitmap(QPixmap& pixmap, const QString& suffix, const QString& path, bool flag) override;

    // True when the file could be opened as an animation.
    bool loadFromFile(const QString& path);
    void play();
    void pause() { m_isPlaying = false; }
    void stop();
    void updateToNextFrame();
    void jumpToFrame(int frame);

    bool isPlaying() const { return m_isPlaying; }
    int currentFrame() const { return m_curFrame; }
    int frameCount() const { return m_frameCount; }
    const QVector<QPixmap>& frames() const { return m_frames; }

private:
    void showFrame(int frame);
    void repaint();

    QMovie* m_movie = nullptr;
    int m_curFrame = 0;
    int m_frameCount = 0;
    bool m_isPlaying = false;
    QVector<QPixmap> m_frames;
};
