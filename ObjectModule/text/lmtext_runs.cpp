// The run encoding of a text: every distinct format once in numbered
// tables, then paragraphs of runs that refer to the tables by number.

#include "lmtext.h"

#include "lmdocument.h"
#include "runinglog.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include "lmtextdocument.h"
#include <QTextDocument>
#include <QTextList>
#include <QXmlStreamReader>

#include <map>

namespace {
// What a file may ask of the rebuild: beyond these the rest is dropped, so a
// damaged or hostile file cannot make the reader build a gigantic text.
constexpr int kMaxParagraphs = 100000;
constexpr int kMaxRuns = 1000000;
constexpr int kMaxTextLength = 8 * 1024 * 1024;
constexpr int kMaxSpaces = 4096;

// ---------------------------------------------------------------------------
// Writing

struct ListEntry
{
    QTextListFormat format;
    int number = 0;
    int indent = 0;
};

enum class Pool { Image, Char, Block, List };

struct PooledEntry
{
    Pool pool;
    int formatIndex;
    int ix;
};

// Everything the two writers emit, worked out once from the document.
struct RunPlan
{
    std::vector<ListEntry> streamedLists;
    std::vector<PooledEntry> pooled;
    std::map<int, int> charMap, blockMap, listMap, imageMap;
    QHash<const QTextList*, int> listNumbers;

    static int lookup(const std::map<int, int>& map, int key)
    {
        const auto found = map.find(key);
        return found == map.end() ? 0 : found->second;
    }
};

bool hasProperties(const QTextFormat& format)
{
    return format.propertyCount() > 0;
}

template <typename Format, typename Equal>
void pool(std::vector<Format>& table, std::map<int, int>& map, int& next, std::vector<PooledEntry>& pooled,
    Pool kind, int index, const Format& format, bool used, Equal equal)
{
    for (size_t p = 0; p < table.size(); ++p) {
        if (equal(table[p], format)) {
            map[index] = int(p);
            break;
        }
    }
    if (used && map.find(index) == map.end()) {
        map[index] = next;
        pooled.push_back({kind, index, next});
        table.push_back(format);
        ++next;
    }
}

RunPlan planRuns(const LMTextFormat& base, QTextDocument* document, bool streamed)
{
    RunPlan plan;
    const QVector<QTextFormat> formats = document->allFormats();
    std::vector<bool> used(size_t(formats.size()), false);
    auto mark = [&](int index) {
        if (index >= 0 && index < formats.size())
            used[size_t(index)] = true;
    };
    int nextList = 1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (hasProperties(block.blockFormat()))
            mark(block.blockFormatIndex());
        if (QTextList* list = block.textList()) {
            mark(list->formatIndex());
            if (streamed && list->itemNumber(block) == 0) {
                const QTextBlockFormat blockFormat = block.blockFormat();
                const int indent = hasProperties(blockFormat) ? blockFormat.indent() : 0;
                plan.streamedLists.push_back({list->format(), nextList, indent});
                plan.listNumbers.insert(list, nextList++);
            }
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (hasProperties(it.fragment().charFormat()))
                mark(it.fragment().charFormatIndex());
        }
    }

    std::vector<QTextImageFormat> images;
    std::vector<QTextCharFormat> chars {base.m_charFmt};
    std::vector<QTextBlockFormat> blocks {base.m_blockFmt};
    QTextListFormat baseList;
    if (base.m_bullet != 0) {
        LMTextFormat::listFormatFromBullet(baseList, base.m_bullet);
        baseList.setIndent(base.m_buIndent);
    }
    std::vector<QTextListFormat> lists {baseList};
    int nextImage = 0, nextChar = 1, nextBlock = 1, nextListFormat = 1;
    for (int i = 0; i < formats.size(); ++i) {
        const QTextFormat& format = formats.at(i);
        if (!hasProperties(format))
            continue;
        const bool isUsed = used[size_t(i)];
        if (format.isImageFormat()) {
            pool(images, plan.imageMap, nextImage, plan.pooled, Pool::Image, i, format.toImageFormat(), isUsed,
                LMTextFormat::eqImageFormat);
        } else if (format.isCharFormat()) {
            pool(chars, plan.charMap, nextChar, plan.pooled, Pool::Char, i, format.toCharFormat(), isUsed,
                [](const QTextCharFormat& a, const QTextCharFormat& b) { return LMTextFormat::eqCharFormat(a, b); });
        } else if (format.isBlockFormat()) {
            pool(blocks, plan.blockMap, nextBlock, plan.pooled, Pool::Block, i, format.toBlockFormat(), isUsed,
                [](const QTextBlockFormat& a, const QTextBlockFormat& b) { return LMTextFormat::eqCharFormat(a, b); });
        } else if (format.isListFormat() && !streamed) {
            pool(lists, plan.listMap, nextListFormat, plan.pooled, Pool::List, i, format.toListFormat(), isUsed,
                [](const QTextListFormat& a, const QTextListFormat& b) { return LMTextFormat::eqCharFormat(a, b); });
        }
    }
    return plan;
}

bool holdsSpecialHtml(const QString& html)
{
    QString pattern;
    if (html.contains(QLatin1String("<table")))
        pattern = QStringLiteral("<table.*?>[\\s\\S]*?</table>");
    else if (html.contains(QLatin1String("<pre")))
        pattern = QStringLiteral("<pre.*?>[\\s\\S]*?</pre>");
    return !pattern.isEmpty() && QRegularExpression(pattern).match(html).hasMatch();
}

bool isWhiteSpaceOnly(const QString& text)
{
    return !text.isEmpty() && text.trimmed().isEmpty();
}

// One run's attributes and text, alike in both forms.
struct RunOut
{
    bool picture = false;
    int index = 0;
    int spaces = -1;
    QString text;
};

RunOut runOf(const QTextFragment& fragment, const RunPlan& plan)
{
    RunOut run;
    const QTextCharFormat format = fragment.charFormat();
    run.text = fragment.text();
    if (hasProperties(format) && format.isImageFormat()) {
        run.picture = true;
        run.index = RunPlan::lookup(plan.imageMap, fragment.charFormatIndex());
        run.text = QStringLiteral("p");
        return run;
    }
    run.index = RunPlan::lookup(plan.charMap, fragment.charFormatIndex());
    if (hasProperties(format) && isWhiteSpaceOnly(run.text))
        run.spaces = run.text.size();
    return run;
}

// ---------------------------------------------------------------------------
// Reading

struct Tables
{
    QMap<int, QTextCharFormat> chars;
    QMap<int, QTextBlockFormat> blocks;
    QMap<int, QTextListFormat> lists;
    QMap<int, QTextImageFormat> images;
};

// The running state of one read: positions and the bounds.
struct RunCollector
{
    LMText::TextBlocks blocks;
    int position = 0;
    int runs = 0;
    bool full = false;

    bool beginParagraph()
    {
        if (full || blocks.size() >= kMaxParagraphs) {
            full = true;
            return false;
        }
        LMText::TextBlock block;
        block.start = position;
        blocks.append(block);
        return true;
    }
    void addRun(LMText::TextChar run)
    {
        if (full || blocks.isEmpty())
            return;
        if (++runs > kMaxRuns || position + run.text.size() > kMaxTextLength) {
            full = true;
            return;
        }
        // A paragraph break inside a run would move every later position.
        for (QChar& c : run.text) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
                c = QChar::LineSeparator;
        }
        run.start = position;
        position += run.text.size();
        run.end = position;
        blocks.last().chars.append(run);
    }
    void endParagraph()
    {
        if (blocks.isEmpty())
            return;
        ++position;
        blocks.last().end = position;
    }
};

QString spaces(int count)
{
    return count > 0 ? QString(qMin(count, kMaxSpaces), QLatin1Char(' ')) : QString();
}

// A picture named by a loaded document is copied into the owning
// document's clipboard folder; anything else keeps the name as read.
QString resolvePicture(const QString& name, LMDocument* owningDocument, const char* copyError)
{
    if (!LMDocument::s_relsImgMap.contains(name))
        return name;
    const QString source = LMDocument::relsImgPath(name);
    if (source.isEmpty())
        return name;
    const QString folder = LMDocument::clipFolder(owningDocument ? owningDocument->clipFolderName() : QString());
    QString fileName = QFileInfo(source).fileName();
    fileName.remove(QLatin1Char('#'));
    const QString target = folder + fileName;
    if (!QFileInfo::exists(target)) {
        if (!QFile::copy(source, target))
            RuningLog::errorLog(QString::fromLatin1(copyError));
        LMDocument::addTemplateFileName(target);
    }
    return QStringLiteral("file://") + target;
}

void rebuild(const RunCollector& collected, const Tables& tables, LMTextFormat& format, QString& html,
    bool streamed)
{
    LMTextDocument document;
    document.setIndentWidth(40);
    QTextCursor cursor(&document);
    QMap<int, QTextList*> lists;
    int shift = 0;
    auto clamp = [&](int position) {
        return qBound(0, position + shift, document.characterCount() - 1);
    };
    for (int i = 0; i < collected.blocks.size(); ++i) {
        const LMText::TextBlock& block = collected.blocks.at(i);
        cursor.movePosition(QTextCursor::End);
        QString text = block.text();
        if (i + 1 < collected.blocks.size())
            text += QStringLiteral("\r\n");
        cursor.insertText(text);
        cursor.clearSelection();
        cursor.setPosition(clamp(block.start));
        if (tables.blocks.contains(block.blockFormatIx))
            cursor.setBlockFormat(tables.blocks.value(block.blockFormatIx));
        if (tables.chars.contains(block.charFormatIx))
            cursor.setBlockCharFormat(tables.chars.value(block.charFormatIx));
        if (tables.lists.contains(block.listIx)) {
            if (QTextList* list = lists.value(block.listIx))
                list->add(cursor.block());
            else
                lists.insert(block.listIx, cursor.createList(tables.lists.value(block.listIx)));
        }
        for (const LMText::TextChar& run : block.chars) {
            cursor.clearSelection();
            cursor.setPosition(clamp(run.start));
            cursor.setPosition(clamp(run.end), QTextCursor::KeepAnchor);
            if (tables.chars.contains(run.charFormatIx))
                cursor.setCharFormat(tables.chars.value(run.charFormatIx));
            if (tables.images.contains(run.imageIx) && (!streamed || run.text == QLatin1String("p"))) {
                const int replaced = cursor.selectionEnd() - cursor.selectionStart();
                cursor.insertImage(tables.images.value(run.imageIx));
                shift += 1 - replaced;
            }
        }
    }
    cursor.select(QTextCursor::Document);
    QTextBlockFormat lineHeight;
    lineHeight.setLineHeight(100.0, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(lineHeight);
    format.m_blockFmt.setLineHeight(100.0, QTextBlockFormat::ProportionalHeight);
    if (!collected.blocks.isEmpty())
        html = document.toHtml(QByteArray());
}

void takeBaseFormats(const Tables& tables, LMTextFormat& format)
{
    if (tables.chars.contains(0))
        format.m_charFmt = tables.chars.value(0);
    if (tables.blocks.contains(0))
        format.m_blockFmt = tables.blocks.value(0);
    if (tables.lists.contains(0))
        format.fromListFormat(tables.lists.value(0));
}

// Points the img tags of `html` at the pictures read, by file name.
void updatePictureSources(QString& html, const Tables& tables)
{
    static const QRegularExpression img(QStringLiteral("<img.*?>"), QRegularExpression::CaseInsensitiveOption);
    int from = 0;
    while (from < html.size()) {
        const QRegularExpressionMatch match = img.match(html, from);
        if (!match.hasMatch())
            break;
        const int start = match.capturedStart();
        const int end = match.capturedEnd();
        QString tag = match.captured();
        const int src = tag.indexOf(QLatin1String("src"));
        const int open = src < 0 ? -1 : tag.indexOf(QLatin1Char('"'), src + 3);
        const int close = open < 0 ? -1 : tag.indexOf(QLatin1Char('"'), open + 1);
        if (close >= 0) {
            for (int i = 0; tables.images.contains(i); ++i) {
                const QString name = tables.images.value(i).name();
                const QString last = name.section(QLatin1Char('/'), -1);
                if (!last.isEmpty() && tag.contains(last)) {
                    const QString current = tag.mid(open + 1, close - open - 1);
                    html.replace(start + open + 1, current.size(), name);
                    tag.replace(open + 1, current.size(), name);
                    // Later quotes of the tag moved with the replacement.
                    break;
                }
            }
        }
        from = end > start ? end : start + 1;
    }
}
} // namespace

// ---------------------------------------------------------------------------

void LMText::saveText(QDomElement& target, LMTextFormat& format, QTextDocument* document, const QString& html,
    bool scaled, LMDocument* owningDocument)
{
    if (!document)
        return;
    QDomDocument owner = target.ownerDocument();
    if (holdsSpecialHtml(html)) {
        QDomElement htmlText = owner.createElement(QStringLiteral("HtmlText"));
        htmlText.appendChild(owner.createTextNode(XmlSanitizer::clean(html)));
        target.appendChild(htmlText);
    }
    QDomElement textBlock = owner.createElement(QStringLiteral("TextBlock"));
    target.appendChild(textBlock);
    format.saveTo(textBlock, owningDocument);

    const RunPlan plan = planRuns(format, document, false);
    const QVector<QTextFormat> formats = document->allFormats();
    for (const PooledEntry& entry : plan.pooled) {
        const QTextFormat& pooled = formats.at(entry.formatIndex);
        switch (entry.pool) {
        case Pool::Image:
            LMTextFormat::saveImageFormat(
                pooled.toImageFormat(), textBlock, entry.ix, textImageSaveFunc, scaled, owningDocument);
            break;
        case Pool::Char:
            LMTextFormat::saveCharFormat(pooled.toCharFormat(), textBlock, entry.ix, owningDocument);
            break;
        case Pool::Block:
            LMTextFormat::saveBlockFormat(pooled.toBlockFormat(), textBlock, entry.ix);
            break;
        case Pool::List:
            LMTextFormat::saveListFormat(pooled.toListFormat(), textBlock, entry.ix);
            break;
        }
    }
    if (document->isEmpty())
        return;
    QDomElement text = owner.createElement(QStringLiteral("Text"));
    textBlock.appendChild(text);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QDomElement pp = owner.createElement(QStringLiteral("pp"));
        if (hasProperties(block.blockFormat()))
            pp.setAttribute(QStringLiteral("PX"), RunPlan::lookup(plan.blockMap, block.blockFormatIndex()));
        if (hasProperties(block.charFormat()))
            pp.setAttribute(QStringLiteral("CX"), RunPlan::lookup(plan.charMap, block.charFormatIndex()));
        if (const QTextList* list = block.textList())
            pp.setAttribute(QStringLiteral("LX"), RunPlan::lookup(plan.listMap, list->formatIndex()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const RunOut run = runOf(it.fragment(), plan);
            QDomElement tp = owner.createElement(QStringLiteral("tp"));
            tp.setAttribute(run.picture ? QStringLiteral("MX") : QStringLiteral("CX"), run.index);
            if (run.spaces >= 0)
                tp.setAttribute(QStringLiteral("SP"), run.spaces);
            tp.appendChild(owner.createTextNode(XmlSanitizer::clean(run.text)));
            pp.appendChild(tp);
        }
        text.appendChild(pp);
    }
}

void LMText::saveText(XmlStreamWriter& writer, LMTextFormat& format, QTextDocument* document, const QString& html,
    bool scaled, LMDocument* owningDocument)
{
    if (!document)
        return;
    if (holdsSpecialHtml(html))
        writer.writeTextElement(QStringLiteral("HtmlText"), html);
    writer.writeStartElement(QStringLiteral("TextBlock"));
    format.saveTo(writer, owningDocument);
    const RunPlan plan = planRuns(format, document, true);
    for (const ListEntry& list : plan.streamedLists)
        LMTextFormat::saveListFormat(list.format, writer, list.number, list.indent);
    const QVector<QTextFormat> formats = document->allFormats();
    for (const PooledEntry& entry : plan.pooled) {
        const QTextFormat& pooled = formats.at(entry.formatIndex);
        if (entry.pool == Pool::Image)
            LMTextFormat::saveImageFormat(pooled.toImageFormat(), writer, entry.ix, scaled, owningDocument);
        else if (entry.pool == Pool::Char)
            LMTextFormat::saveCharFormat(pooled.toCharFormat(), writer, entry.ix, owningDocument);
        else if (entry.pool == Pool::Block)
            LMTextFormat::saveBlockFormat(pooled.toBlockFormat(), writer, entry.ix);
    }
    if (!document->isEmpty()) {
        writer.writeStartElement(QStringLiteral("Text"));
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            writer.writeStartElement(QStringLiteral("pp"));
            if (hasProperties(block.blockFormat()))
                writer.writeAttribute(QStringLiteral("PX"), RunPlan::lookup(plan.blockMap, block.blockFormatIndex()));
            if (hasProperties(block.charFormat()))
                writer.writeAttribute(QStringLiteral("CX"), RunPlan::lookup(plan.charMap, block.charFormatIndex()));
            if (const QTextList* list = block.textList())
                writer.writeAttribute(QStringLiteral("LX"), plan.listNumbers.value(list, 0));
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const RunOut run = runOf(it.fragment(), plan);
                writer.writeStartElement(QStringLiteral("tp"));
                writer.writeAttribute(run.picture ? QStringLiteral("MX") : QStringLiteral("CX"), run.index);
                if (run.spaces >= 0)
                    writer.writeAttribute(QStringLiteral("SP"), run.spaces);
                if (!run.text.isEmpty())
                    writer.writeCharacters(run.text);
                writer.writeEndElement();
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void LMText::parseText(const QDomElement& textBlock, LMTextFormat& format, QString& html, unsigned int flags,
    double scale, LMDocument* owningDocument)
{
    if (textBlock.isNull())
        return;
    if (!textBlock.attribute(QStringLiteral("TextFormatMask")).isEmpty())
        format.m_mask = textBlock.attribute(QStringLiteral("TextFormatMask")).trimmed().toUInt();
    Tables tables;
    RunCollector collected;
    auto intOf = [](const QDomElement& e, const char* name, int& field) {
        const QString value = e.attribute(QLatin1String(name));
        if (!value.isEmpty())
            field = value.trimmed().toInt();
    };
    for (QDomElement child = textBlock.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("Color")) {
            format.m_color.parse(child);
        } else if (name == QLatin1String("Character")) {
            QTextCharFormat entry;
            const int ix = LMTextFormat::parseCharFormat(entry, child, flags, owningDocument);
            if (ix != -1)
                tables.chars.insert(ix, entry);
        } else if (name == QLatin1String("Paragraph")) {
            QTextBlockFormat entry;
            const int ix = LMTextFormat::parseBlockFormat(entry, child);
            if (ix != -1)
                tables.blocks.insert(ix, entry);
        } else if (name == QLatin1String("List")) {
            QTextListFormat entry;
            const int ix = LMTextFormat::parseListFormat(entry, child);
            if (ix != -1)
                tables.lists.insert(ix, entry);
        } else if (name == QLatin1String("Image")) {
            QTextImageFormat entry;
            QString pictureName;
            const int ix = LMTextFormat::parseImageFormat(entry, child, pictureName, scale);
            if (pictureName.isEmpty())
                continue;
            entry.setName(resolvePicture(pictureName, owningDocument, "QFile copy error: missing image file. code:2523"));
            if (ix != -1)
                tables.images.insert(ix, entry);
        } else if (name == QLatin1String("Text")) {
            collected.position = 0;
            for (QDomElement pp = child.firstChildElement(); !pp.isNull(); pp = pp.nextSiblingElement()) {
                if (!collected.beginParagraph())
                    break;
                TextBlock& block = collected.blocks.last();
                intOf(pp, "CX", block.charFormatIx);
                intOf(pp, "PX", block.blockFormatIx);
                intOf(pp, "LX", block.listIx);
                for (QDomElement tp = pp.firstChildElement(); !tp.isNull(); tp = tp.nextSiblingElement()) {
                    TextChar run;
                    intOf(tp, "CX", run.charFormatIx);
                    intOf(tp, "MX", run.imageIx);
                    if (tp.firstChild().isText())
                        run.text = tp.firstChild().nodeValue();
                    const QString sp = tp.attribute(QStringLiteral("SP"));
                    if (!sp.isEmpty() && run.text.isEmpty())
                        run.text = spaces(sp.trimmed().toInt());
                    collected.addRun(run);
                }
                collected.endParagraph();
            }
        }
    }
    takeBaseFormats(tables, format);
    rebuild(collected, tables, format, html, false);
}

void LMText::parseText(QXmlStreamReader& reader, LMTextFormat& format, QString& html, unsigned int flags,
    double scale, LMDocument* owningDocument)
{
    const bool htmlGiven = !html.isEmpty();
    if (reader.attributes().hasAttribute(QLatin1String("TextFormatMask")))
        format.m_mask = reader.attributes().value(QLatin1String("TextFormatMask")).toUInt();
    Tables tables;
    RunCollector collected;
    auto intOf = [&](const char* name, int& field) {
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.hasAttribute(QLatin1String(name)))
            field = attributes.value(QLatin1String(name)).toInt();
    };
    auto isEnd = [&](const char* name) { return reader.isEndElement() && reader.name() == QLatin1String(name); };
    if (!reader.isStartElement() || reader.name() != QLatin1String("TextBlock"))
        return;
    reader.readNext();
    while (!reader.atEnd() && !reader.hasError() && !isEnd("TextBlock")) {
        if (!reader.isStartElement()) {
            reader.readNext();
            continue;
        }
        const QString name = reader.name().toString();
        if (name == QLatin1String("Color")) {
            format.m_color.parse(reader);
        } else if (name == QLatin1String("Character")) {
            QTextCharFormat entry;
            tables.chars.insert(LMTextFormat::parseCharFormat(entry, reader, flags, owningDocument), entry);
        } else if (name == QLatin1String("Paragraph")) {
            QTextBlockFormat entry;
            tables.blocks.insert(LMTextFormat::parseBlockFormat(entry, reader), entry);
        } else if (name == QLatin1String("List")) {
            QTextListFormat entry;
            tables.lists.insert(LMTextFormat::parseListFormat(entry, reader), entry);
        } else if (name == QLatin1String("Image")) {
            QTextImageFormat entry;
            QString pictureName;
            const int ix = LMTextFormat::parseImageFormat(entry, reader, pictureName, scale);
            if (!pictureName.isEmpty()) {
                entry.setName(
                    resolvePicture(pictureName, owningDocument, "QFile copy error: missing image file. code:2719"));
                tables.images.insert(ix, entry);
            }
        } else if (name == QLatin1String("Text")) {
            collected.position = 0;
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("pp") || !collected.beginParagraph()) {
                    reader.skipCurrentElement();
                    continue;
                }
                TextBlock& block = collected.blocks.last();
                intOf("CX", block.charFormatIx);
                intOf("PX", block.blockFormatIx);
                intOf("LX", block.listIx);
                while (reader.readNextStartElement()) {
                    if (reader.name() != QLatin1String("tp") || reader.attributes().isEmpty()) {
                        reader.skipCurrentElement();
                        continue;
                    }
                    TextChar run;
                    intOf("CX", run.charFormatIx);
                    intOf("MX", run.imageIx);
                    int sp = 0;
                    intOf("SP", sp);
                    reader.readNext();
                    if (reader.isCharacters()) {
                        run.text = reader.text().toString();
                        if (run.text.isEmpty())
                            run.text = spaces(sp);
                        collected.addRun(run);
                    }
                    if (reader.isCharacters())
                        reader.readNext();
                    if (reader.isStartElement())
                        reader.skipCurrentElement(); // a child of the run, then the run's rest
                    if (!(reader.isEndElement() && reader.name() == QLatin1String("tp")))
                        reader.skipCurrentElement();
                }
                collected.endParagraph();
            }
            // The reader stands on the end of "Text".
        }
        if (reader.isStartElement())
            reader.skipCurrentElement();
        reader.readNext();
    }

    if (!htmlGiven) {
        takeBaseFormats(tables, format);
        QString rebuilt;
        rebuild(collected, tables, format, rebuilt, true);
        if (!collected.blocks.isEmpty() && html.isEmpty())
            html = rebuilt;
    } else if (!tables.images.isEmpty()) {
        updatePictureSources(html, tables);
    }
}
