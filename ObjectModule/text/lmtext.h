#pragma once

#include "lmobjectmodule_global.h"

#include "dlinkednodeinfo.h"
#include "lmtextformat.h"

#include "lmpoint.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextListFormat>
#include <QVariant>
#include <QVector>

class QDomElement;
class QPainter;
class QTextCursor;
class QTextBlock;
class NewTextEdit;
class QTextDocument;
class QTransform;
class QXmlStreamReader;
class XmlStreamWriter;
class LMItem;
class LMPath;
class LMTSShape;
class LMView;
class UndoItemData;

// One hit of a text search: kind (0 item text, 1 note or comment, 2 tag
// label, 3 table cell), the item and page it was found in, and extra data.
struct TextFindResult
{
    int kind = 0;
    unsigned int itemID = 0;
    unsigned int pageID = 0;
    QVariant data;
};

// The rich text of an item. Its HTML is the source of truth; the plain text,
// the working text document and the size it needs are caches rebuilt from it.
class LMOBJECTMODULE_EXPORT LMText
{
public:
    // One text handed to the spell checker: the ID of the item it belongs to.
    struct SpellCheckItem
    {
        int id = 0;
    };

    explicit LMText(LMItem* owner);
    LMText(LMText* source, LMItem* owner);
    LMText(const LMText&) = delete;
    LMText& operator=(const LMText&) = delete;
    virtual ~LMText();

    void assign(const LMText& other);

    LMItem* owner() const { return m_owner; }
    LMView* getView() const;
    bool isEmpty() const { return m_plainText.isEmpty(); }
    QString plainText();
    const QString& html() const { return m_html; }
    void setHtml(const QString& html);
    QString LatinFontFamily() const { return m_latinFontFamily; }
    // Stores the family and gives it to the Latin letters of the working
    // document, re-measuring the text.
    void setLatinFontFamily(const QString& family);
    bool isAdjustWidth() const { return m_isWidthAdjusted; }
    bool isInSector() const;
    QPointF centerPt() const;
    QPointF topLeftPt() const;
    void offsetOutline(double dx, double dy);

    bool parse(const QDomElement& element, unsigned int flags);
    bool parse(QXmlStreamReader& reader, unsigned int flags);
    void saveTo(QDomElement& parent, unsigned int flags);
    void saveTo(XmlStreamWriter& writer, unsigned int flags);

    void getUndoVals(UndoItemData* data);
    void setUndoVals(
        UndoItemData* data, int& intIndex, int& doubleIndex, int& stringIndex, int& variantIndex);

    // Sizing and formats.
    void initTempDocument();
    void calcEditSize(bool useWorkingDocument);
    void calcEditSizeForDraw(QTextDocument& document);
    double tempWrapWidth() const;
    void setTextFormat(const LMTextFormat& format, unsigned int flags, QTextDocument* document);
    // Applies the fields of `source` selected by `mask` to `cursor` (unless
    // it is null) and copies them into `target`, marking them user-set.
    static void textFormatChanged(LMTextFormat& target, const LMTextFormat& source, QTextCursor& cursor,
        unsigned int mask, double zoom);
    static void setDocumentLineHeightAndLetterSpace(
        QTextDocument* document, double lineHeight, double letterSpacing);
    QPointF editBoxTopLeftF() const;
    QPointF editBoxLocalTopLeft() const;

    // Drawing and hit testing.
    virtual void draw(QPainter& painter, unsigned int flags);
    QTransform getDrawMat(LMTSShape* topic, int, unsigned int flags) const;
    QRectF getOutline() const;
    bool isPtOnObj(QPointF point) const;
    QRectF updatePreviewFormatOutline() { return QRectF(); }

    // Content.
    void createTextFromPlainText(const QString& plainText);
    static bool findTextStr(
        const QString& html, const QString& find, bool matchCase, bool wholeWords, QTextDocument* doc);
    bool findTextStr(const QString& find, bool matchCase, bool wholeWords);
    static bool replaceTextStr(QString& html, const QString& find, const QString& replace, bool matchCase,
        bool wholeWords, bool firstOnly);
    bool replaceTextStr(
        const QString& find, const QString& replace, bool matchCase, bool wholeWords, bool firstOnly);

    void backupWrapWidth();
    void rebackupWrapWidth(double width);
    void restoreWrapWidth();

    unsigned int m_textFlags = 0x101;
    QString m_html;
    QString m_editStartHtml;
    QSizeF m_editSize;
    QRectF m_pathOutline;
    LMTextFormat m_textFormat;
    bool m_editEndMark = false;
    double m_drawZoom = 0;
    double m_angle = 0;
    LMItem* m_owner = nullptr;
    LMReal m_boxWidth;
    LMReal m_boxHeight;
    LMReal m_boxCenterX;
    LMReal m_boxCenterY;
    bool m_isWidthAdjusted = false;
    double m_wrapWidth = 100000.0;
    double m_lineHeight = 1.0;
    double m_letterSpacing = 1.0;
    double m_sectorWrapWidth = 250.0;
    QString m_plainText;
    QTextDocument* m_textDocument = nullptr;
    bool m_isExistImg = false;
    double m_savedWrapWidth = 0;
    bool m_savedWidthAdjusted = false;
    bool m_isWrapWidthSaved = false;
    QString m_latinFontFamily = QStringLiteral("");

    // ---- Text model -------------------------------------------------------
    // Decoded run records of the run encoding: one run of characters…
    struct TextChar
    {
        int start = 0;
        int end = 0;
        int charFormatIx = -1;
        int imageIx = -1;
        QString text;
    };
    // …and one paragraph of runs.
    struct TextBlock
    {
        int start = 0;
        int end = 0;
        int charFormatIx = -1;
        int blockFormatIx = -1;
        int listIx = -1;
        QVector<TextChar> chars;
        // The texts of the runs, in order.
        QString text() const;
    };
    struct TextBlocks : public QVector<TextBlock>
    {
        // Each paragraph's text followed by "\r\n", the last one too.
        QString text() const;
    };

    // The run encoding of a text's XML forms: pooled formats in a
    // "TextBlock" and paragraphs of runs that refer to them by index.
    static void saveText(QDomElement& target, LMTextFormat& format, QTextDocument* document, const QString& html,
        bool scaled, LMDocument* owningDocument);
    static void saveText(XmlStreamWriter& writer, LMTextFormat& format, QTextDocument* document,
        const QString& html, bool scaled, LMDocument* owningDocument);
    static void parseText(const QDomElement& textBlock, LMTextFormat& format, QString& html, unsigned int flags,
        double scale, LMDocument* owningDocument);
    static void parseText(QXmlStreamReader& reader, LMTextFormat& format, QString& html, unsigned int flags,
        double scale, LMDocument* owningDocument);
    // The content of the "Text" element: what follows "Transform".
    void saveContent(QDomElement& element, unsigned int flags);
    void saveContent(XmlStreamWriter& writer, unsigned int flags);
    void parseContent(const QDomElement& element, unsigned int flags);
    void parseContent(QXmlStreamReader& reader, unsigned int flags);
    LMDocument* ownerDocument() const;

    // Draws the text glyph by glyph along `path` (a relationship label, a
    // sector topic's arc) and stores the area the glyphs cover in
    // m_pathOutline. May reverse `path` so that the text reads upright.
    void drawOnPath(QPainter& painter, LMPath& path, unsigned int flags);
    // Where a justified paragraph gets extra spacing: one entry per
    // character, true where spacing follows it.
    static QVector<bool> justifyGaps(const QString& text, int& gapCount);

    // Whether the text is being edited in place. With `consultEditor` the
    // view's in-place editor being active is enough; without it the editing
    // bit must be set and an existing editor must not be idle.
    bool isEditing(bool consultEditor) const;
    static int getWrapMode() { return 4; }
    QTextListFormat getListFormat() const { return m_textFormat.toListFormat(); }

    QList<btdp::DLinkedNodeInfo> m_dLinkedNodes;

    // Set and tested by in-place editing, zooming and input-method handling.
    static bool s_isTextZooming;
    static bool s_isEdittingExtend;
    static bool s_isExistInputMethod;

    // ---- Sizing and format application ------------------------------------
    // Whether the text, laid out without a width, is wider than its limit.
    bool isWrapedByWidth() const;
    static void setDocumentLatinFontFamily(QTextDocument* document, const QString& family);

    // ---- Drawing ----------------------------------------------------------
    // Paints the underlined runs of a laid-out document as separate lines.
    static void drawCustomUnderlines(QPainter* painter, QTextDocument& document, double);

private:
    static double settingsWrapWidth();
    static double defaultWrapWidth();

    // What the last sizing measured and what it measured it from. A map
    // re-measures all its texts on many occasions where few of them changed;
    // a text whose inputs and working document are as they were keeps its
    // size instead of parsing its HTML again.
    struct SizeMemo
    {
        bool valid = false;
        bool useWorkingDocument = false;
        QString html;
        QTextCharFormat charFormat;
        QTextBlockFormat blockFormat;
        unsigned int flags = 0;
        double boxWidth = 0;
        double wrapLimit = 0;
        double lineHeight = 0;
        double letterSpacing = 0;
        double scale = 0;
        // The working document as the sizing left it.
        const QTextDocument* document = nullptr;
        quint64 documentGeneration = 0;
        double documentTextWidth = 0;
        // The results.
        QSizeF editSize;
        QString plainText;
        bool existImg = false;
    };
    bool sizeMemoMatches(bool useWorkingDocument, double scale) const;
    void rememberSize(bool useWorkingDocument, double scale);
    SizeMemo m_sizeMemo;
    // Counts the content changes of the working document, whoever makes them.
    quint64 m_documentGeneration = 0;

    // ---- In-place editing, content intake, find by index, legal characters
    // and numbering helpers (lmtext_edit.cpp, lmtext_content.cpp,
    // lmtext_chars.cpp, lmtext_numbering.cpp).
public:
    void startEdit(QPointF point);
    void endEdit();
    QRect editOutline(bool forPath);
    void editingTextFormat(LMTextFormat& format);
    void updateTextCursor(QTextCursor& cursor);
    static bool setTextCursorFormat(NewTextEdit* editor, QTextCursor& cursor, LMText* text, QString family);
    void updateZoomEditSize();
    void notifyTextChanged2(QTextDocument* doc, bool keepHeight);
    double textChangedDis(QString& plainText);

    // Foreign HTML as a user pastes it: pictures it names on this machine
    // are taken in when they decode as images within the size cap.
    void createTextFromHtml(const QString& html);
    // The same for HTML that arrived in a file (importers): with
    // `takeLocalPictures` false no picture the HTML names is copied into
    // the document.
    void createTextFromHtml(const QString& html, bool takeLocalPictures);
    static QStringList getFilePathFromHtmlText(const QString& html);
    static void useDefaultFontIfNoFontInHtml(LMText* text, QString& html);
    static void fontSizeToPtAndZoomInHtml(double zoom, QString& html);
    void appendSymbolText(const QString& family, int charCode);
    void appendPlainText(const QString& text, bool noUndo);
    void appendHtml(const QString& fragment);
    void replaceWholeTxt(const QString& text);
    // Whether a picture named by pasted HTML may be taken into the document:
    // a readable local file that decodes as an image within the size cap.
    static bool isAcceptablePastedPicture(const QString& path);

    static bool replaceTextStrByIndex(QString& html, const QString& find, const QString& replace,
        bool matchCase, bool wholeWords, bool firstOnly, int index);

    static bool calcLegalXmlChar(QString& text, bool keepObjectReplacement, bool replaceWithSpace);
    static bool calcLegalXmlChar(QByteArray& bytes);
    static void zoomHtml(QString& html, double factor);

    QString processLineNumbering(const QString& html, bool) const { return html; }
    QString formatNumberByStyle(int) const { return QString(); }
    bool processDynamicNumbering(const QString& oldText, QString& newText, int& cursorAdjust) const;
    int calculateCursorAdjustment(const QString& before, const QString& after) const;
    bool isLineBreakRelatedChange(const QString& text, int position) const;
    QString addNumberingToNewLine(const QString& html, int number, const QString& style) const;
    QString extractAndApplyFirstStyle(const QString& line, const QString& numberText) const;
    QString createStyledNumberText(const QString& numberText) const;
    int findMaxExistingNumber(const QString& html) const;
    QString processPlainTextNumbering(const QString& text, bool keepNumbered) const;
    QString removeExistingNumberFromContent(const QString& content) const;
    QString toRomanNumeral(int number, bool upperCase) const;
    QString toAlphabetLetter(int number, bool upperCase) const;
    QString processPlainTextWithNumbering(const QString& text, bool stripMarkers) const;
    bool detectExistingNumberingInText(const QString& text, unsigned int& style) const;
    void clearCacheOnNumberingChange();
    bool shouldShowLineNumbers() const;
    static void toggleLineNumberingForShapes(const QVector<LMTSShape*>& topics, bool on);
};
