#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"
#include "lmshapeformat.h"

#include <QString>
#include <QVector>

class QDomDocument;
class QDomElement;
class QXmlStreamReader;
class Themes;
class LMTextFormat;
class ThemeRainbow;

// An effect scheme: one shape format per kind of item and level (topics of
// the map, circle, bubble and sector layouts by level; floating topics,
// callouts, summaries, boundaries, connectors, relationships, text boxes),
// the text colours per kind, the page background and the rainbow colouring.
class LMOBJECTMODULE_EXPORT ThemeEffect
{
public:
    static constexpr int kShapeSlots = 28;
    static constexpr int kTextSlots = 10;

    ThemeEffect();
    ThemeEffect(const ThemeEffect& other);
    ThemeEffect& operator=(const ThemeEffect& other);
    ~ThemeEffect();

    // Reads a "ThemeEffect" element, the older form without layout
    // elements included; false, with nothing changed, for a null element.
    bool parse(const QDomElement& element);
    // The same from a reader on the scheme's start element; the reader
    // ends on its end. `scratch` owns the DOM copies of the small parts
    // whose readers take elements.
    bool parse(QXmlStreamReader& reader, QDomDocument& scratch);
    // Appends a "ThemeEffect" element. With `inheritLayouts` the circle,
    // bubble and sector formats are written as references to the map
    // formats; without it only those equal to them are.
    void saveTo(QDomElement& parent, bool inheritLayouts) const;
    // Equal as far as a theme goes: fills and lines of every slot, theme
    // references of the text colours, background and rainbow.
    bool isSameInTheme(const ThemeEffect& other) const;
    // Merges the effect schemes of a shared theme set in `folder` into the
    // user's custom effect file; no member of this scheme changes.
    void mergeDomXml(QString folder);

    // Map slots 0 to 3: false for any other index.
    bool getShapeFmt(LMShapeFormat& format, int index) const;
    // Parts of map slot `index`, clamped into 0 to 3.
    const LMLineFormat& getLineFmtByIdx(int index) const;
    const LMPaint& getFillFmtByIdx(int index) const;
    const LMShadow& getShadowFmtByIdx(int index) const;

    // The slot of an item's shape format and of its text colour.
    static int shapeSlot(unsigned int typeCode, unsigned int layout, unsigned int level);
    static int textSlot(unsigned int typeCode, unsigned int level);

    // Writes the scheme's format for the item into `format`, leaving what
    // the user set alone unless `force`; in colour-only mode only colours.
    bool applyShapeFmt(LMShapeFormat& format, unsigned int typeCode, unsigned int layout, unsigned int level,
        bool force) const;
    bool applyTextColor(LMTextFormat& format, unsigned int typeCode, unsigned int level, bool force) const;
    // The page background; false when it left a background the user set.
    bool applyPageFmt(LMShapeFormat& pageFmt, bool force) const;

    ThemeRainbow* rainbow() const { return m_rainbow; }

    unsigned int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    LMShapeFormat m_shapeFmts[kShapeSlots];
    LMColor m_textColors[kTextSlots];
    LMColor m_textBackColors[kTextSlots];
    int m_bkgMode = 0;
    LMColor m_bkgColor = LMColor(QColor(Qt::white));
    int m_bkgFitMode = 0;

    // While set, applying transfers colours only.
    static bool s_onlyColor;

private:
    // Parts both readers share: the text colours (answers how many entries
    // the element held), the page background, and the older form's layouts.
    int parseTextColors(const QDomElement& element);
    void parseBackground(const QDomElement& element);
    void layoutsFollowTheMap();

    ThemeRainbow* m_rainbow;
};

// A list of effect schemes. It deletes only custom schemes (IDs above
// 10000); preset schemes live for the whole run.
class LMOBJECTMODULE_EXPORT ThemeEffects
{
public:
    ThemeEffects() = default;
    ThemeEffects(const ThemeEffects&) = delete;
    ThemeEffects& operator=(const ThemeEffects&) = delete;

    // Appends the schemes of an effects file; false, with nothing added,
    // when the file cannot be read or is not well-formed.
    bool parse(const QString& path);
    // The same from a document already read: its root's child elements.
    bool parse(const QDomDocument& document);
    bool saveTo(const QString& path, bool inheritLayouts) const;
    // Drops what the list held (without deleting it) and takes copies of
    // the other list's schemes.
    void assign(const ThemeEffects& other);

    void append(ThemeEffect* scheme);
    // 0 when the scheme was added with a new ID; the ID of an equal scheme
    // already held otherwise (the scheme then stays the caller's); -1 for
    // a null scheme.
    unsigned int appendEffect(ThemeEffect* scheme, bool custom);
    unsigned int uqEffThemeID(bool custom);
    void remove(int id);
    void clear();
    // Removes the custom schemes that no theme of `themes` uses.
    void clearUnused(const Themes& themes);
    void mergeXml(QString folder);
    int count() const { return m_list.size(); }
    ThemeEffect* effThemeAt(int index) const;
    // Out of range gives the first scheme; null only for an empty list.
    ThemeEffect* operator[](int index) const;
    ThemeEffect* effThemeByName(const QString& name) const;
    ThemeEffect* effThemeByID(unsigned int id) const;
    int effectIndex(unsigned int id) const;

    static unsigned int s_effThemeMaxID;

private:
    QVector<ThemeEffect*> m_list;
};
