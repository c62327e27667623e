#pragma once

#include "lmresources_global.h"

#include <QObject>

// The program's compiled-in pictures, four resource trees, one per picture
// set: "image32" light at standard resolution, "image" light at high
// resolution, "wimage32" and "wimage" the dark ones. Every tree registers
// itself when the library is loaded; a path changes set by its set word, as
// in ":/home/image32/home/1_checkbox_default.png".
class LMRESOURCES_EXPORT LMResManager : public QObject
{
    Q_OBJECT

public:
    explicit LMResManager(QObject* parent = nullptr);

    // Registers the light high-resolution tree; once the library is loaded it
    // is already registered, and a second registration changes nothing.
    static void initQrc();
};

// Register (init) or unregister (cleanup) one tree with Qt's resource system;
// each returns 1.
LMRESOURCES_EXPORT int qInitResources_image();
LMRESOURCES_EXPORT int qInitResources_image32();
LMRESOURCES_EXPORT int qInitResources_wimage();
LMRESOURCES_EXPORT int qInitResources_wimage32();
LMRESOURCES_EXPORT int qCleanupResources_image();
LMRESOURCES_EXPORT int qCleanupResources_image32();
LMRESOURCES_EXPORT int qCleanupResources_wimage();
LMRESOURCES_EXPORT int qCleanupResources_wimage32();
