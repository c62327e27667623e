#pragma once

#include "lmobjectmodule_global.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

class LMMarkGroup;

// One mark definition of the mark catalogue: names, picture, label colour
// and the topics that currently carry it. Topics name a mark by its group
// name and its name.
class LMOBJECTMODULE_EXPORT LMMarkData
{
public:
    LMMarkData();

    // The held picture, or the one read from the picture path when none is
    // held; a read picture is not kept.
    QPixmap pixmap() const;
    // Reads the picture at `path` into the held picture; the picture path
    // stays as it is.
    void setPixmap(const QString& path);
    // Reads a mark picture: at most 4096 pixels in area, proportions kept.
    static QPixmap readPicture(const QString& path);

    int shapeCount() const { return m_shapeIDs.size(); }
    void addShapeID(unsigned int id);
    void removeShapeID(unsigned int id);
    // The topic IDs that also occur in `documentIDs`, ";"-joined.
    QString shapeIDStr(const QList<unsigned int>& documentIDs) const;
    // Adds the IDs of a ";"-joined list; a part that is no number reads 0.
    void updateShapeID(const QString& text);

    // The catalogue's group of this mark's group name; null when none.
    LMMarkGroup* group() const;

    QString m_groupName;
    QString m_name;
    QString m_displayName;
    QPixmap m_pixmap;
    QString m_imagePath;
    QList<unsigned int> m_shapeIDs;
    QColor m_color;
};
