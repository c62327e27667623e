#pragma once

#include "lmobjectmodule_global.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QDomElement;
class Themes;
class ThemeGeometry;

// A shape scheme: the catalogue shape style of topics per level and layout
// family, the branch styles and thicknesses per level, and the styles of
// relationships, boundaries, summaries, callouts, floating and summary
// topics.
class LMOBJECTMODULE_EXPORT ThemeShape
{
public:
    // What a scheme decides for one item.
    struct ShapeStyle
    {
        int connStyle = 0;
        int shapeStyle = 0;
        unsigned int pathText = 0;
        float thickness = 0;
    };

    // The position in the shape-style catalogue of a style number; 0, the
    // default outline, for numbers it does not know.
    static int styleIndex(unsigned int style);

    bool parse(const QDomElement& element);
    void saveTo(QDomElement& parent) const;
    // Same styles, thicknesses and spacing; ID and name take no part.
    bool isSame(const ThemeShape& other) const;
    // Merges the shape schemes of a shared theme set in `folder` into the
    // user's custom shape file; no member of this scheme changes.
    void mergeDomXml(QString folder);
    // Fills the fields of `style` that apply to an item of `type` in
    // `layout` at theme level `level`; the others keep the caller's values.
    bool applyShapeTheme(ShapeStyle& style, unsigned int type, unsigned int layout, unsigned int level) const;

    unsigned int m_id = 0;
    QString m_name = QStringLiteral("Corvane");
    int m_connStyle[3] = { 0, 0, 0 };
    int m_topicStyle[4] = { 0, 0, 0, 0 };
    float m_connThickness[3] = { 0, 0, 0 };
    int m_fishStyle[4] = { 401, 401, 401, 401 };
    int m_timeStyle[4] = { 6, 6, 6, 6 };
    int m_orgStyle[4] = { 2, 2, 2, 2 };
    int m_hSpace[4] = { 0, 0, 0, 0 };
    int m_vSpace[4] = { 0, 0, 0, 0 };
    int m_relationStyle = 0;
    int m_boundaryStyle = 0;
    int m_summaryStyle = 0;
    int m_calloutStyle = 0;
    int m_floatingStyle = 0;
    int m_floatingFishStyle = 0;
    int m_floatingTimeStyle = 0;
    int m_summaryTopicStyle = 0;
    unsigned int m_pathText = 0;
};

// A list of shape schemes with the shape-style catalogue: the outlines
// that style numbers name, in four lists (shape styles, summaries,
// fishbone heads, text boxes). It deletes only custom schemes (IDs above
// 10000) when it removes them.
class LMOBJECTMODULE_EXPORT ThemeShapes
{
public:
    ThemeShapes() = default;
    ThemeShapes(const ThemeShapes&) = delete;
    ThemeShapes& operator=(const ThemeShapes&) = delete;
    ~ThemeShapes();

    // Appends the schemes of a scheme file; false, with nothing added, when
    // the file cannot be read or is not well-formed.
    bool parse(const QString& path);
    bool saveTo(const QString& path) const;
    // The catalogue files: one outline per child element of the root.
    bool loadShapeStyles(const QString& path);
    bool loadSummaries(const QString& path);
    bool loadFishBone(const QString& path);
    bool loadTextBoxShapes(const QString& path);
    // Copies of the other list's schemes and of its shape-style, summary
    // and fishbone outlines; the text-box outlines stay.
    void assign(const ThemeShapes& other);

    void append(ThemeShape* scheme);
    // 0 when the scheme was added with a new ID; the ID of an equal scheme
    // already held otherwise (the scheme then stays the caller's); -1 for
    // a null scheme.
    unsigned int apendThemeShape(ThemeShape* scheme, bool custom);
    unsigned int uqShpThemeID(bool custom);
    void remove(int id);
    void clear();
    // Removes the custom schemes that no theme of `themes` uses.
    void clearUnused(const Themes& themes);
    void mergeXml(QString folder);
    int count() const { return m_shpThemes.size(); }
    ThemeShape* shpThemeAt(int index) const;
    // Out of range gives the first scheme; null only for an empty list.
    ThemeShape* operator[](int index) const;
    ThemeShape* shpThemeByName(const QString& name) const;
    ThemeShape* shpThemeByID(unsigned int id) const;
    int shpIndex(unsigned int id) const;

    // Copies the outline of a style number into `geometry`; a number past
    // the end of its list leaves it as it was (text-box numbers fall back
    // to the default outline).
    void shapeStyles(unsigned int style, ThemeGeometry& geometry) const;
    // The reference size, text margins and margin mode of a style number;
    // 0 with size and margins untouched when the catalogue lacks it.
    int styleInfo(unsigned int style, QSizeF& size, QMarginsF& margins) const;

    QVector<ThemeShape*> m_shpThemes;
    QList<ThemeGeometry*> m_shapeStyles;
    QList<ThemeGeometry*> m_summaries;
    QList<ThemeGeometry*> m_fishBones;
    QList<ThemeGeometry*> m_textBoxShapes;

    static unsigned int s_shpThemeMaxID;

private:
    const ThemeGeometry* catalogueGeometry(unsigned int style, bool summaries, bool textBoxFallback) const;
};
