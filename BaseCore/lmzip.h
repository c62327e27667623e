#pragma once

#include "lmbase_global.h"

#include <QByteArray>
#include <QDir>
#include <QString>

// Packs folders into zip archives and unpacks archives into folders: every
// document save and open, every Office export and every backup goes through
// here. Packing tries the in-process 7-Zip archiver first and falls back to
// the KArchive writer, first beside the target and then through the
// per-process temporary folder; each way replaces the target only with a
// complete archive. Unpacking never lets an entry out of its destination.
class LMBASE_EXPORT LMZip
{
public:
    LMZip() = default;

    // 0 when the archive was written, 4 when every way failed.
    int zip(const QString& archive, const QDir& folder);
    bool zipOldWay(const QString& archive, const QDir& folder);
    bool zipAtTmp(const QString& archive, const QDir& folder);

    // Replaces `target` only after every byte of `source` was written.
    static bool copyTo(const QString& source, const QString& target);

    // True when every entry was unpacked. Entries named outside the
    // destination (absolute, or climbing up with "..") make it fail, links
    // and special entries are skipped, and an archive that unpacks to
    // implausibly much or holds too many entries is refused. On failure
    // nothing of the archive is left behind. `destination` is not changed.
    bool unZip(const QString& archive, const QString& destination);

    // The comment of the archive's end record, at most 65,535 bytes; empty
    // when there is none or no end record is found.
    static QByteArray readZipComment(const QString& archive);
    // Sets the comment; a comment longer than the format allows is refused.
    // The archive is replaced only by a complete new copy.
    static void writeZipComment(const QString& archive, const QByteArray& comment);

    // The entry's modification time in seconds since 1970 (UTC), 0 on any
    // failure.
    static quint32 getFileModificationTime(const QString& archive, const QString& entry);
};
