#pragma once

#include "lmobjectmodule_global.h"

#include <QString>
#include <QVector>

class QDomElement;
class Themes;
class LMTextFormat;

// One font entry of a font scheme: flags 0x01 bold, 0x02 italic,
// 0x04 underline, 0x08 strike-out, 0x20 vertical alignment top.
struct LMOBJECTMODULE_EXPORT ThemeTextFmt
{
    bool operator==(const ThemeTextFmt& other) const
    {
        return size == other.size && flags == other.flags && family == other.family;
    }
    bool operator!=(const ThemeTextFmt& other) const { return !(*this == other); }
    bool parse(const QDomElement& element);
    void saveTo(QDomElement& element) const;
    // Size, family, bold, italic and underline of a text format, as a map
    // made into a theme gives them.
    void fromTextFormat(const LMTextFormat& format);

    unsigned int flags = 0;
    double size = 10;
    QString family = QStringLiteral("Arial");
};

// A font scheme: one font entry per kind of text (central topic, main
// topics, subtopics, deeper levels, floating topic, callout, summary topic,
// relationship, ordinary text box, other text boxes).
class LMOBJECTMODULE_EXPORT ThemeText
{
public:
    static constexpr int kSlots = 10;

    static int slotFor(unsigned int kind, unsigned int level);

    bool parse(const QDomElement& element);
    void saveTo(QDomElement& parent) const;
    // All ten entries equal; name and ID take no part.
    bool isSameInTheme(const ThemeText& other) const;
    // Merges the font schemes of a shared theme set in `folder` into the
    // user's custom font file; no member of this scheme changes.
    void mergeDomXml(QString folder, QString tag);
    // Writes the entry of the kind and level into the fields of the text
    // format that the user has not set (all of them with `force`).
    bool applyTextFmt(LMTextFormat& format, unsigned int kind, unsigned int level, bool force) const;

    int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    ThemeTextFmt m_entries[kSlots];
};

// A list of font schemes. It deletes only custom schemes (IDs above
// 10000) when it removes them.
class LMOBJECTMODULE_EXPORT ThemeTexts
{
public:
    ThemeTexts() = default;
    ThemeTexts(const ThemeTexts&) = delete;
    ThemeTexts& operator=(const ThemeTexts&) = delete;
    ~ThemeTexts();

    // Appends the schemes of a font-scheme file; false, with nothing read,
    // when the file cannot be read, is not well-formed or has another root.
    bool parse(const QString& path);
    bool saveTo(const QString& path) const;
    // Drops what the list held (without deleting it) and takes copies of
    // the other list's schemes.
    void assign(const ThemeTexts& other);

    void append(ThemeText* scheme);
    // 0 when the scheme was added with a new ID; the ID of an equal scheme
    // already held otherwise (the scheme then stays the caller's); -1 for
    // a null scheme.
    int apendThemeText(ThemeText* scheme, bool custom);
    unsigned int uqTextThemeID(bool custom);
    void remove(int id);
    void clear();
    // Removes the custom schemes that no theme of `themes` uses.
    void clearUnused(const Themes& themes);
    void mergeXml(QString folder, QString tag);
    int count() const { return m_list.size(); }
    ThemeText* textThemeAt(int index) const;
    // Out of range gives the first scheme; null only for an empty list.
    ThemeText* operator[](int index) const;
    // The last scheme of that name.
    ThemeText* textThemeByName(const QString& name) const;
    ThemeText* textThemeByID(unsigned int id) const;
    int textThemeIndex(unsigned int id) const;

    static unsigned int s_textThemeMaxID;

private:
    QVector<ThemeText*> m_list;
};
