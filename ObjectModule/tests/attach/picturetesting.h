#pragma once

#include "../object/drawtesting.h"
#include "lmimage.h"
#include "lmpage.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace picturetest {

// A picture of w x h with a red left half and a blue right half, so that
// turns and mirrors show in its pixels.
inline QPixmap twoColour(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h, Qt::red);
    painter.end();
    return QPixmap::fromImage(image);
}

// A picture on the page (under `parent` when given) with its own file of
// w x h pixels, sized w x h.
inline LMImage* pictureWithFile(LMPage* page, int w, int h, LMObject* parent = nullptr)
{
    LMImage* picture = new LMImage();
    drawtest::adopt(page, parent, picture);
    QPixmap pixmap = twoColour(w, h);
    picture->m_filePath = LMImage::newImagePathAndSave(page, pixmap, QString());
    picture->m_pixmap = pixmap;
    picture->setWidth(w);
    picture->setHeight(h);
    picture->setLocPin(QPointF(w / 2.0, h / 2.0));
    picture->updateTransform();
    picture->updateOutline(false);
    return picture;
}

} // namespace picturetest
