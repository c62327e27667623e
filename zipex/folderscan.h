#pragma once

#include "lmzipex_global.h"

#include <QString>
#include <QVector>

namespace zipex {

// One file or folder below a folder that is being packed.
struct FolderEntry
{
    QString relativePath; // "/"-separated, no leading or trailing "/"
    QString absolutePath;
    bool isDir = false;
    quint64 size = 0;
    qint64 mtimeSecs = 0;
    quint32 mtimeNsecs = 0;
    quint32 mode = 0; // Unix permission and type bits
};

// Everything below `folder`, hidden entries included, each folder before
// its content and names in byte order, so that the same folder always packs
// the same way. Links are followed like the files and folders they point
// to; a link back into a folder being walked is left out, and so are
// sockets, pipes and devices. False, with the reason, when the folder is
// missing or an entry cannot be examined (a dangling link, for one).
LMZIPEX_EXPORT bool scanFolder(const QString& folder, QVector<FolderEntry>* entries, QString* error);

} // namespace zipex
