#pragma once

#include "lmgeometry_global.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QVector>

#include <atomic>

class QDomElement;

// The flat record the listings hand out, and the record of the cloud list.
struct LMGEOMETRY_EXPORT RecFileInfo
{
    bool top = false;
    qint32 type = 0;
    QString name;
    QString displayPath;
    QString path;
    QString coopFileKey;
    QString thumbnail;
    qint64 timeStamp = 0;
    qint64 id = 0;
    qint64 fileSizeByte = 0;
    QString coopFilePrefix;
    qint64 coopFileFolderId = 0;
    qint64 pinTimeStamp = 0;
    // Carried for the list views; the manager neither reads nor sets them.
    bool extraFlagA = true;
    bool extraFlagB = true;
    QString extraText;

    // Not symmetric: a record without id but with a collaboration key is
    // matched by key, one without either by path, id and key together, any
    // other by path and id.
    bool operator==(const RecFileInfo& other) const;
    bool operator!=(const RecFileInfo& other) const { return !(*this == other); }
};

// The application's memory of where the user has been: recent documents
// (local, team cloud, Google Drive), their folders, the signed-in user's
// cloud documents, three remembered folders and the thumbnail folder.
// Pinned ("top") entries stand before the others. One manager lives in the
// settings object; the lists survive a restart through "RecentFiles.xml" and
// the per-user "RecentCloudFiles.xml".
class LMGEOMETRY_EXPORT LMRecentFileManager
{
public:
    // Kind codes, also stored in the list files. 0 asks addOpenFileInfo and
    // addSaveFileInfo to classify by the path.
    enum eLocation : quint32 {
        eLocal = 1,
        ePersonal = 2,
        eTeam = 3,
        eGoogleDrive = 4,
        eDropbox = 5,
        eCoop = 6,
    };

    struct LMGEOMETRY_EXPORT RecFile
    {
        bool top = false;
        quint32 type = 0;
        QString path;
        QString teamName;
        QString thumbnail;
        qint64 timeStamp = 0;
        qint64 pinTimeStamp = 0;

        // Thumbnail and pin time are not compared.
        bool operator==(const RecFile& other) const;
        bool operator!=(const RecFile& other) const { return !(*this == other); }
    };

    LMRecentFileManager();
    LMRecentFileManager(const LMRecentFileManager& other);
    // Copies everything but the cloud list, which stays the target's own.
    LMRecentFileManager& operator=(const LMRecentFileManager& other);

    // Recording.
    void addOpenFileInfo(const QString& path, unsigned int type, const QString& teamName);
    void addSaveFileInfo(const QString& path, unsigned int type, const QString& teamName);
    void addRecentFile(const QString& path, unsigned int type, const QString& teamName);
    void addRecentFolder(const QString& path, unsigned int type, const QString& teamName);
    void setRecentFileFolder(const QString& path);
    void setSymbolFolder(const QString& path);
    void setLibraryFolder(const QString& path);
    // The preview picture of a document: named by the MD5 of its path, in
    // the thumbnail folder.
    QString replaceSpecialCharacters(const QString& path) const;

    // Removing.
    void delRecentFile(const RecFile& file);
    void delRecentFile(const QString& path);
    void delRecentFolder(int index);
    void delCloudRecentFile(const QString& path, eLocation location);
    void delAllCloudFile(eLocation location);

    // Pinning.
    bool moveRecentFileTop(const RecFile& file);
    void moveRecentFileNotTop(const RecFile& file);
    bool moveRecentFileTop(const RecFileInfo& info, bool cloud);
    bool moveRecentFileNotTop(const RecFileInfo& info, bool cloud);
    bool moveRecentFolderTop(int index);
    void moveRecentFolderNotTop(int index);
    int notTopFileFirstIndex(bool cloud) const;
    int notTopFolderFirstIndex() const;

    // Cloud list.
    void appendCloudFile(RecFileInfo info);
    bool updateCloudFileTimeStamp(const RecFileInfo& info);
    void appendRecentCloudFiles(QVector<RecFileInfo>& out) const;

    // Listing and renaming.
    void getRecentFiles(QVector<RecFileInfo>& out, bool merge, const QString& excludePath);
    void getRecentFolder(QVector<RecFileInfo>& out);
    static bool localFileExists(RecFileInfo& info);
    void findAndReplaceRecentFileIndexByDocPath(RecFileInfo& info, const QString& newName);

    // The list files.
    void load();
    bool parse(QDomElement& root);
    void save();
    void saveCloudRecentFiles(QString userId);
    void loadFromCloudRecFiles(QDomElement& root);

    // A user id from the server names a folder: letters, digits, "_" and
    // "-" only, and not empty.
    static bool isValidUserId(const QString& userId);
    // The user's "RecentCloudFiles.xml"; empty for an invalid id. The
    // folders are not created.
    static QString cloudRecentFilesPath(const QString& userId);

    // "RecentFiles.xml" has been loaded in this process. Set only once the
    // lists are filled, so a reader on another thread never sees it early.
    static std::atomic<bool> s_isLoaded;

    int m_maxCount;
    QString m_recentFileFolder;
    QString m_libraryFolder;
    QString m_symbolFolder;
    QString m_thumbnailFolder;
    QList<RecFile> m_recentFiles;
    QList<RecFile> m_recentFolders;
    QList<RecFileInfo> m_cloudFiles;
};

// Remembers for this process only the folder of the last inserted picture.
class LMGEOMETRY_EXPORT LMRuntimeRecentFileManager
{
public:
    LMRuntimeRecentFileManager() = delete;

    static void setImageOpenFolder(const QString& path);
    static QString imageOpenFolder();

private:
    static QMutex s_mutex;
    static QString s_imageOpenFolder;
};
