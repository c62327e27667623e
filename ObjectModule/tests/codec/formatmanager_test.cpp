// The pooled format records and the page formats file: key orders, records
// built from Qt text formats, colour pooling, and the file written from a
// document's tables and read back with the edge cases of its attributes.
#include "../object/fuzztesting.h"

#include "formatmanager.h"
#include "testfiles.h"
#include "lmcolor.h"
#include "lmdocument.h"
#include "lmpage.h"
#include "lmtextformat.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextImageFormat>
#include <QTextListFormat>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>


namespace {

template <typename T> bool sameKey(const T& a, const T& b)
{
    return !(a < b) && !(b < a);
}

TEST(FormatRecords, coloursDifferingInLetterCaseAreTwoKeys)
{
    EXPECT_FALSE(sameKey(ColorFormat(0, 0, "#ffe0e0e0", ""), ColorFormat(0, 0, "#FFE0E0E0", "")));
    EXPECT_TRUE(
        sameKey(ColorFormat(3, -20, "#ffe0e0e0", "#112233"), ColorFormat(3, -20, "#ffe0e0e0", "#112233")));
    EXPECT_TRUE(ColorFormat(1, 0, "", "") < ColorFormat(2, -5, "", ""));
}

TEST(FormatRecords, fillsOrderFirstByStopCount)
{
    FillFormat one(QStringLiteral("Linear"), 0, 90, 0, 0, { { 0, 500 } }, 0, 0, 0, 0, 0, false, -1);
    FillFormat two(QStringLiteral("Linear"), 0, 0, 0, 0, { { 0, 1 }, { 100, 2 } }, 0, 0, 0, 0, 0, false, -1);
    EXPECT_TRUE(one < two);
    EXPECT_FALSE(two < one);
}

// Two texture fills of one picture that differ only in how they fit are
// different fills; folding them would give the second the first's fit.
TEST(FormatRecords, fitTypeSeparatesFills)
{
    FillFormat stretched(QStringLiteral("Texture"), 0, 0, 0, 0, {}, 0, 0, 0, 0, -1, false, 3);
    FillFormat tiled = stretched;
    stretched.m_fitToFixed = 2;
    tiled.m_fitToFixed = 3;
    EXPECT_FALSE(sameKey(stretched, tiled));

    LMDocument document;
    const unsigned int a = FormatManager::poolFormat(document.getSaveFillFormatMap(), stretched);
    const unsigned int b = FormatManager::poolFormat(document.getSaveFillFormatMap(), tiled);
    EXPECT_NE(a, b);
    EXPECT_EQ(FormatManager::poolFormat(document.getSaveFillFormatMap(), stretched), a);
}

TEST(FormatRecords, nanWeightGoesOnToTheNextField)
{
    LineFormat a;
    LineFormat b;
    a.m_weight = b.m_weight = std::numeric_limits<float>::quiet_NaN();
    a.m_pattern = 2;
    b.m_pattern = 3;
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
}

TEST(FormatRecords, charFormatFromQt)
{
    QTextCharFormat format;
    format.setFontFamily(QStringLiteral("Microsoft YaHei"));
    format.setFontPointSize(15);
    format.setFontWeight(63);
    format.setFontItalic(true);
    format.setForeground(QColor(1, 2, 3));
    format.setBackground(QColor(0, 0, 0, 0));
    LMCharFormat record(format);
    EXPECT_EQ(record.m_family, QString::fromUtf8("\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91"));
    EXPECT_EQ(record.m_size, 11.0);
    EXPECT_EQ(record.m_style, LMStyleItalic); // weight 63 is not bold
    EXPECT_EQ(record.m_color, QStringLiteral("#010203"));
    EXPECT_TRUE(record.m_bkColor.isEmpty()); // fully transparent background

    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(14);
    format.setFontUnderline(true);
    EXPECT_EQ(LMCharFormat(format).m_style, LMStyleBold | LMStyleItalic | LMStyleUnderline);
    EXPECT_EQ(LMCharFormat(format).m_size, 10.5);
    format.setFontPointSize(13);
    EXPECT_EQ(LMCharFormat(format).m_size, 10.0);
}

TEST(FormatRecords, blockFormatFromQt)
{
    const std::pair<double, unsigned short> heights[] = { { 1.0, 0 }, { 1.5, 1 }, { 150, 150 }, { 0, 0 } };
    for (const auto& h : heights) {
        QTextBlockFormat format;
        format.setLineHeight(h.first, QTextBlockFormat::ProportionalHeight);
        EXPECT_EQ(LMBlockFormat(format).m_lineHeight, h.second) << h.first;
    }
    QTextBlockFormat plain;
    EXPECT_EQ(LMBlockFormat(plain).m_align, 1); // no alignment reads as left
    QTextBlockFormat negative;
    negative.setTextIndent(-20);
    QTextBlockFormat positive;
    positive.setTextIndent(30);
    EXPECT_EQ(LMBlockFormat(negative).m_indent, 65516);
    EXPECT_TRUE(LMBlockFormat(positive) < LMBlockFormat(negative));
}

TEST(FormatRecords, listFormatsCompareValuesApartFromTheirIds)
{
    LMListFormat a(3, 2);
    LMListFormat b(3, 2);
    a.m_listID = 10000;
    b.m_listID = 10001;
    EXPECT_TRUE(a.compareValue(b));
    EXPECT_FALSE(sameKey(a, b));

    QTextListFormat qt;
    LMTextFormat::listFormatFromBullet(qt, 3);
    qt.setIndent(2);
    const LMListFormat fromQt(qt);
    EXPECT_EQ(fromQt.m_listID, 0u);
    EXPECT_EQ(fromQt.m_bullet, 3);
    EXPECT_EQ(fromQt.m_indent, 2);
}

TEST(FormatRecords, imageFormatMeasuresSmallPictures)
{
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    QTextImageFormat format;
    format.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    format.setWidth(4);
    format.setHeight(60);
    format.setFontPointSize(14.7);
    LMImageFormat record(format, false);
    EXPECT_EQ(record.m_width, 100u);
    EXPECT_EQ(record.m_height, 60u);
    EXPECT_EQ(record.m_size, 14);
    EXPECT_EQ(record.m_imageID, -1);

    QTextImageFormat missing;
    missing.setName(QStringLiteral("/nonexistent/picture.png"));
    LMImageFormat fallback(missing, false);
    EXPECT_EQ(fallback.m_width, 8u);
    EXPECT_EQ(fallback.m_height, 8u);
}

// --- colour pooling --------------------------------------------------------

TEST(FormatColors, poolingGivesOneIdPerDistinctColour)
{
    LMColor red(QColor(255, 0, 0));
    EXPECT_EQ(FormatManager::getLMColorID(red, nullptr), 0u);

    LMDocument document;
    const unsigned int first = FormatManager::getLMColorID(red, &document);
    EXPECT_GE(first, 100u);
    LMColor again(QColor(255, 0, 0));
    EXPECT_EQ(FormatManager::getLMColorID(again, &document), first);
    LMColor blue(QColor(0, 0, 255, 128));
    EXPECT_GT(FormatManager::getLMColorID(blue, &document), first);
    const auto& table = document.getSaveColorFormatMap();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.begin()->first.m_value.size(), 9); // #aarrggbb
    bool found = false;
    for (const auto& entry : table)
        found |= entry.first.m_value == QLatin1String("#800000ff") && entry.first.m_ref.isEmpty();
    EXPECT_TRUE(found);
}

// While the preset theme files are generated a theme colour is stored as
// its reference only, with its value just when it is not opaque.
TEST(FormatColors, presetThemeColoursKeepOnlyTheirReference)
{
    LMDocument document;
    LMColor opaque;
    opaque.setTintColor(QColor(10, 20, 30), 25, 5);
    LMColor translucent = opaque;
    translucent.m_color.setAlpha(128);
    LMColor::s_genPreTheme = true;
    FormatManager::getLMColorID(opaque, &document);
    FormatManager::getLMColorID(translucent, &document);
    LMColor::s_genPreTheme = false;
    const auto& table = document.getSaveColorFormatMap();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(table.begin()->first.m_value.isEmpty());
    EXPECT_TRUE(table.begin()->first.m_ref.isEmpty());
    EXPECT_EQ(std::next(table.begin())->first.m_value.left(3), QStringLiteral("#80"));
    EXPECT_EQ(table.begin()->first.m_theme, 5);
}

TEST(FormatColors, tintedColourKeepsItsReference)
{
    LMDocument document;
    LMColor tinted;
    tinted.setTintColor(QColor(5, 10, 200), 40, 3);
    const unsigned int id = FormatManager::getLMColorID(tinted, &document);
    const ColorFormat& record = document.getSaveColorFormatMap().begin()->first;
    EXPECT_EQ(record.m_ref, QStringLiteral("#050ac8"));
    EXPECT_EQ(record.m_tint, 40);
    EXPECT_EQ(record.m_theme, 3);

    FormatManager::clearAllParseMap();
    FormatManager::s_parseColorFormatMap[id] = record;
    LMColor back;
    FormatManager::getLMColor(back, id);
    EXPECT_EQ(back.refColor(), QColor(5, 10, 200));
    EXPECT_EQ(back.color(), tinted.color());
    EXPECT_EQ(back.tint(), 40);
    EXPECT_EQ(back.themeIndex(), 3);

    LMColor untouched(QColor(7, 7, 7));
    FormatManager::getLMColor(untouched, 0);
    EXPECT_EQ(untouched.color(), QColor(7, 7, 7));
    FormatManager::clearAllParseMap();
}

// --- the file ----------------------------------------------------------------

class PageFormatsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FormatManager::clearAllParseMap();
    }
    void TearDown() override { FormatManager::clearAllParseMap(); }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path() const { return folder() + QStringLiteral("page_formats.xml"); }

    QByteArray written(LMDocument& document)
    {
        EXPECT_TRUE(FormatManager::saveAllFormatToFile(&document, path()));
        QFile file(path());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    bool parseText(const QByteArray& xml)
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(xml);
        file.close();
        return FormatManager::parseFormats(folder(), path());
    }

    QTemporaryDir m_dir;
};

TEST_F(PageFormatsFile, emptyDocumentWritesAnEmptyRoot)
{
    LMDocument document;
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(written(document)));
    EXPECT_EQ(dom.documentElement().tagName(), QStringLiteral("Format"));
    EXPECT_FALSE(dom.documentElement().hasChildNodes());

    // With pages: only the page options.
    LMPage* page = new LMPage(&document);
    document.addPage(page);
    page->m_isOverlap = true;
    ASSERT_TRUE(dom.setContent(written(document)));
    const QDomElement options = dom.documentElement().firstChildElement();
    EXPECT_EQ(options.tagName(), QStringLiteral("PageOption"));
    EXPECT_TRUE(options.nextSiblingElement().isNull());
    const QDomElement entry = options.firstChildElement();
    EXPECT_EQ(entry.attribute(QStringLiteral("Overlap")), QStringLiteral("1"));
    EXPECT_FALSE(entry.hasAttribute(QStringLiteral("AlignWidth")));

    ASSERT_TRUE(FormatManager::parseFormats(folder(), path()));
    ASSERT_TRUE(FormatManager::s_pageOptions.contains(page->getID()));
    EXPECT_TRUE(FormatManager::s_pageOptions[page->getID()].overlap);
    EXPECT_FALSE(FormatManager::s_pageOptions[page->getID()].freeFloating);
}

TEST_F(PageFormatsFile, everyTableRoundTrips)
{
    LMDocument document;
    document.getSaveColorFormatMap()[ColorFormat(0, 0, "#ff050ac8", "")] = 100;
    document.getSaveColorFormatMap()[ColorFormat(4, -30, "#ff102030", "#405060")] = 101;
    FillFormat gradient(
        QStringLiteral("Linear"), 0, 45, 0, 0, { { 0, 100 }, { 100, 101 } }, 0, 0, 0, 70, 0, false, -1);
    FillFormat texture(QStringLiteral("Texture"), 0, 0, 0, 0, {}, 0, 0, 0, 0, -1, true, 7);
    texture.m_fitToFixed = 1;
    document.getSaveFillFormatMap()[gradient] = 102;
    document.getSaveFillFormatMap()[texture] = 103;
    LineFormat round; // cap -1: no attribute
    round.m_weight = 1.5f;
    round.m_pattern = 2;
    LineFormat flat;
    flat.m_cap = 0;
    flat.m_endID = 3;
    flat.m_endSize = 2;
    flat.m_fillID = 102;
    document.getSaveLineFormatMap()[round] = 104;
    document.getSaveLineFormatMap()[flat] = 105;
    document.getSaveShadowFormatMap()[ShadowFormat(1, 100, 7, -7, 45, 3, 100)] = 106;
    LMCharFormat chars(QStringLiteral("Liberation Sans"), 12, LMStyleBold, 1, "#3c3c3c", "");
    chars.m_bold = QStringLiteral("true");
    document.getSaveCharFormatMap()[chars] = 107;
    LMBlockFormat block;
    block.m_align = 4;
    block.m_indent = static_cast<unsigned short>(-20);
    document.getSaveBlockFormatMap()[block] = 108;
    document.getSaveListFormatMap()[LMListFormat(-3, 40)] = 109;
    document.getSaveImageFormatMap()[LMImageFormat(120, 80, "Serif", 14, 0, 0, 5, "", "#ffffff")] = 110;
    OutlineRtConfigFormat outline;
    outline.m_modePaper = false;
    outline.m_modeNarrow = false;
    outline.m_transparentRatio = 0;
    outline.m_kind = QStringLiteral("SolidBk");
    outline.m_solidColor = QStringLiteral("#ebebf5");
    document.getSaveOutlineCfgFormatMap()[0] = outline;
    KanbanRtConfigFormat kanban;
    kanban.m_cardStyle = 2;
    document.getSaveKanbanCfgFormatMap()[1] = kanban;
    document.getSaveRelatMap()[1] = QStringLiteral("../media/image1.png");

    const QByteArray xml = written(document);
    // Attributes as the file spells them.
    EXPECT_TRUE(xml.contains("<Block IX=\"108\" Align=\"4\" IndFirst=\"65516\"/>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<Line IX=\"104\" Weight=\"1.5\" Pattern=\"2\"/>")) << xml.constData();
    EXPECT_TRUE(xml.contains("LineCap=\"Flat\""));
    EXPECT_TRUE(xml.contains("<Stop Offset=\"0\" ColorID=\"100\"/>"));
    EXPECT_TRUE(xml.contains("<Page Idx=\"0\" ModeNarrow=\"0\" BkSolidClr=\"#ebebf5\" BkType=\"SolidBk\"/>"))
        << xml.constData();
    EXPECT_TRUE(xml.contains("KanbanRPCardSolidColorStr=\"\""));
    EXPECT_TRUE(xml.contains("\n    <Colors>")); // four-space indent

    ASSERT_TRUE(FormatManager::parseFormats(folder(), path()));
    EXPECT_EQ(FormatManager::s_parseColorFormatMap[101].m_tint, -30);
    EXPECT_EQ(FormatManager::s_parseColorFormatMap[101].m_ref, QStringLiteral("#405060"));
    const FillFormat& gradientBack = FormatManager::s_parseFillFormatMap[102];
    ASSERT_EQ(gradientBack.m_stops.size(), 2u);
    EXPECT_EQ(gradientBack.m_stops[1].offset, 100);
    EXPECT_EQ(gradientBack.m_opacity, 70);
    EXPECT_EQ(gradientBack.m_imageID, -1);
    const FillFormat& textureBack = FormatManager::s_parseFillFormatMap[103];
    EXPECT_TRUE(textureBack.m_fitto);
    EXPECT_EQ(textureBack.m_fitToFixed, 1);
    EXPECT_EQ(textureBack.m_imageID, 7);
    EXPECT_EQ(textureBack.m_predefine, -1);
    EXPECT_EQ(FormatManager::s_parseLineFormatMap[104].m_cap, -1);
    EXPECT_EQ(FormatManager::s_parseLineFormatMap[104].m_weight, 1.5f);
    EXPECT_EQ(FormatManager::s_parseLineFormatMap[105].m_cap, 0);
    EXPECT_EQ(FormatManager::s_parseLineFormatMap[105].m_fillID, 102u);
    EXPECT_EQ(FormatManager::s_parseShadowFormatMap[106].m_offsetY, -7);
    EXPECT_EQ(FormatManager::s_parseCharFormatMap[107].m_bold, QStringLiteral("true"));
    EXPECT_EQ(FormatManager::s_parseCharFormatMap[107].m_size, 12.0);
    EXPECT_EQ(short(FormatManager::s_parseBlockFormatMap[108].m_indent), -20);
    EXPECT_EQ(FormatManager::s_parseListFormatMap[109].m_bullet, -3);
    EXPECT_EQ(FormatManager::s_parseImageFormatMap[110].m_size, 14);
    EXPECT_EQ(FormatManager::s_parseImageFormatMap[110].m_imageID, 5);
    const OutlineRtConfigFormat& outlineBack = FormatManager::s_parseOutlineConfigMap[0];
    EXPECT_FALSE(outlineBack.m_modePaper);
    EXPECT_FALSE(outlineBack.m_modeNarrow);
    EXPECT_EQ(outlineBack.m_transparentRatio, 1.0); // 0 is not written
    EXPECT_EQ(outlineBack.m_kind, QStringLiteral("SolidBk"));
    EXPECT_EQ(FormatManager::s_parseKanbanConfigMap[1].m_cardStyle, 2);
    EXPECT_EQ(FormatManager::s_parseKanbanConfigMap[1].m_showItem, 255u);
    EXPECT_EQ(FormatManager::s_parseRelatMap[1], folder() + QStringLiteral("media/image1.png"));
}

TEST_F(PageFormatsFile, readerToleratesWhatItDoesNotKnow)
{
    ASSERT_TRUE(
        parseText("<?xml version=\"1.0\"?><Anything>"
                  "<Unknown><Color IX=\"5\" V=\"#ff000000\"/></Unknown>"
                  "<Relationships><Relationship IX=\"3\" Target=\"image.png\"/>"
                  "<Relationship Target=\"../media/x.png\"/></Relationships>"
                  "<FillFmts><Fill IX=\"7\" Type=\"Linear\" Odd=\"1\"><A Offset=\"10\"/><B ColorID=\"9\"/>"
                  "</Fill></FillFmts>"
                  "<Colors><Color V=\"#1\"/><Color IX=\"\" V=\"#2\"/><Color IX=\"8\" V=\"#3\"/>"
                  "<Color IX=\"8\" V=\"#4\" Tint=\"abc\"/></Colors>"
                  "<LineFmts><Line IX=\"4\" LineCap=\"Round\" Weight=\"x\"/></LineFmts>"
                  "<PageOption><Page ID=\"-1\" Overlap=\"2\" AlignWidth=\"1\"/></PageOption>"
                  "<KanbanRightPanelSetting><Page Idx=\"2\" KanbanSimpleMode=\"true\" "
                  "KanbanRPCardColorScheme=\"-4\"/></KanbanRightPanelSetting>"
                  "</Anything>"));
    EXPECT_TRUE(FormatManager::s_parseColorFormatMap.count(5) == 0); // unknown section
    ASSERT_EQ(FormatManager::s_parseColorFormatMap.size(), 1u);
    EXPECT_EQ(FormatManager::s_parseColorFormatMap[8].m_value, QStringLiteral("#4")); // last wins
    EXPECT_EQ(FormatManager::s_parseColorFormatMap[8].m_tint, 0);
    EXPECT_EQ(FormatManager::s_parseRelatMap.size(), 1u);
    EXPECT_EQ(FormatManager::s_parseRelatMap[3], folder()); // no "/": the folder alone
    const FillFormat& fill = FormatManager::s_parseFillFormatMap[7];
    ASSERT_EQ(fill.m_stops.size(), 2u); // children of any name
    EXPECT_EQ(fill.m_stops[0].offset, 10);
    EXPECT_EQ(fill.m_stops[1].colorID, 9u);
    EXPECT_EQ(FormatManager::s_parseLineFormatMap[4].m_cap, -1);
    EXPECT_EQ(FormatManager::s_parseLineFormatMap[4].m_weight, 0.0f);
    const PageOption option = FormatManager::s_pageOptions.value(0xFFFFFFFFu);
    EXPECT_FALSE(option.overlap);
    EXPECT_TRUE(option.alignWidth);
    EXPECT_FALSE(FormatManager::s_parseKanbanConfigMap[2].m_simpleMode);
    EXPECT_EQ(FormatManager::s_parseKanbanConfigMap[2].m_cardColorScheme, 0);
}

// Relation targets come from the file: none may lead out of the folder the
// document was unpacked into.
TEST_F(PageFormatsFile, relationTargetsStayInsideTheDocumentFolder)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("media"));
    QFile::link(QStringLiteral("/etc/hostname"), folder() + QStringLiteral("media/link.png"));
    ASSERT_TRUE(parseText("<Format><Relationships>"
                          "<Relationship IX=\"1\" Target=\"../../../etc/passwd\"/>"
                          "<Relationship IX=\"2\" Target=\"..//etc/passwd\"/>"
                          "<Relationship IX=\"3\" Target=\"../media/../../x\"/>"
                          "<Relationship IX=\"4\" Target=\"../media/link.png\"/>"
                          "<Relationship IX=\"5\" Target=\"../media/ok.png\"/>"
                          "</Relationships></Format>"));
    EXPECT_EQ(FormatManager::s_parseRelatMap.size(), 1u);
    EXPECT_EQ(FormatManager::s_parseRelatMap[5], folder() + QStringLiteral("media/ok.png"));
}

TEST_F(PageFormatsFile, unreadableFilesFailAndKeepTheTables)
{
    FormatManager::s_parseColorFormatMap[9] = ColorFormat(1, 0, "", "");
    EXPECT_FALSE(FormatManager::parseFormats(folder(), folder() + QStringLiteral("missing.xml")));
    EXPECT_FALSE(parseText("<Format><Colors>"));
    EXPECT_EQ(FormatManager::s_parseColorFormatMap.size(), 1u);
}

TEST_F(PageFormatsFile, failedWriteIsReportedAndKeepsTheOldFileAndTables)
{
    LMDocument document;
    document.getSaveColorFormatMap()[ColorFormat(0, 0, "#ff000000", "")] = 100;
    EXPECT_FALSE(FormatManager::saveAllFormatToFile(nullptr, path()));
    EXPECT_FALSE(
        FormatManager::saveAllFormatToFile(&document, folder() + QStringLiteral("no/such/dir/f.xml")));
    EXPECT_EQ(document.getSaveColorFormatMap().size(), 1u);

    // A disk that fills up while the file is written: the save fails and the
    // file already there survives.
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    for (unsigned int i = 0; i < 200; ++i)
        document.getSaveRelatMap()[i] = QStringLiteral("../media/image%1.png").arg(i);
    bool saved = true;
    {
        tessaly::test::FileSizeLimit limit(1000);
        saved = FormatManager::saveAllFormatToFile(&document, path());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(tessaly::test::readFile(path()), QByteArray("old"));
    FormatManager::clearAllSaveMap(&document);
    EXPECT_TRUE(document.getSaveColorFormatMap().empty());
}

// Hostile input: the written file damaged in many ways must read without a
// crash or a hang, and what it gives must write again.
TEST_F(PageFormatsFile, seededDamageReadsSafely)
{
    LMDocument document;
    document.addPage(new LMPage(&document));
    document.getSaveColorFormatMap()[ColorFormat(4, -30, "#ff102030", "#405060")] = 101;
    document.getSaveFillFormatMap()[FillFormat(
        QStringLiteral("Linear"), 0, 45, 0, 0, { { 0, 101 }, { 100, 101 } }, 0, 0, 0, 70, 0, false, -1)]
        = 102;
    LineFormat line;
    line.m_cap = 16;
    document.getSaveLineFormatMap()[line] = 103;
    document.getSaveBlockFormatMap()[LMBlockFormat()] = 104;
    document.getSaveOutlineCfgFormatMap()[0] = OutlineRtConfigFormat();
    document.getSaveKanbanCfgFormatMap()[0] = KanbanRtConfigFormat();
    document.getSaveRelatMap()[1] = QStringLiteral("../media/image1.png");
    const QByteArray original = written(document);

    fuzztest::Mutator mutator(fuzztest::firstSeed());
    const int rounds = fuzztest::rounds(60);
    for (int round = 0; round < rounds; ++round) {
        const QByteArray input = mutator.mutate(original);
        fuzztest::Watch watch("page formats", input);
        FormatManager::clearAllParseMap();
        parseText(input);
        for (const auto& entry : FormatManager::s_parseRelatMap)
            ASSERT_TRUE(entry.second.startsWith(folder())) << mutator.description().toStdString();
        LMDocument copy;
        for (const auto& entry : FormatManager::s_parseFillFormatMap)
            copy.getSaveFillFormatMap()[entry.second] = entry.first;
        EXPECT_TRUE(FormatManager::saveAllFormatToFile(&copy, folder() + QStringLiteral("again.xml")));
    }
}

} // namespace
