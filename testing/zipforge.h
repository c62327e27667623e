#pragma once

// Builds zip archives byte by byte for tests, including the kinds no honest
// writer makes: names that climb out of the destination, links, sizes that
// lie, long comments.

#include <QByteArray>
#include <QList>

#include <zlib.h>

namespace tessaly::test {

struct ForgedEntry
{
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    // Unix mode in the high 16 bits of the external attributes (host Unix).
    quint32 unixMode = 0100644;
    // What the headers claim the data unpacks to; -1 for the truth.
    qint64 declaredSize = -1;
    // The name in the local header when it differs from the directory's.
    QByteArray localName = QByteArray();
};

inline QByteArray le16(quint32 value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xff);
    bytes[1] = char((value >> 8) & 0xff);
    return bytes;
}

inline QByteArray le32(quint32 value)
{
    return le16(value & 0xffff) + le16(value >> 16);
}

inline QByteArray rawDeflate(const QByteArray& data)
{
    z_stream stream {};
    deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline QByteArray le64(quint64 value)
{
    return le32(quint32(value)) + le32(quint32(value >> 32));
}

// `zip64`: the end record points to a zip64 end record for its counts and
// offsets, as archives of many or large entries do.
inline QByteArray forgeZip(
    const QList<ForgedEntry>& entries, const QByteArray& comment = QByteArray(), bool zip64 = false)
{
    QByteArray archive;
    QByteArray directory;
    for (const ForgedEntry& entry : entries) {
        const QByteArray packed = entry.deflate ? rawDeflate(entry.data) : entry.data;
        const quint32 crc = quint32(
            crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
        const quint32 size = quint32(entry.declaredSize < 0 ? entry.data.size() : entry.declaredSize);
        const quint32 offset = quint32(archive.size());
        const quint16 method = entry.deflate ? 8 : 0;
        const quint16 flags = 0x0800; // names in UTF-8
        const QByteArray localName = entry.localName.isEmpty() ? entry.name : entry.localName;
        archive += "PK\x03\x04" + le16(20) + le16(flags) + le16(method) + le16(0) + le16(0x21) + le32(crc)
            + le32(quint32(packed.size())) + le32(size) + le16(quint32(localName.size())) + le16(0)
            + localName + packed;
        const bool isDir = entry.name.endsWith('/') || (entry.unixMode & 0170000) == 0040000;
        directory += "PK\x01\x02" + le16(0x031E) + le16(20) + le16(flags) + le16(method) + le16(0)
            + le16(0x21) + le32(crc) + le32(quint32(packed.size())) + le32(size)
            + le16(quint32(entry.name.size())) + le16(0) + le16(0) + le16(0) + le16(0)
            + le32((entry.unixMode << 16) | (isDir ? 0x10 : 0)) + le32(offset) + entry.name;
    }
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    if (zip64) {
        const quint64 recordOffset = quint64(archive.size());
        archive += "PK\x06\x06" + le64(44) + le16(45) + le16(45) + le32(0) + le32(0)
            + le64(quint64(entries.size())) + le64(quint64(entries.size())) + le64(quint64(directory.size()))
            + le64(directoryOffset);
        archive += "PK\x06\x07" + le32(0) + le64(recordOffset) + le32(1);
        archive += "PK\x05\x06" + le16(0xffff) + le16(0xffff) + le16(0xffff) + le16(0xffff)
            + le32(0xffffffffu) + le32(0xffffffffu) + le16(quint32(comment.size())) + comment;
        return archive;
    }
    archive += "PK\x05\x06" + le16(0) + le16(0) + le16(quint32(entries.size()))
        + le16(quint32(entries.size())) + le32(quint32(directory.size())) + le32(directoryOffset)
        + le16(quint32(comment.size())) + comment;
    return archive;
}

} // namespace tessaly::test
