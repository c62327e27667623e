#include "zipdirectory.h"

#include <QFile>
#include <QIODevice>

#include <sys/stat.h>

namespace {

constexpr int kEndRecordSize = 22;
constexpr int kCentralHeaderSize = 46;
constexpr int kZip64LocatorSize = 20;
constexpr int kZip64EndRecordSize = 56;
// A central directory describes entries in about a hundred bytes each; one
// far beyond what any document or export needs is not read into memory.
constexpr quint64 kMaxDirectoryBytes = 256ull << 20;

quint16 u16(const QByteArray& bytes, qint64 at)
{
    return quint16(quint8(bytes[int(at)]) | (quint8(bytes[int(at + 1)]) << 8));
}

quint32 u32(const QByteArray& bytes, qint64 at)
{
    return quint32(u16(bytes, at)) | (quint32(u16(bytes, at + 2)) << 16);
}

quint64 u64(const QByteArray& bytes, qint64 at)
{
    return quint64(u32(bytes, at)) | (quint64(u32(bytes, at + 4)) << 32);
}

QByteArray readAt(QIODevice& file, qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0 || !file.seek(offset))
        return QByteArray();
    const QByteArray bytes = file.read(length);
    return bytes.size() == length ? bytes : QByteArray();
}

// Fills the 64-bit fields from the zip64 end record when the locator sits
// right before the end record.
void readZip64(QIODevice& file, ZipEndRecord* record)
{
    const QByteArray locator = readAt(file, record->offset - kZip64LocatorSize, kZip64LocatorSize);
    if (locator.size() != kZip64LocatorSize || !locator.startsWith("PK\x06\x07"))
        return;
    const quint64 at = u64(locator, 8);
    if (at > quint64(record->offset))
        return;
    const QByteArray end = readAt(file, qint64(at), kZip64EndRecordSize);
    if (end.size() != kZip64EndRecordSize || !end.startsWith("PK\x06\x06"))
        return;
    record->zip64 = true;
    record->entryCount = u64(end, 32);
    record->directorySize = u64(end, 40);
    record->directoryOffset = u64(end, 48);
}

} // namespace

quint32 ZipDirectoryEntry::unixMode() const
{
    return (versionMadeBy >> 8) == 3 ? externalAttributes >> 16 : 0;
}

bool ZipDirectoryEntry::isDir() const
{
    return name.endsWith('/') || (unixMode() & S_IFMT) == S_IFDIR || (externalAttributes & 0x10);
}

bool ZipDirectoryEntry::isSymLink() const
{
    return (unixMode() & S_IFMT) == S_IFLNK;
}

bool ZipDirectoryEntry::isSpecial() const
{
    const quint32 type = unixMode() & S_IFMT;
    return type != 0 && type != S_IFREG && type != S_IFDIR && type != S_IFLNK;
}

QString ZipDirectoryEntry::decodedName() const
{
    // Bit 11 says UTF-8; other names are read as the archive library reads
    // them, in the system's encoding.
    return (flags & 0x0800) ? QString::fromUtf8(name) : QFile::decodeName(name);
}

bool ZipDirectory::findEndRecord(QIODevice& file, ZipEndRecord* record)
{
    const qint64 size = file.size();
    if (size < kEndRecordSize)
        return false;
    const qint64 tailStart = qMax<qint64>(0, size - (kEndRecordSize + kMaxCommentLength));
    const QByteArray tail = readAt(file, tailStart, size - tailStart);
    if (tail.isEmpty())
        return false;

    qint64 best[3] = { -1, -1, -1 }; // ends the file and fits; ends the file; fits
    for (qint64 i = tail.size() - kEndRecordSize; i >= 0; --i) {
        if (tail[int(i)] != 'P' || tail[int(i + 1)] != 'K' || tail[int(i + 2)] != 5 || tail[int(i + 3)] != 6)
            continue;
        const qint64 commentEnd = tailStart + i + kEndRecordSize + u16(tail, i + 20);
        const qint64 offset = tailStart + i;
        const quint64 directorySize = u32(tail, i + 12);
        const quint64 directoryOffset = u32(tail, i + 16);
        const bool directoryFits = directoryOffset == 0xffffffffu || directorySize == 0xffffffffu
            || directoryOffset + directorySize <= quint64(offset);
        if (commentEnd == size && directoryFits && best[0] < 0)
            best[0] = i;
        if (commentEnd == size && best[1] < 0)
            best[1] = i;
        if (commentEnd <= size && best[2] < 0)
            best[2] = i;
        if (best[0] >= 0)
            break;
    }
    qint64 at = -1;
    for (qint64 candidate : best) {
        if (candidate >= 0) {
            at = candidate;
            break;
        }
    }
    if (at < 0)
        return false;
    ZipEndRecord found;
    found.offset = tailStart + at;
    found.commentLength = u16(tail, at + 20);
    found.entryCount = u16(tail, at + 10);
    found.directorySize = u32(tail, at + 12);
    found.directoryOffset = u32(tail, at + 16);
    if (found.entryCount == 0xffff || found.directorySize == 0xffffffffu
        || found.directoryOffset == 0xffffffffu)
        readZip64(file, &found);
    *record = found;
    return true;
}

bool ZipDirectory::readEntries(QIODevice& file, const ZipEndRecord& end, quint64 maxEntries,
    QVector<ZipDirectoryEntry>* entries, QString* error)
{
    entries->clear();
    if (end.directorySize > kMaxDirectoryBytes
        || end.directoryOffset + end.directorySize > quint64(end.offset)) {
        *error = QStringLiteral("the central directory does not fit the archive");
        return false;
    }
    const QByteArray directory = readAt(file, qint64(end.directoryOffset), qint64(end.directorySize));
    if (directory.size() != qint64(end.directorySize)) {
        *error = QStringLiteral("the central directory cannot be read");
        return false;
    }
    qint64 at = 0;
    while (at < directory.size()) {
        if (directory.size() - at < kCentralHeaderSize
            || !directory.mid(int(at), 4).startsWith("PK\x01\x02")) {
            *error = QStringLiteral("a damaged central directory entry at %1").arg(end.directoryOffset + at);
            return false;
        }
        if (quint64(entries->size()) >= maxEntries) {
            *error = QStringLiteral("more than %1 entries").arg(maxEntries);
            return false;
        }
        ZipDirectoryEntry entry;
        entry.versionMadeBy = u16(directory, at + 4);
        entry.flags = u16(directory, at + 8);
        entry.method = u16(directory, at + 10);
        entry.compressedSize = u32(directory, at + 20);
        entry.uncompressedSize = u32(directory, at + 24);
        const qint64 nameLength = u16(directory, at + 28);
        const qint64 extraLength = u16(directory, at + 30);
        const qint64 commentLength = u16(directory, at + 32);
        entry.externalAttributes = u32(directory, at + 38);
        const qint64 next = at + kCentralHeaderSize + nameLength + extraLength + commentLength;
        if (next > directory.size()) {
            *error = QStringLiteral("a central directory entry runs past the directory");
            return false;
        }
        entry.name = directory.mid(int(at + kCentralHeaderSize), int(nameLength));
        // The zip64 extra field holds, in this order, the sizes the header
        // could not: uncompressed, then compressed.
        qint64 extra = at + kCentralHeaderSize + nameLength;
        const qint64 extraEnd = extra + extraLength;
        while (extraEnd - extra >= 4) {
            const quint16 id = u16(directory, extra);
            const qint64 length = u16(directory, extra + 2);
            if (extra + 4 + length > extraEnd)
                break;
            if (id == 0x0001) {
                qint64 field = extra + 4;
                if (entry.uncompressedSize == 0xffffffffu && field + 8 <= extra + 4 + length) {
                    entry.uncompressedSize = u64(directory, field);
                    field += 8;
                }
                if (entry.compressedSize == 0xffffffffu && field + 8 <= extra + 4 + length)
                    entry.compressedSize = u64(directory, field);
            }
            extra += 4 + length;
        }
        entries->append(entry);
        at = next;
    }
    return true;
}
