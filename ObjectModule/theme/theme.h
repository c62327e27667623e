#pragma once

#include "lmobjectmodule_global.h"

#include "themeshape.h"

#include <QString>
#include <QStringList>

class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;
class LMShapeFormat;
class LMTextFormat;
class ThemeColor;
class ThemeEffect;
class ThemeText;

// A page theme: the IDs of its colour, effect, font and shape schemes, the
// rainbow kind and the line effect. It carries no formats itself: it finds
// its schemes in the theme manager and lets them do the applying.
class LMOBJECTMODULE_EXPORT Theme
{
public:
    Theme() = default;
    // A copy starts with empty merge lists; assignment keeps the target's.
    Theme(const Theme& other);
    Theme& operator=(const Theme& other);

    bool isSame(const Theme& other) const;
    bool operator==(const Theme& other) const;
    bool parse(const QDomElement& element);
    bool parse(QXmlStreamReader& reader);
    void saveTo(QDomElement& parent) const;
    void saveTo(XmlStreamWriter& writer) const;

    // The document's theme file: this theme with its four schemes written
    // out in full, and read back with the schemes registered in the theme
    // manager. A document scheme whose ID the manager already holds with
    // other content is registered under a new ID, so the page keeps the
    // look it was saved with.
    void saveToPage(QDomElement& parent) const;
    void parseToPage(QDomElement& element);

    // Merges the theme list of a shared theme set in `folder` into the
    // user's custom theme file. Only the merge lists of this theme change.
    void mergeDomXml(QString folder, QString sourceTag);

    void setClrThemeID(unsigned int id) { m_clrThemeID = int(id); }
    void setEffThemeID(unsigned int id) { m_effThemeID = int(id); }
    void setTextThemeID(unsigned int id) { m_textThemeID = int(id); }
    void setShpThemeID(unsigned int id) { m_shpThemeID = int(id); }

    ThemeColor* colorTheme() const;
    ThemeEffect* effectTheme() const;
    ThemeText* textTheme() const;
    ThemeShape* shpTheme() const;

    bool applyTextFmt(
        LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const;
    bool applyTextColor(
        LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const;
    bool applyShapeFmt(LMShapeFormat& format, unsigned int type, unsigned int layout, unsigned int level,
        int branch, bool force) const;
    bool applyPageFmt(LMShapeFormat& format, bool force) const;
    bool shapeStyle(
        ThemeShape::ShapeStyle& style, unsigned int type, unsigned int layout, unsigned int level) const;
    // The font settings page's default text: the preset font scheme's
    // subtopic font, and a theme colour re-based on accent 3.
    void defaultTextFormat(LMTextFormat& format);

    QStringList m_mergedIDs;
    QStringList m_mergeSources;
    int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    unsigned int m_rainbow = 0;
    // The page's line effect: 1 draws outlines and lines hand-drawn.
    unsigned int m_effect = 0;
    int m_isCloudTheme = 0;
    int m_clrThemeID = 0;
    int m_effThemeID = 0;
    int m_textThemeID = 0;
    int m_shpThemeID = 0;

private:
    void copyValues(const Theme& other);
};

// The owning list of themes, with its file ("PresetThemes.xml"), lookups,
// the default theme and the rules for adding and removing themes.
class LMOBJECTMODULE_EXPORT Themes
{
public:
    Themes() = default;
    Themes(const Themes&) = delete;
    Themes& operator=(const Themes&) = delete;
    ~Themes();

    bool parse(const QString& path);
    bool saveTo(const QString& path) const;

    void append(Theme* theme);
    int count() const { return m_themeList.size(); }
    Theme* themeAt(int index) const;
    // Out of range gives the first theme; null only for an empty list.
    Theme* operator[](int index) const;
    Theme* themeByID(unsigned int id) const;
    int themeIdx(unsigned int id) const;
    Theme* themeByName(const QString& name) const;
    Theme* defaultTheme() const;

    // 0 when the theme was added (the list owns it and its ID is set); the
    // ID of a listed theme that `isSame` it otherwise (the theme stays the
    // caller's); -1 for a null theme.
    int apendTheme(Theme* theme, bool custom);
    unsigned int uqThemeID(bool custom);
    // Only custom themes (IDs above 10000) are taken out and deleted.
    void remove(int id);
    void clear();
    // Copies of the other list's themes; the themes held before are left
    // to whoever still points at them.
    void assign(const Themes& other);

    void mergeXml(QString folder, QString sourceTag);

    int textUsedCount(int id) const;
    int effectUsedCount(int id) const;
    int shapeUsedCount(int id) const;

    QStringList m_mergedIDs;
    QList<Theme*> m_themeList;

    static unsigned int s_themeMaxID;
};

// The AP hash of a zero-terminated text, 31 bits.
LMOBJECTMODULE_EXPORT unsigned int APHash(const char* text);
// Where custom theme IDs start: the same number on every call, 10000 or more.
LMOBJECTMODULE_EXPORT unsigned int newCustomThemeID();
