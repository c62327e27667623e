#pragma once

#include "lmitem.h"

#include <QPixmap>
#include <QString>

class LMTable;

// A picture item (type 25); the animated picture and the mark derive from it.
class LMOBJECTMODULE_EXPORT LMImage : public LMItem
{
public:
    LMImage();
    explicit LMImage(unsigned int type);
    ~LMImage() override;

    LMImage* objToImage() override { return this; }
    const LMImage* objToImage() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    // The table the picture holds; an ordinary picture holds none.
    virtual LMTable* getTable() { return nullptr; }

    // Sets the displayed bitmap, its format from `suffix` and, when `path`
    // is not empty, its file.
    virtual void setBitmap(QPixmap& pixmap, const QString& suffix, const QString& path, bool flag);
    // Replaces the displayed bitmap and keeps the file.
    void setBitmapOnly(QPixmap& pixmap, bool flag);
    // Reloads the displayed bitmap from the file.
    void updatePixmap(bool flag);

    QString m_imagePath;
    QString m_pixFormat;
    QPixmap m_bitmap;
};
