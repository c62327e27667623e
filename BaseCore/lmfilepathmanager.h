#pragma once

#include "lmbase_global.h"

#include <QString>

class QDomDocument;

// Name of the default autosave folder inside the configuration folder.
extern LMBASE_EXPORT const char* const kAutoSave;

// Where the program keeps its per-user files. An empty path always means
// failure; the reason is in the run log.
class LMBASE_EXPORT LMFilePathManager
{
public:
    LMFilePathManager() = delete;

    static QString configPath(const QString& name = QString());
    static QString configDir(const QString& name = QString());

    static QString templatePath(const QString& name = QString());
    static QString templateFolder(const QString& name = QString());
    static QString templatePathName(const QString& name);

    static QString fileRandName();
    static QString shortRandName();
    static QString fileIndStr();
    static QString folderIndStr();

    static QString autosaveFilePath(const QString& folder);
    static QString macAppPath();

    // Refuses anything that is not inside the configuration folder or the
    // per-process temporary folder.
    static void removeDir(const QString& path, bool whole);

    static bool loadXmlFile(QDomDocument& document, const QString& path);
};

// One temporary subfolder for its holder, made on first use.
class LMBASE_EXPORT LMTemporaryDir
{
public:
    explicit LMTemporaryDir(bool remove);
    ~LMTemporaryDir();

    LMTemporaryDir(const LMTemporaryDir&) = delete;
    LMTemporaryDir& operator=(const LMTemporaryDir&) = delete;

    QString path();

private:
    QString m_path;
    bool m_remove;
};
