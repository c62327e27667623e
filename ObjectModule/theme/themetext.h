#pragma once

#include "lmobjectmodule_global.h"

#include <QString>
#include <QVector>

class QDomElement;
class LMTextFormat;

// One font entry of a font scheme: flags 0x01 bold, 0x02 italic,
// 0x04 underline, 0x08 strike-out, 0x20 vertical alignment top.
struct LMOBJECTMODULE_EXPORT ThemeTextFmt
{
    bool operator==(const ThemeTextFmt& other) const
    {
        return size == other.size && flags == other.flags && family == other.family;
    }
    bool parse(const QDomElement& element);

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
    // Writes the entry of the kind and level into the fields of the text
    // format that the user has not set (all of them with `force`).
    bool applyTextFmt(LMTextFormat& format, unsigned int kind, unsigned int level, bool force) const;

    int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    ThemeTextFmt m_entries[kSlots];
};

class LMOBJECTMODULE_EXPORT ThemeTexts
{
public:
    ThemeTexts() = default;
    ThemeTexts(const ThemeTexts&) = delete;
    ThemeTexts& operator=(const ThemeTexts&) = delete;
    ~ThemeTexts();

    void append(ThemeText* scheme);
    void clear();
    ThemeText* textThemeAt(int index) const;
    ThemeText* textThemeByID(unsigned int id) const;

    static unsigned int s_textThemeMaxID;

private:
    QVector<ThemeText*> m_list;
};
