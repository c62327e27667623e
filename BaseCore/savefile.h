#pragma once

#include <QSaveFile>

// Qt 5's QSaveFile::commit() renames the temporary file over the target even
// when flushing its last buffered bytes failed (a short write on a full
// disk), so a small file can be replaced by a cut one. Flush first and give
// the write up when that fails; the destructor then removes the temporary.
inline bool commitSaveFile(QSaveFile& file)
{
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
