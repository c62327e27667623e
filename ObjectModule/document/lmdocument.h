#pragma once

#include "lmobjectmodule_global.h"

#include "actionmanager.h"
#include "formatmanager.h"
#include "lmconfig.h"
#include "lmtaskinfo.h"
#include "thememanager.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>

class LMPage;
class LMView;
class QXmlStreamReader;
class XmlStreamWriter;
class LMDocument;
class QTextImageFormat;

// Stores the picture of an inline picture format while the document is
// saved and writes its "Name" on the picture's element; at other times the
// name is the format's own.
LMOBJECTMODULE_EXPORT void textImageSaveFunc(const QTextImageFormat& format, QDomElement& image, LMDocument* document);

// A document: its pages, the view that shows it and the document-wide
// settings its objects read.
class LMOBJECTMODULE_EXPORT LMDocument
{
public:
    LMDocument();
    LMDocument(const LMDocument&) = delete;
    LMDocument& operator=(const LMDocument&) = delete;
    virtual ~LMDocument();

    // Takes a reference on the page and appends it.
    void addPage(LMPage* page);
    void clearPages();
    const QList<LMPage*>& pages() const { return m_pages; }
    LMPage* pageByIndex(int index) const;
    LMPage* pageByID(unsigned int id) const;
    LMPage* pageByName(const QString& name) const;
    // The page being shown and edited: the current page, else the first.
    LMPage* page() const;
    void setCurPage(LMPage* page);
    QString createPageName();

    LMView* view() const { return m_view; }

    // Whether the file the document was read from was written by version
    // major.minor or older; false for a document not read from a file.
    bool isLowVersionDoc(int major, int minor) const;
    // The version of the file the document was read from; a negative major
    // for a new document.
    int m_fileVersionMajor = -1;
    int m_fileVersionMinor = 0;
    // The file the document was read from or last saved to; empty while it
    // has never been saved. Relative link paths are taken against its folder.
    QString m_filePath;
    void setView(LMView* view) { m_view = view; }

    QString tempResourceDir() const { return m_tempResourceDir; }
    void setTempResourceDir(const QString& path) { m_tempResourceDir = path; }

    // The undo and redo lists of the document.
    ActionManager m_actionManager;
    bool m_modified = false;
    // Whether callouts take part in the layout ("CalloutLayout").
    bool m_calloutLayout = false;
    // The S-time-line width new topics of the document start with
    // ("TimelineWidth"), taken from the settings when the document is made.
    int m_timelineWidth = 1000;
    // The IDs of the document's clip-art objects, one entry per clip art.
    QList<unsigned int> m_clipArtIDs;
    int m_pageNameCounter = 0;

    // Pictures stored while the document is saved: the media folder of the
    // container being assembled (ending in "media/"; empty when no save is
    // under way), the relationship counter every picture writer takes its
    // number from, the files already written in this save by picture cache
    // key, and the relationship list of the save (may be null).
    QString m_mediaFolder;
    int m_relsCounter = 0;
    QHash<qint64, QString> m_savedPixmapNames;
    // The media names given to attached files in this save, by their path.
    QHash<QString, QString> m_savedMediaNames;
    QDomElement m_relsElement;
    // The document file the save under way replaces (empty for a first
    // save), from which media files that cannot be written are recovered.
    QString m_previousFilePath;
    // Every media file name taken in the save under way: pictures, marks,
    // attachments and pen data share the one folder.
    QSet<QString> m_mediaNames;
    // A media file name for `wanted` that no other media file of this save
    // has (and no file of the media folder), taken for the caller: `wanted`
    // itself when it is free, else its base name with "-1", "-2", ...
    QString takeMediaName(const QString& wanted);
    // Copies media file `fileName` of the document file `previousFile` to
    // `target`; returns where the file is to be found from now on
    // (`fallback`, recreated from the copy when missing, or `target` without
    // a fallback), or empty when the previous file does not hold it.
    QString originalMediaFiles(
        const QString& previousFile, const QString& fileName, const QString& target, const QString& fallback);

    // The pictures of the document being loaded: relationship id to the
    // unpacked media file, and the folder the document was unpacked into.
    static QHash<QString, QString> s_relsImgMap;
    static QString s_relsImgRoot;
    // The file a relationship id names, or empty: unknown ids, and files
    // that are not plain files inside s_relsImgRoot (a symbolic link, a
    // path that leads out of it), give none.
    static QString relsImgPath(const QString& id);

    // The page format tables of the save under way, filled while the pages
    // are encoded and written to "rels/page_formats.xml"; the key selects
    // nothing, a document keeps one set.
    std::map<ColorFormat, unsigned int>& getSaveColorFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.colors;
    }
    std::map<FillFormat, unsigned int>& getSaveFillFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.fills;
    }
    std::map<LineFormat, unsigned int>& getSaveLineFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.lines;
    }
    std::map<ShadowFormat, unsigned int>& getSaveShadowFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.shadows;
    }
    std::map<LMCharFormat, unsigned int>& getSaveCharFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.chars;
    }
    std::map<LMBlockFormat, unsigned int>& getSaveBlockFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.blocks;
    }
    std::map<LMListFormat, unsigned int>& getSaveListFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.lists;
    }
    std::map<LMImageFormat, unsigned int>& getSaveImageFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.images;
    }
    std::map<unsigned int, OutlineRtConfigFormat>& getSaveOutlineCfgFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.outlineConfigs;
    }
    std::map<unsigned int, KanbanRtConfigFormat>& getSaveKanbanCfgFormatMap(const unsigned& = 0)
    {
        return m_saveFormats.kanbanConfigs;
    }
    std::map<unsigned int, QString>& getSaveRelatMap(const unsigned& = 0) { return m_saveFormats.relations; }
    void clearAllSaveMap() { m_saveFormats.clear(); }

    // The document's identity ("DocGuid"), a braced UUID; the mark
    // catalogue keys the document's own mark groups by it.
    QString m_docGuid;
    // The IDs of every shape and topic of every page, page by page.
    void allShapeID(QList<unsigned int>& ids) const;

    // The task calendar and the task display settings ("GanttOption").
    // Weekday flags are Monday first; times are seconds after local
    // midnight.
    int m_taskFormatType = 0;
    int m_taskVisibleType = 0;
    bool m_workDays[7] = { true, true, true, true, true, false, false };
    unsigned int m_majorTick = 3;
    unsigned int m_minorTick = 0;
    unsigned int m_startDate = 0;
    unsigned int m_finishDate = 0;
    unsigned int m_startTime = kDefaultStartTime;
    unsigned int m_finishTime = kDefaultFinishTime;
    int m_unitWidth = 100;
    bool m_changeMinor = false;
    bool m_showTimePointInGantt = true;
    bool m_showDurationNoDecimal = false;
    ExceptDates m_exceptDates;
    static constexpr unsigned int kDefaultStartTime = 28800;
    static constexpr unsigned int kDefaultFinishTime = 57600;

    // The date format of task dates chosen by the task format type; empty
    // for the default.
    QString getTaskFormatStr() const;
    bool isTaskVisible(const LMTaskInfo& task) const;
    // Reads the "GanttOption" section the reader stands on, up to its end.
    // A working day that does not end after it starts (which every working
    // time conversion divides by) is replaced by the default 08:00 to 16:00.
    void parseGanttOption(QXmlStreamReader& reader);
    void saveGanttOption(XmlStreamWriter& writer) const;
    // Whether start and finish make a working day of at least one hour
    // within one day.
    static bool isValidWorkTime(unsigned int startTime, unsigned int finishTime);

    // Pictures of marks this document carries for catalogue marks that have
    // none, by group name + ":" + mark name. They stay with the document
    // rather than entering the process-wide catalogue.
    QHash<QString, QPixmap> m_markPictures;

    // Group names of the document being read mapped to the catalogue group
    // that stands for them; emptied before every load.
    static QMap<QString, QString> s_resourceGroupName;
    // The fonts this document carries: requested family to the family its
    // file registered under, and font files looked for that were missing.
    // Kept per document so that loading one document never changes the
    // names another writes; s_saveMutex guards m_savedFont, because
    // backups are written on worker threads.
    QMap<QString, QString> m_savedFont;
    QSet<QString> m_inValidFontPath;
    static QMutex s_saveMutex;

    // The streamed twin of textImageSaveFunc; `picture` is the picture when
    // the caller already loaded it.
    void textImageSaveFunc(const QTextImageFormat& format, XmlStreamWriter& writer, const QPixmap& picture);
    // The document's own temporary folder for clipboard and media files
    // ("commonTmp" for an empty name), ending in "/"; made when missing.
    static QString clipFolder(const QString& name);
    QString clipFolderName() const { return m_randomName; }
    // Whether a picture file may be read on behalf of the document: only
    // files of the program's temporary folders, of the document's unpacked
    // container or of the container being loaded are; a document never
    // makes the program read another file of the machine.
    static bool isOwnPictureFile(const QString& path, const LMDocument* document);

    // Serialises document loading; held while shared tables load.
    static QMutex s_loadMutex;
    // The program's one settings object.
    static LMConfig s_config;
    // Every theme and theme scheme of the program.
    static ThemeManager s_themeManager;

    // Files the program made for pictures taken into texts; remembered once
    // each so that they can be cleaned up with the other temporary files.
    static void addTemplateFileName(const QString& path);
    static QStringList templateFileNames();

private:
    QString m_randomName;
    QList<LMPage*> m_pages;
    LMView* m_view = nullptr;
    LMPage* m_curPage = nullptr;
    QString m_tempResourceDir;
    PageFormatTables m_saveFormats;
};
