// Seeded hostile input for the text's readers of outside data: HTML from
// the clipboard and importers (intake, font sizes, picture paths, zoom,
// legal characters, find and replace) and damaged undo records.
#include "../object/fuzztesting.h"

#include "lmtext.h"

#include "lmitem.h"
#include "lmtsshape.h"
#include "undoitemdata.h"
#include "xmlsanitizer.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <limits>

namespace {
const QStringList& htmlPieces()
{
    static const QStringList pieces = {
        QStringLiteral("<p>"),
        QStringLiteral("</p>"),
        QStringLiteral("<span style=\"font-size:"),
        QStringLiteral("px;\">"),
        QStringLiteral("pt;\">"),
        QStringLiteral("</span>"),
        QStringLiteral("<img src=\"file:///etc/passwd\" width=\"1e400\" height=\"-\">"),
        QStringLiteral("<img src=\"msohtmlclip"),
        QStringLiteral("<IMG src=\"file:///"),
        QStringLiteral("\""),
        QStringLiteral("background-color:"),
        QStringLiteral("#ffffff;"),
        QStringLiteral(";"),
        QStringLiteral("font-family:'InValid';"),
        QStringLiteral("name=\"qrichtext\""),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("1."),
        QStringLiteral("IV)"),
        QStringLiteral("\u2022"),
        QStringLiteral("\n"),
        QStringLiteral("<b>"),
        QStringLiteral("<table><tr><td>"),
        QStringLiteral("<ol><li>"),
        QStringLiteral("&nbsp;"),
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)),
        QString(QChar(0x1)),
        QString(QChar(0xFFFC)),
        QString::fromUcs4(U"\U0001F600"),
        QStringLiteral("\\n"),
        QStringLiteral("font-size:"),
        QStringLiteral("pt;"),
        QStringLiteral("."),
        QStringLiteral("0"),
    };
    return pieces;
}

QString hostileHtml(fuzztest::Mutator& mutator)
{
    QString html;
    const int count = 1 + mutator.bounded(40);
    for (int i = 0; i < count; ++i) {
        if (mutator.bounded(8) == 0)
            html += mutator.hostileValue();
        else
            html += htmlPieces().at(mutator.bounded(htmlPieces().size()));
    }
    return html;
}
} // namespace

TEST(TextIntakeFuzz, HostileHtmlNeverBreaksTheText)
{
    const int rounds = fuzztest::rounds(60);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds; ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QString html = hostileHtml(mutator);
        const QByteArray input = html.toUtf8();
        fuzztest::Watch watch("text intake", input);

        LMTSShape topic(kTypeMainTopic);
        LMText* text = topic.ensureText();
        text->createTextFromHtml(html);
        EXPECT_TRUE(text->html().isEmpty() || !text->html().contains(QStringLiteral("file:///etc/passwd"))
            || html.contains(QStringLiteral("file:///etc/passwd")));

        QString sized = html;
        LMText::fontSizeToPtAndZoomInHtml(mutator.bounded(3) ? 2.0 : 1e300, sized);
        QString zoomed = html;
        LMText::zoomHtml(zoomed, mutator.bounded(2) ? 0.5 : 1e300);
        LMText::getFilePathFromHtmlText(html);

        QString legal = html;
        LMText::calcLegalXmlChar(legal, mutator.bounded(2) == 0, mutator.bounded(2) == 0);
        EXPECT_TRUE(XmlSanitizer::isClean(legal)) << "seed " << seed + quint32(round);

        QString replaced = text->html();
        LMText::replaceTextStr(replaced, QStringLiteral("\\n"), QStringLiteral(" "), false, false, false);
        LMText::replaceTextStrByIndex(
            replaced, QStringLiteral("p"), QStringLiteral("q"), false, false, false, 2);

        unsigned int style = 0;
        text->detectExistingNumberingInText(html, style);
        text->findMaxExistingNumber(html);
        text->removeExistingNumberFromContent(html);
    }
}

TEST(TextIntakeFuzz, DamagedUndoRecordsAreReadWithinBounds)
{
    const int rounds = fuzztest::rounds(200);
    const quint32 seed = fuzztest::firstSeed();
    LMTSShape source(kTypeMainTopic);
    LMText* original = source.ensureText();
    original->createTextFromPlainText(QStringLiteral("undo me"));
    original->m_textFlags |= 0x4;
    const unsigned int masks[] = { 0x2, 0x10, 0x20, 0x800, 0x2000, 0x10 | 0x20 | 0x800, 0xffffffffu };

    for (int round = 0; round < rounds; ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        UndoItemData data;
        data.mask = masks[mutator.bounded(int(sizeof(masks) / sizeof(masks[0])))];
        original->getUndoVals(&data);
        const int edits = 1 + mutator.bounded(4);
        for (int e = 0; e < edits; ++e) {
            switch (mutator.bounded(6)) {
            case 0:
                data.ints.resize(mutator.bounded(data.ints.size() + 1));
                break;
            case 1:
                data.reals.resize(mutator.bounded(data.reals.size() + 1));
                break;
            case 2:
                data.strings.resize(mutator.bounded(data.strings.size() + 1));
                break;
            case 3:
                if (!data.ints.isEmpty())
                    data.ints[mutator.bounded(data.ints.size())]
                        = mutator.bounded(2) ? std::numeric_limits<int>::min() : -1;
                break;
            case 4:
                if (!data.reals.isEmpty())
                    data.reals[mutator.bounded(data.reals.size())] = std::numeric_limits<double>::quiet_NaN();
                break;
            default:
                data.mask ^= 1u << mutator.bounded(32);
                break;
            }
        }
        fuzztest::Watch watch("text undo record", QByteArray::number(seed + quint32(round)));
        LMTSShape target(kTypeMainTopic);
        LMText* text = target.ensureText();
        int i = mutator.bounded(3) == 0 ? mutator.bounded(4) : 0;
        int d = 0, s = 0, v = 0;
        text->setUndoVals(&data, i, d, s, v);
        EXPECT_LE(i, qMax(data.ints.size(), 3)) << "seed " << seed + quint32(round);
        EXPECT_LE(d, data.reals.size()) << "seed " << seed + quint32(round);
        EXPECT_LE(s, data.strings.size()) << "seed " << seed + quint32(round);
        EXPECT_EQ(text->m_textFlags & 0x200, 0u);
        text->plainText();
        text->calcEditSize(true);
    }
}
