#pragma once

#include "lmzipex_global.h"

#include <QByteArray>
#include <QString>

namespace zipex {

// A new file written beside its target under a hidden temporary name and
// renamed over the target only when it is complete and on disk, so that a
// failed write leaves the old file as it was. An existing target's
// permissions carry over. Whatever has not been committed is removed.
class LMZIPEX_EXPORT ReplacementFile
{
public:
    explicit ReplacementFile(const QString& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool open();
    // The descriptor of the temporary file, -1 before open() or after the end.
    int handle() const { return m_fd; }
    QString temporaryPath() const { return m_tempPath; }

    // Writes everything or reports failure (remembered for commit()).
    bool write(const void* data, qint64 size);
    // Marks the content as bad, so that commit() refuses it.
    void fail(const QString& reason);

    bool commit();
    void discard();

    QString errorString() const { return m_error; }

private:
    void setError(const QString& text);

    QString m_target;
    QString m_tempPath;
    QString m_error;
    int m_fd = -1;
    bool m_failed = false;
};

// Replaces the file at `path` with `bytes` through a ReplacementFile: the
// old file stays as it was unless all of them reached the disk. On failure
// `error` (when given) says why.
LMZIPEX_EXPORT bool replaceWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace zipex
