#pragma once

#include "lmzipex_global.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace zipex {

// How much an archive may unpack to. An archive is refused when it has more
// entries than `maxEntries`, or unpacks to more than `maxTotalBytes`, or to
// more than `maxRatio` times its own size once that exceeds
// `ratioFloorBytes` (a document of pictures and text compresses far less;
// a zip bomb far more).
struct ExtractLimits
{
    quint64 maxEntries = 100000;
    quint64 maxTotalBytes = 32ull << 30;
    quint64 ratioFloorBytes = 256ull << 20;
    quint64 maxRatio = 100;
};

LMZIPEX_EXPORT ExtractLimits extractLimits();
// For callers that know their archives are small, and for tests.
LMZIPEX_EXPORT void setExtractLimits(const ExtractLimits& limits);

// The entry's place below the destination as folder components: "\" is
// part of a name, empty and "." components are dropped (no component left
// means the destination itself). False, with the reason, for an absolute
// name, a ".." component, a NUL character or absurd nesting.
LMZIPEX_EXPORT bool confineEntryPath(const QString& name, QStringList* components, QString* reason);

// Counts entries and unpacked bytes against the limits for one archive.
class LMZIPEX_EXPORT ExtractionBudget
{
public:
    ExtractionBudget(quint64 archiveBytes, const ExtractLimits& limits);

    quint64 allowedBytes() const { return m_allowedBytes; }
    quint64 maxEntries() const { return m_maxEntries; }

    bool addEntry();
    bool addBytes(quint64 bytes);

private:
    quint64 m_allowedBytes;
    quint64 m_maxEntries;
    quint64 m_entries = 0;
    quint64 m_bytes = 0;
};

// Unpacking happens in a private folder inside the destination, and its
// content moves into the destination only when everything was unpacked:
// files of the same name are replaced, other files stay. A failure (or
// destroying the stage without commit()) removes what was unpacked and,
// when the destination did not exist before, the destination too. Nothing
// is ever written through a link: a link in the destination where a folder
// of the archive must go fails the commit before anything moves.
class LMZIPEX_EXPORT ExtractionStage
{
public:
    explicit ExtractionStage(const QString& destination);
    ~ExtractionStage();
    ExtractionStage(const ExtractionStage&) = delete;
    ExtractionStage& operator=(const ExtractionStage&) = delete;

    // `topLevelNames`: the first components of the archive's entries, which
    // the private folder's name must not take.
    bool begin(const QSet<QString>& topLevelNames);
    bool makeFolder(const QStringList& components);
    // A new, empty file (its folders made as needed), open for writing; -1
    // on failure. The caller closes it.
    int createFile(const QStringList& components);

    bool commit();
    void abandon();

    QString errorString() const { return m_error; }
    QString stagingPath() const { return m_staging; }

private:
    bool ensureFolders(const QStringList& components, int count);
    void setError(const QString& text);

    QString m_destination;
    QString m_staging;
    QString m_createdTop; // the outermost folder begin() had to make, if any
    QString m_error;
    bool m_committed = false;
};

} // namespace zipex
