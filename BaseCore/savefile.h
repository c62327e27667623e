#pragma once

// Whole-file replacement. Every file the program writes over is replaced by
// zipex::ReplacementFile (a temporary beside the target, renamed over it
// only after a complete, flushed write); saveWholeFile() is the short form
// for content held in memory.

#include "replacementfile.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Replaces the file at `path` with `bytes` only once all of them reached the
// disk; on any failure the old file stays as it was.
inline bool saveWholeFile(const QString& path, const QByteArray& bytes)
{
    return zipex::replaceWholeFile(path, bytes);
}

// For code that still hands a QSaveFile to a writer: Qt 5's
// QSaveFile::commit() renames the temporary file over the target even when
// flushing its last buffered bytes failed (a short write on a full disk), so
// a small file can be replaced by a cut one. Flush first and give the write
// up when that fails; the destructor then removes the temporary.
inline bool commitSaveFile(QSaveFile& file)
{
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
