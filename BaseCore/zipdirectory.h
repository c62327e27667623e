#pragma once

#include "lmbase_global.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class QIODevice;

// The end record of a zip archive (the published zip format, little-endian)
// and the central directory it points to, read without trusting any count
// or length the file states.
struct LMBASE_EXPORT ZipEndRecord
{
    qint64 offset = -1; // of the signature "PK\5\6"
    quint16 commentLength = 0; // as stated; the comment may be cut by the file's end
    quint64 entryCount = 0;
    quint64 directoryOffset = 0;
    quint64 directorySize = 0;
    bool zip64 = false;

    qint64 commentLengthField() const { return offset + 20; }
    qint64 commentOffset() const { return offset + 22; }
};

struct LMBASE_EXPORT ZipDirectoryEntry
{
    QByteArray name; // as stored
    quint16 versionMadeBy = 0;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 externalAttributes = 0;
    quint64 compressedSize = 0;
    quint64 uncompressedSize = 0;

    // The Unix mode when the entry was made on a Unix system, else 0.
    quint32 unixMode() const;
    bool isDir() const;
    bool isSymLink() const;
    // A device, pipe or socket.
    bool isSpecial() const;
    QString decodedName() const;
};

class LMBASE_EXPORT ZipDirectory
{
public:
    ZipDirectory() = delete;

    // The longest comment the format can state.
    static constexpr int kMaxCommentLength = 0xffff;

    // Searches the last 65,557 bytes for the end record. A comment may
    // itself hold the signature, so of the candidates the last one whose
    // comment ends exactly at the end of the file and whose directory fits
    // before it is taken, then the last that ends the file, then the last
    // whose comment fits in the file.
    static bool findEndRecord(QIODevice& file, ZipEndRecord* record);

    // Every central directory entry, or false with the reason: a directory
    // that does not fit the file, a damaged entry, or more than
    // `maxEntries` entries.
    static bool readEntries(QIODevice& file, const ZipEndRecord& end, quint64 maxEntries,
        QVector<ZipDirectoryEntry>* entries, QString* error);
};
