#pragma once

#include "lmbase_global.h"

#include <QDateTime>
#include <QSet>
#include <QString>

// Operations on files and folders shared by the model, the zip code and the
// main program.
class LMBASE_EXPORT LMFileUtil
{
public:
    LMFileUtil() = delete;

    static bool isFileValid(const QString& path);
    static QString fileName(const QString& path);
    static qint64 getSize(const QString& path);
    static qint64 getFolderSize(const QString& path);
    static qint64 getFileSize(const QString& path);
    static QString getAbsoluteDirPath(const QString& path);

    // Replaces the destination only after the whole source was copied; a
    // failed read or write leaves the old destination and gives false.
    static bool copyFile(const QString& source, const QString& destination, bool flag = true);

    static void clearFiles(const QString& folder, bool recursive);
    static void removeFiles(const QString& folder, const QSet<QString>& keep);

    static QString ensureFileNameValid(const QString& name);
    static QString ensureFilePathValid(const QString& path);
    static bool arePathsSame(const QString& a, const QString& b);
    static QString removeFileUriPrefix(const QString& text);

    static QDateTime getCreationTime(const QString& path);
    static bool setCreationTime(const QString& path, const QDateTime& time);
};
