#pragma once

#include "lmobjectmodule_global.h"

#include <QString>

// A cover record of an item. Covers reach the model only through the binary
// page files, which read and write them; the model carries them unchanged so
// that a document that holds them still holds them after an edit and a save.
struct LMCover
{
    unsigned int id = 0;
    QString color; // "#rrggbb", or empty for none
    int status = 0;
    unsigned int parentId = 0;
    int type = 0;
    int startIndex = -1;
    int endIndex = -1;
    int lineStyle = 0;

    bool operator==(const LMCover& other) const
    {
        return id == other.id && color == other.color && status == other.status && parentId == other.parentId
            && type == other.type && startIndex == other.startIndex && endIndex == other.endIndex
            && lineStyle == other.lineStyle;
    }
};
