#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextImageFormat>
#include <QTextListFormat>

class LMDocument;
class QDomElement;
class QXmlStreamReader;
class UndoItemData;
class XmlStreamWriter;

// The look of a text as a whole: default character and paragraph formats,
// bullet list, the text colour as a theme reference, and the mask of the
// fields that the user set by hand.
class LMOBJECTMODULE_EXPORT LMTextFormat
{
public:
    LMTextFormat();

    void reset();
    void assign(const LMTextFormat& other);
    bool operator==(const LMTextFormat& other) const;
    bool operator!=(const LMTextFormat& other) const { return !(*this == other); }

    static bool eqCharFormat(const QTextFormat& a, const QTextFormat& b);
    static void setCharFormat(QTextCharFormat& target, const QTextCharFormat& source, unsigned int mask);
    static void setBlockFormat(QTextBlockFormat& target, const QTextBlockFormat& source, unsigned int mask);

    void toUndoVals(UndoItemData* data) const;
    void fromUndoVals(UndoItemData* data, int& intIndex, int& doubleIndex, int& stringIndex);

    // Bullets. A text names its list style by one small number, 0 (no list)
    // to 18; these convert between that number and Qt's list formats.
    static void listFormatFromBullet(QTextListFormat& format, int bullet);
    static int bulletFromListFormat(QTextListFormat format);
    QTextListFormat toListFormat() const;
    void fromListFormat(const QTextListFormat& format);

    // XML. A whole format goes into the element that holds it (a text's
    // "TextBlock"); the element writers append one "Character",
    // "Paragraph" or "List". `document` names the document whose fonts
    // the family rule consults when writing and registers when reading; it
    // may be null.
    void saveTo(QDomElement& element, const LMDocument* document = nullptr) const;
    void saveTo(XmlStreamWriter& writer, const LMDocument* document = nullptr) const;
    void saveToNode(QDomElement& element, const LMDocument* document = nullptr) const;
    static void saveCharFormat(const QTextCharFormat& format, QDomElement& parent, int ix,
        const LMDocument* document = nullptr);
    static void saveCharFormat(const QTextCharFormat& format, XmlStreamWriter& writer, int ix,
        const LMDocument* document = nullptr);
    static void saveBlockFormat(const QTextBlockFormat& format, QDomElement& parent, int ix);
    static void saveBlockFormat(const QTextBlockFormat& format, XmlStreamWriter& writer, int ix);
    static void saveListFormat(const QTextListFormat& format, QDomElement& parent, int ix);
    static void saveListFormat(const QTextListFormat& format, XmlStreamWriter& writer, int ix, int extraIndent);

    // `loadFlags` carries the file's version in its low 16 bits (major
    // times 256 plus minor).
    bool parse(const QDomElement& element, unsigned int loadFlags, LMDocument* document);
    bool parse(QXmlStreamReader& reader, unsigned int loadFlags, LMDocument* document);
    static int parseCharFormat(QTextCharFormat& format, const QDomElement& element, unsigned int loadFlags,
        LMDocument* document);
    static int parseCharFormat(QTextCharFormat& format, QXmlStreamReader& reader, unsigned int loadFlags,
        LMDocument* document);
    static int parseBlockFormat(QTextBlockFormat& format, const QDomElement& element);
    static int parseBlockFormat(QTextBlockFormat& format, QXmlStreamReader& reader);
    static int parseListFormat(QTextListFormat& format, const QDomElement& element);
    static int parseListFormat(QTextListFormat& format, QXmlStreamReader& reader);

    // Inline pictures: one "Image" element per pooled picture format.
    // `savePicture` stores the picture in the document and names it.
    static void saveImageFormat(const QTextImageFormat& format, QDomElement& parent, int ix,
        void (*savePicture)(const QTextImageFormat&, QDomElement&, LMDocument*), bool scaled, LMDocument* document);
    static void saveImageFormat(
        const QTextImageFormat& format, XmlStreamWriter& writer, int ix, bool scaled, LMDocument* document);
    static int parseImageFormat(QTextImageFormat& format, const QDomElement& element, QString& name, double scale);
    static int parseImageFormat(QTextImageFormat& format, QXmlStreamReader& reader, QString& name, double scale);
    static bool eqImageFormat(const QTextImageFormat& a, const QTextImageFormat& b);

    // Makes a family that is not installed usable in `format`: the font
    // file the document carries for it is registered once per document,
    // else an installed family takes its place.
    static void loadFontFile(QString family, QTextCharFormat& format, LMDocument* document);
    // The family to write for `family`: the name the document asked for
    // when `family` is the name one of its fonts registered under, else an
    // installed family.
    static QString familyToWrite(const QString& family, const LMDocument* document);
    // Whether a file of the given version stores sizes in points of the
    // 72-dpi text engine's predecessor (before 6.3) rather than scaled.
    static bool sizeIsScaled(unsigned int loadFlags);

    unsigned int m_prevFlags = 0;
    unsigned int m_mask = 0;
    int m_bullet = 0;
    int m_buIndent = 1;
    LMColor m_color;
    QTextCharFormat m_charFmt;
    QTextBlockFormat m_blockFmt;
};
