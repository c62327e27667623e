#include "lmzip.h"

#include "datatrack.h"
#include "lmfilepathmanager.h"
#include "lmfileutil.h"
#include "runinglog.h"
#include "savefile.h"
#include "zipdirectory.h"

#include "folderscan.h"
#include "lmzipex.h"
#include "replacementfile.h"
#include "safeextract.h"

#include <KZip>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtDebug>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1048510;
constexpr qint64 kUnzipChunk = 1 << 18;
constexpr int kMaxFolderDepth = 600;

enum class PackStep { None, Create, Add, Close };

bool addFile(KZip& zip, const zipex::FolderEntry& entry, QString* reason)
{
    QFile in(entry.absolutePath);
    if (!in.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("cannot read %1: %2").arg(entry.absolutePath, in.errorString());
        return false;
    }
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(entry.mtimeSecs);
    if (!zip.prepareWriting(entry.relativePath, QString(), QString(), qint64(entry.size), entry.mode & 07777,
            modified, modified, modified)) {
        *reason = zip.errorString();
        return false;
    }
    QByteArray chunk;
    qint64 total = 0;
    // The archive library frees an entry's compressor only in
    // finishWriting(); an entry given up half-way is still finished, or every
    // failed save would keep its compressor's buffers.
    auto giveUp = [&](const QString& text) {
        *reason = text;
        zip.finishWriting(total);
        return false;
    };
    for (;;) {
        chunk = in.read(kUnzipChunk);
        if (chunk.isEmpty())
            break;
        total += chunk.size();
        if (total > qint64(entry.size) || !zip.writeData(chunk.constData(), chunk.size()))
            return giveUp(QStringLiteral("cannot pack %1: %2").arg(entry.absolutePath, zip.errorString()));
    }
    if (in.error() != QFileDevice::NoError || total != qint64(entry.size))
        return giveUp(
            QStringLiteral("%1 changed or could not be read while it was packed").arg(entry.absolutePath));
    if (!zip.finishWriting(total)) {
        *reason = zip.errorString();
        return false;
    }
    return true;
}

// The KArchive way: the whole folder into a new archive beside `target`,
// which replaces the target only when complete. Every file is checked, not
// only the archive as a whole (adding a folder in one call would pass over
// files that could not be read).
PackStep packWithKZip(const QString& target, const QString& folder, QString* reason)
{
    zipex::ReplacementFile out(target);
    QFile device;
    if (!out.open() || !device.open(out.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        *reason = out.errorString();
        return PackStep::Create;
    }
    KZip zip(&device);
    zip.setCompression(KZip::DeflateCompression);
    if (!zip.open(QIODevice::WriteOnly)) {
        *reason = zip.errorString();
        return PackStep::Create;
    }
    QVector<zipex::FolderEntry> entries;
    bool added = zipex::scanFolder(folder, &entries, reason);
    for (const zipex::FolderEntry& entry : entries) {
        if (!added)
            break;
        if (entry.isDir) {
            const QDateTime modified = QDateTime::fromSecsSinceEpoch(entry.mtimeSecs);
            added = zip.writeDir(
                entry.relativePath, QString(), QString(), entry.mode & 07777, modified, modified, modified);
            if (!added)
                *reason = zip.errorString();
        } else {
            added = addFile(zip, entry, reason);
        }
    }
    const bool closed = zip.close();
    device.close();
    if (!added)
        return PackStep::Add;
    if (!closed || device.error() != QFileDevice::NoError) {
        *reason = device.errorString();
        return PackStep::Close;
    }
    if (!out.commit()) {
        *reason = out.errorString();
        return PackStep::Close;
    }
    return PackStep::None;
}

bool reportPackFailure(PackStep step, const QString& who, const QString& archive, const QString& reason)
{
    static const char* const kWhat[]
        = { "", " cannot create:", " cannot addLocalDirectory:", " archive cannot close:" };
    if (step == PackStep::None)
        return true;
    const QString line = who + QLatin1String(kWhat[int(step)]) + archive;
    RuningLog::errorLog(line);
    qInfo().noquote() << __FILE__ << __LINE__ << line << reason;
    return false;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Unpacks one archive into an extraction stage, walking the archive
// library's tree of entries.
class Unpacker
{
public:
    Unpacker(zipex::ExtractionStage* stage, zipex::ExtractionBudget* budget, const QSet<QString>& skipped)
        : m_stage(stage)
        , m_budget(budget)
        , m_skipped(skipped)
    {
    }

    bool unpack(const KArchiveDirectory* folder, const QStringList& path)
    {
        if (path.size() > kMaxFolderDepth)
            return fail(QStringLiteral("folders nested too deeply"));
        const QStringList names = folder->entries();
        for (const QString& name : names) {
            const KArchiveEntry* entry = folder->entry(name);
            if (!entry)
                continue;
            if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
                || name.contains(QLatin1Char('/')))
                return fail(QStringLiteral("refused entry name \"%1\"").arg(name));
            QStringList components = path;
            components << name;
            const QString full = components.join(QLatin1Char('/'));
            const quint32 type = entry->permissions() & S_IFMT;
            if (m_skipped.contains(full) || !entry->symLinkTarget().isEmpty()
                || (type != 0 && type != S_IFREG && type != S_IFDIR)) {
                RuningLog::warning(QStringLiteral("unZip: skipped a link or special entry: ") + full);
                continue;
            }
            if (!m_budget->addEntry())
                return fail(QStringLiteral("too many entries"));
            if (entry->isDirectory()) {
                if (!m_stage->makeFolder(components))
                    return fail(m_stage->errorString());
                if (!unpack(static_cast<const KArchiveDirectory*>(entry), components))
                    return false;
                continue;
            }
            // Folder names are taken as they stand; a file's name is made one
            // this system can hold.
            components.last() = LMFileUtil::ensureFileNameValid(name);
            if (!unpackFile(static_cast<const KArchiveFile*>(entry), components))
                return false;
        }
        return true;
    }

    QString error() const { return m_error; }

private:
    bool fail(const QString& text)
    {
        if (m_error.isEmpty())
            m_error = text;
        return false;
    }

    bool unpackFile(const KArchiveFile* file, const QStringList& components)
    {
        const int fd = m_stage->createFile(components);
        if (fd < 0)
            return fail(m_stage->errorString());
        QScopedPointer<QIODevice> device(file->createDevice());
        if (!device) {
            ::close(fd);
            RuningLog::errorLog(QStringLiteral("unzip failed, create io device return null"));
            return fail(QStringLiteral("cannot read the entry ") + components.join(QLatin1Char('/')));
        }
        const qint64 declared = file->size();
        QByteArray buffer(int(kUnzipChunk), Qt::Uninitialized);
        qint64 total = 0;
        bool ok = true;
        while (ok) {
            const qint64 count = device->read(buffer.data(), buffer.size());
            if (count == 0)
                break;
            // More than the entry declared, or more than the whole archive may
            // unpack to, is refused before it reaches the disk.
            ok = count > 0 && count <= declared - total && m_budget->addBytes(quint64(count))
                && writeAll(fd, buffer.constData(), count);
            total += qMax<qint64>(count, 0);
        }
        const bool closed = ::close(fd) == 0;
        if (!ok || !closed || total != declared)
            return fail(QStringLiteral("the entry %1 is damaged, too large or could not be written")
                            .arg(components.join(QLatin1Char('/'))));
        return true;
    }

    zipex::ExtractionStage* m_stage;
    zipex::ExtractionBudget* m_budget;
    const QSet<QString>& m_skipped;
    QString m_error;
};

// Reads the central directory and refuses an archive whose names leave the
// destination, or that holds or unpacks to too much, before anything is
// written. Collects the top-level names and the entries to skip.
bool vetArchive(const QString& archive, const zipex::ExtractionBudget& budget, QSet<QString>* topLevel,
    QSet<QString>* skipped, QString* reason)
{
    QFile file(archive);
    ZipEndRecord end;
    if (!file.open(QIODevice::ReadOnly) || !ZipDirectory::findEndRecord(file, &end)) {
        *reason = QStringLiteral("no zip end record");
        return false;
    }
    QVector<ZipDirectoryEntry> entries;
    if (!ZipDirectory::readEntries(file, end, budget.maxEntries(), &entries, reason))
        return false;
    quint64 declared = 0;
    for (const ZipDirectoryEntry& entry : entries) {
        QStringList components;
        QString why;
        if (!zipex::confineEntryPath(entry.decodedName(), &components, &why)) {
            *reason = QStringLiteral("refused entry \"%1\": %2").arg(entry.decodedName(), why);
            return false;
        }
        if (components.isEmpty())
            continue;
        if (entry.isSymLink() || entry.isSpecial()) {
            skipped->insert(components.join(QLatin1Char('/')));
            continue;
        }
        topLevel->insert(components.first());
        if (!entry.isDir())
            declared += entry.uncompressedSize;
        if (declared > budget.allowedBytes()) {
            *reason = QStringLiteral("it unpacks to more than %1 bytes").arg(budget.allowedBytes());
            return false;
        }
    }
    return true;
}

} // namespace

int LMZip::zip(const QString& archive, const QDir& folder)
{
    QElapsedTimer timer;
    timer.start();
    const bool bySevenZip = LMZipEx::zip(archive, folder.absolutePath());
    if (!bySevenZip)
        DataTrack::track("seven_zip_process", "success_compression", "0");
    RuningLog::log(QStringLiteral("zip by 7z, %1, elapsed: %2 msecs")
                       .arg(bySevenZip ? QStringLiteral("success") : QStringLiteral("failed"))
                       .arg(timer.elapsed()));
    if (bySevenZip)
        return 0;
    if (zipOldWay(archive, folder) || zipAtTmp(archive, folder))
        return 0;
    return 4;
}

bool LMZip::zipOldWay(const QString& archive, const QDir& folder)
{
    QString reason;
    const PackStep step = packWithKZip(archive, folder.absolutePath(), &reason);
    return reportPackFailure(step, QStringLiteral("zipOldWay"), archive, reason);
}

bool LMZip::zipAtTmp(const QString& archive, const QDir& folder)
{
    LMTemporaryDir temporary(false);
    const QString temporaryArchive = temporary.path() + QFileInfo(archive).fileName();
    qInfo().noquote() << "zipAtTmp" << archive << folder.absolutePath() << "empty:" << folder.isEmpty();
    QString reason;
    const PackStep step = packWithKZip(temporaryArchive, folder.absolutePath(), &reason);
    if (!reportPackFailure(step, QStringLiteral("zipAtTmp"), archive, reason))
        return false;
    if (!copyTo(temporaryArchive, archive)) {
        RuningLog::errorLog(QStringLiteral("zipAtTmp copy failed:") + archive);
        return false;
    }
    return true;
}

bool LMZip::copyTo(const QString& source, const QString& target)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    if (!LMFileUtil::isFileValid(source)) {
        RuningLog::errorLog(QStringLiteral("copyTo: source is invalid, path: %1").arg(source));
        return false;
    }
    auto failure = [](const QString& line) {
        RuningLog::errorLog(line);
        qWarning().noquote() << line;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failure(
            QStringLiteral("copyTo: open source failed, error %1, path: %2").arg(in.errorString(), source));
    zipex::ReplacementFile out(target);
    if (!out.open())
        return failure(
            QStringLiteral("copyTo: open target failed, error %1, path: %2").arg(out.errorString(), target));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError || !in.atEnd()) {
                out.discard();
                return failure(
                    QStringLiteral("copyTo: read failed, error %1, path: %2").arg(in.errorString(), source));
            }
            break;
        }
        if (!out.write(chunk.constData(), chunk.size())) {
            const QString reason = out.errorString();
            out.discard();
            return failure(QStringLiteral("copyTo: write failed, source: %1, target: %2, data size: %3, error: %4")
                               .arg(source, target)
                               .arg(chunk.size())
                               .arg(reason));
        }
    }
    if (!out.commit())
        return failure(
            QStringLiteral("copyTo: commit failed, error %1, path: %2").arg(out.errorString(), target));
    return true;
}

bool LMZip::unZip(const QString& archive, const QString& destination)
{
    QElapsedTimer timer;
    timer.start();
    const zipex::ExtractLimits limits = zipex::extractLimits();
    zipex::ExtractionBudget budget(quint64(qMax<qint64>(0, QFileInfo(archive).size())), limits);
    QSet<QString> topLevel;
    QSet<QString> skipped;
    QString reason;
    if (!vetArchive(archive, budget, &topLevel, &skipped, &reason)) {
        qWarning().noquote() << "Cannot open " + archive;
        qWarning() << "Is it a valid zip file?";
        RuningLog::errorLog(QStringLiteral("unZip: %1: %2").arg(archive, reason));
        return false;
    }
    KZip zip(archive);
    if (!zip.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Cannot open " + archive;
        qWarning() << "Is it a valid zip file?";
        RuningLog::errorLog(QStringLiteral("unZip: %1: %2").arg(archive, zip.errorString()));
        return false;
    }
    zipex::ExtractionStage stage(destination);
    bool ok = stage.begin(topLevel);
    Unpacker unpacker(&stage, &budget, skipped);
    if (ok)
        ok = unpacker.unpack(zip.directory(), QStringList());
    zip.close();
    if (ok)
        ok = stage.commit();
    if (!ok) {
        const QString why = unpacker.error().isEmpty() ? stage.errorString() : unpacker.error();
        RuningLog::errorLog(QStringLiteral("unZip: %1: %2").arg(archive, why));
        qWarning() << "File copy To failed";
        stage.abandon();
        return false;
    }
    qWarning().noquote() << "unZip elapsed:" << timer.elapsed() << "ms";
    return true;
}

QByteArray LMZip::readZipComment(const QString& archive)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 20)
        return QByteArray();
    ZipEndRecord end;
    if (!ZipDirectory::findEndRecord(file, &end) || end.commentLength == 0)
        return QByteArray();
    // The stated length, and never bytes that follow it.
    const qint64 length = qMin<qint64>(end.commentLength, file.size() - end.commentOffset());
    if (length <= 0 || !file.seek(end.commentOffset()))
        return QByteArray();
    return file.read(length);
}

void LMZip::writeZipComment(const QString& archive, const QByteArray& comment)
{
    if (archive.isEmpty() || comment.isEmpty())
        return;
    if (comment.size() > ZipDirectory::kMaxCommentLength) {
        RuningLog::errorLog(
            QStringLiteral("writeZipComment: a comment of %1 bytes is longer than a zip can hold: %2")
                .arg(comment.size())
                .arg(archive));
        return;
    }
    QFile file(archive);
    if (!file.exists() || !file.open(QIODevice::ReadOnly) || file.size() < 20)
        return;
    ZipEndRecord end;
    if (!ZipDirectory::findEndRecord(file, &end))
        return;
    const qint64 size = file.size();
    const qint64 field = end.commentLengthField();
    const qint64 newEnd = field + 2 + comment.size();
    const bool oldCommentEndsTheFile = size == field + 2 + end.commentLength;

    // The new archive is the old one up to the length field, the new length
    // and comment, and, as an in-place write would leave them, any old bytes
    // past the new comment that were not the old comment's own.
    zipex::ReplacementFile out(archive);
    if (!out.open() || !file.seek(0))
        return;
    auto put = [&out](const QByteArray& bytes) { return out.write(bytes.constData(), bytes.size()); };
    bool ok = true;
    for (qint64 copied = 0; ok && copied < field;) {
        const QByteArray chunk = file.read(qMin<qint64>(kCopyChunk, field - copied));
        ok = !chunk.isEmpty() && put(chunk);
        copied += chunk.size();
    }
    const char length[2] = { char(comment.size() & 0xff), char((comment.size() >> 8) & 0xff) };
    ok = ok && out.write(length, 2) && put(comment);
    if (ok && !oldCommentEndsTheFile && size > newEnd && file.seek(newEnd)) {
        while (ok && !file.atEnd()) {
            const QByteArray chunk = file.read(kCopyChunk);
            ok = !chunk.isEmpty() && put(chunk);
        }
    }
    if (!ok) {
        out.discard();
        return;
    }
    if (!out.commit())
        RuningLog::errorLog(QStringLiteral("writeZipComment: cannot write ") + archive);
}

quint32 LMZip::getFileModificationTime(const QString& archive, const QString& entryPath)
{
    KZip zip(archive);
    if (!zip.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "无法打开压缩文件:" << archive;
        return 0;
    }
    const KArchiveDirectory* root = zip.directory();
    if (!root) {
        qWarning() << "无效的压缩文件结构";
        zip.close();
        return 0;
    }
    const KArchiveEntry* entry = root->entry(entryPath);
    if (!entry || entry->isDirectory()) {
        qWarning().noquote() << "文件不存在或为目录:" << entryPath;
        zip.close();
        return 0;
    }
    const QDateTime date = entry->date();
    quint32 seconds = 0;
    if (date.isValid()) {
        qWarning().noquote() << "文件修改时间:" << date.toString(Qt::ISODate);
        const qint64 value = date.toSecsSinceEpoch();
        seconds = value < 0 ? 0 : quint32(qMin<qint64>(value, 0xffffffffll));
    } else {
        qWarning() << "无法获取修改时间";
    }
    zip.close();
    return seconds;
}
