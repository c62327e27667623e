#pragma once

#include "lmobjectmodule_global.h"

#include "formatrecords.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <map>

class LMColor;
class LMDocument;

// The save tables of one document: every distinct format met while its
// pages are encoded, each with the id the pages refer to it by, the
// per-page side-panel settings and the relation table.
struct LMOBJECTMODULE_EXPORT PageFormatTables
{
    std::map<ColorFormat, unsigned int> colors;
    std::map<FillFormat, unsigned int> fills;
    std::map<LineFormat, unsigned int> lines;
    std::map<ShadowFormat, unsigned int> shadows;
    std::map<LMCharFormat, unsigned int> chars;
    std::map<LMBlockFormat, unsigned int> blocks;
    std::map<LMListFormat, unsigned int> lists;
    std::map<LMImageFormat, unsigned int> images;
    std::map<unsigned int, OutlineRtConfigFormat> outlineConfigs;
    std::map<unsigned int, KanbanRtConfigFormat> kanbanConfigs;
    // Relation id -> target relative to the container's "rels" folder.
    std::map<unsigned int, QString> relations;

    void clear();
};

// The page format tables file "rels/page_formats.xml": pooling of formats
// into ids while pages are saved, writing the document's tables, and the
// process-wide tables read back before pages are decoded.
class LMOBJECTMODULE_EXPORT FormatManager
{
public:
    FormatManager() = delete;

    // Every pooled format of any kind takes its id here; ids below 100 are
    // never handed out and 0 means no format.
    static std::atomic<unsigned int> s_fmtMapID;
    // List ids, never written to the file.
    static std::atomic<unsigned int> s_listID;
    static unsigned int nextFormatID() { return s_fmtMapID.fetch_add(1); }
    static unsigned int nextListID() { return s_listID.fetch_add(1); }

    // The id of an equal record in the table, adding it with a new id when
    // there is none.
    template <typename Record>
    static unsigned int poolFormat(std::map<Record, unsigned int>& table, const Record& record)
    {
        auto found = table.find(record);
        if (found != table.end())
            return found->second;
        const unsigned int id = nextFormatID();
        table.emplace(record, id);
        return id;
    }

    // The id under which the colour is pooled in the document's colour
    // table; 0 without a document.
    static unsigned int getLMColorID(LMColor& color, LMDocument* document, const unsigned& key = 0);
    // Sets the colour from the record read under the id; an unknown id
    // leaves it untouched.
    static void getLMColor(LMColor& color, const unsigned& id);

    // Writes the document's save tables and page options; false without a
    // document or when the file could not be written completely (the old
    // file then stays and the save tables are kept).
    static bool saveAllFormatToFile(LMDocument* document, const QString& path, const unsigned& key = 0);
    // Adds the file's tables to the parse tables; relation targets are made
    // absolute under `folder` (ending in "/"). False when the file is not
    // readable XML.
    static bool parseFormats(const QString& folder, const QString& path);

    static void clearAllSaveMap(LMDocument* document, const unsigned& key = 0);
    static void clearAllParseMap();

    static std::map<unsigned int, ColorFormat> s_parseColorFormatMap;
    static std::map<unsigned int, FillFormat> s_parseFillFormatMap;
    static std::map<unsigned int, LineFormat> s_parseLineFormatMap;
    static std::map<unsigned int, ShadowFormat> s_parseShadowFormatMap;
    static std::map<unsigned int, LMCharFormat> s_parseCharFormatMap;
    static std::map<unsigned int, LMBlockFormat> s_parseBlockFormatMap;
    static std::map<unsigned int, LMListFormat> s_parseListFormatMap;
    static std::map<unsigned int, LMImageFormat> s_parseImageFormatMap;
    static std::map<unsigned int, OutlineRtConfigFormat> s_parseOutlineConfigMap;
    static std::map<unsigned int, KanbanRtConfigFormat> s_parseKanbanConfigMap;
    // Relation id -> absolute path inside the unpacked document.
    static std::map<unsigned int, QString> s_parseRelatMap;
    static QHash<unsigned int, PageOption> s_pageOptions;
};
