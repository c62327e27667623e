// Text content from plain text, and finding and replacing in it.
#include "lmtext.h"

#include "actionmanager.h"
#include "lmdocument.h"
#include "lmitem.h"
#include "lmitemchangeaction.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtool.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "newtextedit.h"
#include "savefile.h"

#include "unitutil.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include "lmtextdocument.h"
#include <QTextDocument>

namespace {
bool isLineBreakToken(const QString& find)
{
    return find == QLatin1String("\\n") || find == QLatin1String("\\r\n");
}

void prepareScratch(QTextDocument& document, bool withMargin)
{
    document.setIndentWidth(40);
    if (withMargin)
        document.setDocumentMargin(2 * UnitUtil::dpiScale());
}

// Paragraph and character defaults of the text over the whole document.
void applyDefaults(QTextDocument& document, const LMTextFormat& format)
{
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.setBlockFormat(format.m_blockFmt);
    cursor.setBlockCharFormat(format.m_charFmt);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor blockCursor(block);
        blockCursor.setBlockFormat(format.m_blockFmt);
        blockCursor.setBlockCharFormat(format.m_charFmt);
    }
}

// Records a topic or text box before a typing change: its text, size and
// place, so that undo gives all of them back.
void recordForTyping(LMItem* owner)
{
    if (owner)
        ActionManager::addChangedItem(owner, 0x2010);
}

QTextDocument::FindFlags findFlags(bool matchCase, bool wholeWords)
{
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}
} // namespace

void LMText::createTextFromPlainText(const QString& plainText)
{
    LMTextDocument scratch;
    prepareScratch(scratch, true);
    if (!(m_textFlags & 0x1))
        scratch.setTextWidth(qRound(m_boxWidth.m_value));
    QTextCursor cursor(&scratch);
    cursor.insertText(plainText, m_textFormat.m_charFmt);
    applyDefaults(scratch, m_textFormat);
    m_html = scratch.toHtml();
    m_editSize = scratch.size();
    m_plainText.clear();
    calcEditSize(true);
}

bool LMText::findTextStr(
    const QString& html, const QString& find, bool matchCase, bool wholeWords, QTextDocument* doc)
{
    if (find.isEmpty())
        return false;
    if (!doc) {
        LMTextDocument scratch;
        scratch.setIndentWidth(40);
        scratch.setHtml(html);
        return !scratch.find(find, 0, findFlags(matchCase, wholeWords)).isNull();
    }
    if (isLineBreakToken(find)) {
        const int index = doc->toPlainText().indexOf(QLatin1Char('\n'));
        if (index >= 0) {
            qWarning() << "换行符位置：" << index;
            return true;
        }
    }
    return !doc->find(find, 0, findFlags(matchCase, wholeWords)).isNull();
}

bool LMText::findTextStr(const QString& find, bool matchCase, bool wholeWords)
{
    if (m_html.isEmpty())
        return false;
    if (m_textDocument && m_textDocument->isEmpty())
        return findTextStr(m_html, find, matchCase, wholeWords, nullptr);
    return findTextStr(m_html, find, matchCase, wholeWords, m_textDocument);
}

bool LMText::replaceTextStr(QString& html, const QString& find, const QString& replace, bool matchCase,
    bool wholeWords, bool firstOnly)
{
    if (html.isEmpty() || find.isEmpty() || find == replace)
        return false;
    LMTextDocument scratch;
    scratch.setIndentWidth(40);
    scratch.setHtml(html);
    bool replaced = false;
    if (isLineBreakToken(find)) {
        int from = 0;
        while (true) {
            const int index = scratch.toPlainText().indexOf(QLatin1Char('\n'), from);
            if (index < 0)
                break;
            QTextCursor cursor(&scratch);
            cursor.setPosition(index);
            const int before = scratch.characterCount();
            cursor.deleteChar();
            if (scratch.characterCount() == before) {
                // A table cell or frame boundary reads as a line feed too
                // but cannot be deleted; replacing there would insert the
                // text before the same boundary forever.
                from = index + 1;
                continue;
            }
            cursor.insertText(replace);
            replaced = true;
            from = index + replace.size();
            if (firstOnly)
                break;
        }
    } else {
        QTextCursor cursor = scratch.find(find, 0, findFlags(matchCase, wholeWords));
        while (!cursor.isNull()) {
            cursor.insertText(replace);
            replaced = true;
            if (firstOnly)
                break;
            cursor = scratch.find(find, cursor, findFlags(matchCase, wholeWords));
        }
    }
    if (!replaced)
        return false;
    html = scratch.toHtml();
    return true;
}

bool LMText::replaceTextStr(
    const QString& find, const QString& replace, bool matchCase, bool wholeWords, bool firstOnly)
{
    if (!replaceTextStr(m_html, find, replace, matchCase, wholeWords, firstOnly))
        return false;
    m_plainText.clear();
    calcEditSize(true);
    return true;
}

bool LMText::replaceTextStrByIndex(QString& html, const QString& find, const QString& replace, bool matchCase,
    bool wholeWords, bool firstOnly, int index)
{
    if (html.isEmpty() || find.isEmpty() || find == replace)
        return false;
    LMTextDocument scratch;
    prepareScratch(scratch, false);
    scratch.setHtml(html);
    const QTextDocument::FindFlags flags = findFlags(matchCase, wholeWords);
    bool replaced = false;
    int count = 0;
    QTextCursor cursor = scratch.find(find, 0, flags);
    while (!cursor.isNull()) {
        ++count;
        if (count == index) {
            cursor.insertText(replace);
            replaced = true;
        }
        if (firstOnly)
            break;
        cursor = scratch.find(find, cursor, flags);
    }
    if (!replaced)
        return false;
    html = scratch.toHtml();
    return true;
}

// ---------------------------------------------------------------------------
// Foreign HTML

namespace {
// What a picture named by pasted HTML may weigh, in bytes and in pixels.
constexpr qint64 kMaxPastedPictureBytes = 32 * 1024 * 1024;
constexpr int kMaxPastedPictureSide = 16384;
constexpr qint64 kMaxPastedPicturePixels = qint64(64) * 1024 * 1024;

// The bytes of a picture named by pasted HTML when they decode as an image
// within the caps; empty otherwise. The bytes are read once, so what is
// checked is what gets stored.
QByteArray readPastedPicture(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() <= 0 || info.size() > kMaxPastedPictureBytes)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.read(kMaxPastedPictureBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxPastedPictureBytes)
        return QByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPastedPictureSide || size.height() > kMaxPastedPictureSide
        || qint64(size.width()) * size.height() > kMaxPastedPicturePixels)
        return QByteArray();
    if (reader.read().isNull())
        return QByteArray();
    return bytes;
}
} // namespace

bool LMText::isAcceptablePastedPicture(const QString& path)
{
    return !readPastedPicture(path).isEmpty();
}

void LMText::createTextFromHtml(const QString& html)
{
    createTextFromHtml(html, true);
}

void LMText::createTextFromHtml(const QString& html, bool takeLocalPictures)
{
    QString h = html;
    useDefaultFontIfNoFontInHtml(this, h);
    fontSizeToPtAndZoomInHtml(1.0, h);

    LMTextDocument scratch;
    prepareScratch(scratch, true);
    if (!(m_textFlags & 0x1))
        scratch.setTextWidth(qRound(m_boxWidth.m_value));
    scratch.setHtml(h);

    const QTextBlock first = scratch.begin();
    if (m_owner && first.isValid() && first.begin() != first.end()) {
        LMTextFormat format;
        format.m_charFmt = first.begin().fragment().charFormat();
        format.m_blockFmt = first.blockFormat();
        setTextFormat(format, 0xf0ff0, nullptr);
    }

    QTextBlockFormat lineHeight;
    lineHeight.setLineHeight(100.0, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(&scratch);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(lineHeight);
    m_textFormat.m_blockFmt.setLineHeight(100.0, QTextBlockFormat::ProportionalHeight);

    m_html = scratch.toHtml();
    m_editSize = scratch.size();

    // Pictures the HTML names on this machine are taken into the document
    // only when they really are pictures of a sane size; anything else keeps
    // its reference and nothing is read from it.
    const QString folder = m_owner && takeLocalPictures ? m_owner->tempResourceDir() : QString();
    if (!folder.isEmpty()) {
        for (const QString& path : getFilePathFromHtmlText(m_html)) {
            const QString name = path.split(QLatin1Char('/')).last();
            if (name.isEmpty())
                continue;
            QString target = folder;
            if (!target.endsWith(QLatin1Char('/')))
                target += QLatin1Char('/');
            target += QString::number(QDateTime::currentMSecsSinceEpoch()) + name;
            if (QFileInfo::exists(target))
                continue;
            const QByteArray bytes = readPastedPicture(path);
            if (bytes.isEmpty() || !saveWholeFile(target, bytes))
                continue;
            m_html.replace(path, target, Qt::CaseSensitive);
            LMDocument::addTemplateFileName(target);
        }
    }

    // Other programs mark runs with short background colours that would
    // show as boxes here; HTML of our own text engine keeps them.
    if (!html.contains(QLatin1String("name=\"qrichtext\""))) {
        static const QString kBackground = QStringLiteral("background-color:");
        int from = 0;
        while (true) {
            const int start = m_html.indexOf(kBackground, from);
            if (start < 0)
                break;
            const int semicolon = m_html.indexOf(QLatin1Char(';'), start + 16);
            if (semicolon < 0)
                break;
            const int valueStart = start + kBackground.size();
            const int valueLength = semicolon + 1 - valueStart;
            if (valueLength > 23) {
                from = start + 24;
                continue;
            }
            m_html.remove(start, semicolon + 1 - start);
            from = start;
        }
    }

    m_textFormat.m_mask |= 0x400;
    calcEditSize(true);
}

QStringList LMText::getFilePathFromHtmlText(const QString& html)
{
    static const QRegularExpression imageTag(
        QStringLiteral("<img.*?>"), QRegularExpression::CaseInsensitiveOption);
    QStringList paths;
    QRegularExpressionMatchIterator it = imageTag.globalMatch(html);
    while (it.hasNext()) {
        const QString tag = it.next().captured();
        if (!tag.contains(QLatin1String("file:///")) && !tag.contains(QLatin1String("msohtmlclip")))
            continue;
        const int src = tag.indexOf(QLatin1String("src"));
        if (src < 0)
            continue;
        const int open = tag.indexOf(QLatin1Char('"'), src);
        if (open < 0)
            continue;
        const int close = tag.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            continue;
        QString path = tag.mid(open + 1, close - open - 1);
        if (path.startsWith(QLatin1String("file:///")))
            path.remove(0, 8);
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        paths.append(path);
    }
    return paths;
}

void LMText::useDefaultFontIfNoFontInHtml(LMText* text, QString& html)
{
    if (!text || html.isEmpty())
        return;
    static const QString kMarker = QStringLiteral("font-family:'InValid';");
    const QTextCharFormat& defaults = text->m_textFormat.m_charFmt;
    const bool marked = html.contains(kMarker);
    if (marked)
        html.replace(kMarker, QStringLiteral("color:%1;").arg(defaults.foreground().color().name()));

    LMTextDocument scratch;
    scratch.setHtml(html);
    QFont font = scratch.defaultFont();
    QString family;
    double size = 0;
    int weight = 0;
    const QTextBlock first = scratch.begin();
    if (!marked && first.isValid() && first.begin() != first.end()) {
        const QTextCharFormat run = first.begin().fragment().charFormat();
        family = run.fontFamily();
        size = run.fontPointSize();
        weight = run.fontWeight();
    }
    if (family.isEmpty() && !defaults.fontFamily().isEmpty())
        font.setFamily(defaults.fontFamily());
    if (size <= 0 && defaults.fontPointSize() > 0)
        font.setPointSizeF(defaults.fontPointSize());
    if (weight == 0)
        font.setWeight(defaults.hasProperty(QTextFormat::FontWeight) ? defaults.fontWeight() : 50);
    scratch.setDefaultFont(font);
    html = scratch.toHtml();
}

void LMText::fontSizeToPtAndZoomInHtml(double zoom, QString& html)
{
    static const QRegularExpression size(QStringLiteral("font-size: *([0123456789.]*)(px|pt)"));
    int from = 0;
    while (from <= html.size()) {
        const QRegularExpressionMatch match = size.match(html, from);
        if (!match.hasMatch())
            break;
        double value = double(match.captured(1).toFloat());
        if (match.captured(2) == QLatin1String("px")) {
            html.replace(match.capturedStart(2), 2, QStringLiteral("pt"));
            value = UnitUtil::fontPixelToPoint(value);
        }
        value *= zoom;
        const QString number = QString::number(value, 'g', 6);
        html.replace(match.capturedStart(1), match.capturedLength(1), number);
        from = match.capturedStart(1) + number.size();
    }
}

// ---------------------------------------------------------------------------
// Typed and generated content

void LMText::appendSymbolText(const QString& family, int charCode)
{
    LMView* view = getView();
    NewTextEdit* editor = view ? view->inPlaceEditor() : nullptr;
    if (!editor)
        return;
    if (charCode < 0 || charCode > 0x10FFFF)
        return;
    const uint code = uint(charCode);
    const QString character = QString::fromUcs4(&code, 1);

    if ((m_textFlags & 0x200) && editor->m_isEditing) {
        QTextCursor cursor = editor->textCursor();
        const QTextCharFormat before = cursor.charFormat();
        QTextCharFormat symbol = before;
        symbol.setFontFamily(family);
        cursor.insertText(character, symbol);
        editor->setTextCursor(cursor);
        editor->setCurrentCharFormat(before);
        m_textFormat.m_mask |= 0x20;
        return;
    }

    LMTextDocument scratch;
    prepareScratch(scratch, false);
    scratch.setHtml(m_html);
    const QString plain = scratch.toPlainText();
    QString firstLine;
    for (const QString& line : plain.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty()) {
            firstLine = line;
            break;
        }
    }
    if (!firstLine.isEmpty() && scratch.find(firstLine, 0, QTextDocument::FindCaseSensitively).isNull())
        return;

    LMPage* page = m_owner ? m_owner->page() : nullptr;
    LMTSShape* topic = m_owner ? m_owner->objToTSShape() : nullptr;
    if (page) {
        ActionManager::preUndoAction(page, 9);
        if (topic)
            recordForTyping(topic);
    }

    if (!plain.isEmpty()) {
        QTextCursor cursor(&scratch);
        cursor.movePosition(QTextCursor::End);
        const QTextCharFormat before = cursor.charFormat();
        QTextCharFormat symbol = before;
        symbol.setFontFamily(family);
        cursor.insertText(character, symbol);
        m_html = scratch.toHtml();
        m_plainText.clear();
        calcEditSize(true);
        m_textFormat.m_mask |= 0x20;
        editor->setCurrentCharFormat(before);
    } else {
        const QTextCharFormat before = m_textFormat.m_charFmt;
        m_html = character;
        m_plainText.clear();
        LMTextFormat copy;
        copy.assign(m_textFormat);
        copy.m_charFmt.setFontFamily(family);
        setTextFormat(copy, 0xffff0, nullptr);
        m_textFormat.m_charFmt = before;
        editor->setCurrentCharFormat(before);
    }

    if (topic)
        topic->layoutForShapeChanged();
    ActionManager::addUndoAction();
}

void LMText::appendPlainText(const QString& text, bool noUndo)
{
    LMPage* page = m_owner ? m_owner->page() : nullptr;
    if (!page)
        return;
    LMTextDocument scratch;
    prepareScratch(scratch, true);
    scratch.setHtml(m_html);

    if (!noUndo) {
        if (!ActionManager::pendingAction())
            ActionManager::preUndoAction(page, 9);
        if (LMTSShape* topic = m_owner->objToTSShape())
            recordForTyping(topic);
    }

    QTextCursor cursor(&scratch);
    QString insert = text;
    if (LMSelectTool::isInitialString(m_owner) || noUndo) {
        cursor.movePosition(QTextCursor::End);
    } else {
        // The text still shows its placeholder: the new text takes its place.
        scratch.clear();
        cursor = QTextCursor(&scratch);
        if (insert.startsWith(QLatin1Char(':')) || insert.startsWith(QLatin1Char('\n')))
            insert.remove(0, 1);
    }
    cursor.insertText(insert, m_textFormat.m_charFmt);
    applyDefaults(scratch, m_textFormat);
    m_html = scratch.toHtml();
    m_editSize = scratch.size();
    m_plainText.clear();
    calcEditSize(true);

    if (LMShape* shape = m_owner->objToShape()) {
        shape->calcLayout();
        shape->layoutForShapeChanged();
        const QRectF box = shape->getOperateOutline(false);
        if (box.right() + 300 > page->width() || box.bottom() + 200 > page->height() || box.left() < 300
            || box.top() < 200) {
            page->extendPage(true);
            s_isEdittingExtend = true;
        }
    }

    if (!noUndo)
        ActionManager::addUndoAction();
}

void LMText::appendHtml(const QString& fragment)
{
    LMTextDocument scratch;
    prepareScratch(scratch, false);
    scratch.setHtml(m_html);
    QTextCursor cursor(&scratch);
    cursor.movePosition(QTextCursor::End);
    cursor.insertHtml(fragment);
    m_html = scratch.toHtml();
    m_plainText.clear();
    calcEditSize(true);
}

void LMText::replaceWholeTxt(const QString& text)
{
    LMPage* page = m_owner ? m_owner->page() : nullptr;
    if (!page)
        return;
    const bool opened = !ActionManager::pendingAction();
    if (opened)
        ActionManager::preUndoAction(page, 9);
    if (m_owner->objToTSShape() || m_owner->objToTextBox())
        recordForTyping(m_owner);

    LMTextDocument scratch;
    prepareScratch(scratch, true);
    scratch.setHtml(m_html);
    scratch.clear();
    QTextCursor cursor(&scratch);
    cursor.insertText(text, m_textFormat.m_charFmt);
    applyDefaults(scratch, m_textFormat);
    m_html = scratch.toHtml();
    m_editSize = scratch.size();
    m_plainText.clear();
    calcEditSize(true);

    if (LMTSShape* topic = m_owner->objToTSShape()) {
        topic->calcLayout();
        topic->layoutForShapeChanged();
    }
    if (opened)
        ActionManager::addUndoAction();
}
