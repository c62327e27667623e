// Effect schemes: their element in both forms, equality in a theme, the
// list with its file and IDs, and the page background.
#include "../object/fuzztesting.h"
#include "themetesting.h"

#include "lmdocument.h"
#include "lmtextformat.h"
#include "resourcemgr.h"
#include "themeeffect.h"
#include "themefile.h"
#include "xmlparser.h"
#include "themerainbow.h"

#include "testfiles.h"

#include <QDirIterator>
#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
QDomElement elementOf(QDomDocument& document, const QString& xml)
{
    EXPECT_TRUE(document.setContent(xml));
    return document.documentElement();
}

// A scheme whose slots are told apart by their fill colour, a theme colour
// lightened by the slot's number (schemes compare theme references, not
// colour values).
ThemeEffect numberedScheme()
{
    ThemeEffect scheme;
    for (int i = 0; i < ThemeEffect::kShapeSlots; ++i) {
        LMColor color;
        color.setColorValues(QColor(i, 100, 200), QColor(i, 100, 200), i, 3);
        scheme.m_shapeFmts[i].fill.setSolidColor(color);
        // A solid line reads back with dash pattern 0, a new format has 1.
        scheme.m_shapeFmts[i].line.dash.pattern = 0;
    }
    for (int i = 0; i < ThemeEffect::kTextSlots; ++i)
        scheme.m_textColors[i] = LMColor(QColor(i, 1, 1));
    return scheme;
}

QColor fillOf(const ThemeEffect& scheme, int slot)
{
    const auto& stops = scheme.m_shapeFmts[slot].fill.stops;
    return stops.isEmpty() ? QColor() : stops.first().second.color();
}
} // namespace

TEST(ThemeEffect, WrittenAndReadBack)
{
    ThemeEffect scheme = numberedScheme();
    scheme.m_id = 10004;
    scheme.m_name = QStringLiteral("Mine");
    scheme.m_textBackColors[3] = LMColor(QColor(5, 6, 7));
    scheme.m_bkgMode = 1;
    scheme.m_bkgColor = LMColor(QColor(8, 9, 10));
    scheme.m_bkgFitMode = 1;
    scheme.rainbow()->setRainbow(2);

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ThemeEffects"));
    document.appendChild(root);
    scheme.saveTo(root, false);
    const QDomElement element = root.firstChildElement();
    EXPECT_EQ(element.firstChildElement(QStringLiteral("MapEffect"))
                  .elementsByTagName(QStringLiteral("ShapeFormat"))
                  .size(),
        16);
    // A transparent text background is left out.
    const QDomElement texts = element.firstChildElement(QStringLiteral("TextColors"));
    EXPECT_TRUE(texts.firstChildElement().firstChildElement(QStringLiteral("BackColor")).isNull());
    EXPECT_EQ(texts.elementsByTagName(QStringLiteral("BackColor")).size(), 1);

    ThemeEffect read;
    ASSERT_TRUE(read.parse(element));
    EXPECT_EQ(read.m_id, 10004u);
    EXPECT_EQ(read.m_name, QStringLiteral("Mine"));
    for (int i = 0; i < ThemeEffect::kShapeSlots; ++i)
        EXPECT_EQ(fillOf(read, i), QColor(i, 100, 200)) << i;
    EXPECT_EQ(read.m_textColors[9].color(), QColor(9, 1, 1));
    EXPECT_EQ(read.m_textBackColors[3].color(), QColor(5, 6, 7));
    EXPECT_EQ(read.m_textBackColors[2].color().alpha(), 0);
    EXPECT_EQ(read.m_bkgMode, 1);
    EXPECT_EQ(read.m_bkgFitMode, 1);
    EXPECT_EQ(read.m_bkgColor.color(), QColor(8, 9, 10));
    EXPECT_TRUE(read.rainbow()->isSame(*scheme.rainbow()));
    for (int i = 0; i < ThemeEffect::kShapeSlots; ++i)
        EXPECT_TRUE(read.m_shapeFmts[i].fill.isSameInTheme(scheme.m_shapeFmts[i].fill)) << i;
    for (int i = 0; i < ThemeEffect::kTextSlots; ++i) {
        EXPECT_TRUE(read.m_textColors[i].isSameInTheme(scheme.m_textColors[i])) << i;
        EXPECT_TRUE(read.m_textBackColors[i].isSameInTheme(scheme.m_textBackColors[i])) << i;
    }
    EXPECT_TRUE(read.m_bkgColor == scheme.m_bkgColor);
    // A new line format does not read back as itself (its dash and head
    // sizes take the reader's defaults); a scheme that was read does.
    QDomElement again = document.createElement(QStringLiteral("Again"));
    read.saveTo(again, false);
    ThemeEffect second;
    ASSERT_TRUE(second.parse(again.firstChildElement()));
    EXPECT_TRUE(second.isSameInTheme(read));

    // Custom schemes refer their layout formats to the map formats.
    QDomElement customRoot = document.createElement(QStringLiteral("Custom"));
    scheme.saveTo(customRoot, true);
    const QDomElement circle
        = customRoot.firstChildElement().firstChildElement(QStringLiteral("CircleEffect"));
    EXPECT_EQ(circle.firstChildElement().attribute(QStringLiteral("Inherit")), QStringLiteral("1"));
    ThemeEffect inherited;
    inherited.parse(customRoot.firstChildElement());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(fillOf(inherited, 4 + k), fillOf(inherited, k));
        EXPECT_EQ(fillOf(inherited, 12 + k), fillOf(inherited, k));
    }
}

TEST(ThemeEffect, ReadingOlderFormsAndReferences)
{
    QDomDocument document;
    // No name: empty, not the default. An inherited format before the map
    // formats copies the default map format.
    ThemeEffect scheme = numberedScheme();
    ASSERT_TRUE(scheme.parse(elementOf(document,
        QStringLiteral("<ThemeEffect ID='12'><CircleEffect><ShapeFormat Inherit='1'/></CircleEffect>"
                       "<MapEffect><ShapeFormat><FillFormat Type='1'/></ShapeFormat></MapEffect>"
                       "</ThemeEffect>"))));
    EXPECT_TRUE(scheme.m_name.isEmpty());
    EXPECT_EQ(scheme.m_id, 12u);
    EXPECT_EQ(fillOf(scheme, 4), QColor(0, 100, 200));

    // The older form: formats directly under the scheme fill the map slots
    // and every layout takes the map formats.
    ThemeEffect older = numberedScheme();
    QString xml = QStringLiteral("<ThemeEffect>");
    for (int k = 0; k < 5; ++k)
        xml += QStringLiteral("<ShapeFormat QuickMask='%1'/>").arg(k + 1);
    xml += QStringLiteral("</ThemeEffect>");
    ASSERT_TRUE(older.parse(elementOf(document, xml)));
    EXPECT_EQ(older.m_shapeFmts[3].quickMask, 4u);
    EXPECT_EQ(older.m_shapeFmts[16].quickMask, 5u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(older.m_shapeFmts[4 + k].quickMask, unsigned(k + 1));
        EXPECT_EQ(older.m_shapeFmts[8 + k].quickMask, unsigned(k + 1));
        EXPECT_EQ(older.m_shapeFmts[12 + k].quickMask, unsigned(k + 1));
    }
    EXPECT_FALSE(older.parse(QDomElement()));
}

TEST(ThemeEffect, SameInThemeComparesReferencesNotValues)
{
    ThemeEffect a = numberedScheme();
    ThemeEffect b = a;
    b.m_id = 99;
    b.m_name = QStringLiteral("other");
    EXPECT_TRUE(a.isSameInTheme(b));
    b.m_textColors[2].setColorValues(QColor(1, 1, 1), QColor(1, 1, 1), 20, 4);
    EXPECT_FALSE(a.isSameInTheme(b));
    b = a;
    b.m_bkgMode = 1;
    EXPECT_FALSE(a.isSameInTheme(b));
    a.m_bkgMode = 1;
    b.m_bkgColor = LMColor(QColor(1, 2, 3));
    EXPECT_FALSE(a.isSameInTheme(b)); // the solid page colour counts
    b = a;
    b.rainbow()->setRainbow(3);
    EXPECT_FALSE(a.isSameInTheme(b));
}

TEST(ThemeEffect, MapSlotsByIndex)
{
    const ThemeEffect scheme = numberedScheme();
    LMShapeFormat format;
    format.quickMask = 77;
    EXPECT_FALSE(scheme.getShapeFmt(format, 4));
    EXPECT_EQ(format.quickMask, 77u);
    EXPECT_TRUE(scheme.getShapeFmt(format, 2));
    EXPECT_EQ(format.fill.stops[0].second.color(), QColor(2, 100, 200));
    EXPECT_EQ(scheme.getFillFmtByIdx(-3).stops[0].second.color(), QColor(0, 100, 200));
    EXPECT_EQ(scheme.getFillFmtByIdx(9).stops[0].second.color(), QColor(3, 100, 200));
    EXPECT_EQ(&scheme.getLineFmtByIdx(7), &scheme.m_shapeFmts[3].line);
    EXPECT_EQ(&scheme.getShadowFmtByIdx(-1), &scheme.m_shapeFmts[0].shadow);
}

TEST(ThemeEffect, PageBackgrounds)
{
    EXPECT_EQ(ResourceMgr::resourcePath(QStringLiteral("a/b.png")),
        ResourceMgr::currentPath(QStringLiteral("/Resources/a/b.png")));
    EXPECT_TRUE(ResourceMgr::resourcePath(QString()).endsWith(QStringLiteral("/Resources/")));

    ThemeEffect scheme;
    scheme.m_bkgColor = LMColor(QColor(1, 2, 3));
    scheme.m_bkgFitMode = 1;
    struct Case
    {
        int mode;
        short fillType;
        int bkgType;
        int fit;
    };
    const Case cases[] = {
        { 0, LMPaint::PT_None, BkgTexture, FitToNone }, { 1, LMPaint::PT_Solid, BkgTexture, FitToNone },
        { 101, LMPaint::PT_Texture, BkgTexture, FitToNone },
        { 1001, LMPaint::PT_Texture, BkgPicture, FitToView },
        { 50, LMPaint::PT_Hatch, BkgTexture, FitToNone }, // left alone
    };
    for (const Case& c : cases) {
        scheme.m_bkgMode = c.mode;
        LMShapeFormat page;
        page.fill.setHatch(3, LMColor(QColor(Qt::red)), LMColor(QColor(Qt::blue)));
        EXPECT_TRUE(scheme.applyPageFmt(page, false)) << c.mode;
        EXPECT_EQ(page.fill.fillType, c.fillType) << c.mode;
        EXPECT_EQ(page.fill.bkgType, c.bkgType) << c.mode;
        EXPECT_EQ(page.fill.fitTo, c.fit) << c.mode;
    }
    scheme.m_bkgMode = 1;
    LMShapeFormat solid;
    scheme.applyPageFmt(solid, false);
    EXPECT_EQ(solid.fill.stops[0].second.color(), QColor(1, 2, 3));
    scheme.m_bkgMode = 1001;
    LMShapeFormat picture;
    scheme.applyPageFmt(picture, false);
    EXPECT_EQ(picture.fill.pictureIndex, 1);
    scheme.m_bkgMode = 107;
    LMShapeFormat texture;
    scheme.applyPageFmt(texture, false);
    EXPECT_EQ(texture.fill.patternIndex, 7);

    // A page background the user chose stays unless forced; a chosen "none"
    // is no choice.
    scheme.m_bkgMode = 1;
    LMShapeFormat user;
    user.quickMask = 0x0001;
    user.fill.setSolidColor(LMColor(QColor(Qt::green)));
    EXPECT_FALSE(scheme.applyPageFmt(user, false));
    EXPECT_EQ(user.fill.stops[0].second.color(), QColor(Qt::green));
    EXPECT_TRUE(scheme.applyPageFmt(user, true));
    EXPECT_EQ(user.quickMask, 0u);
    LMShapeFormat userNone;
    userNone.quickMask = 0x0001;
    EXPECT_TRUE(scheme.applyPageFmt(userNone, false));
    EXPECT_EQ(userNone.fill.fillType, LMPaint::PT_Solid);
}

TEST(ThemeEffect, ItemsWithoutASlotTakeTheDefaultFormat)
{
    const ThemeEffect scheme = numberedScheme();
    for (unsigned int type : { 35u, 38u }) {
        LMShapeFormat format = themetest::plainFormat();
        format.quickMask = 0x0010; // the user's line colour stays
        scheme.applyShapeFmt(format, type, 6, 1, false);
        EXPECT_EQ(format.fill, LMPaint()) << type;
        EXPECT_EQ(format.line.lineFill.stops[0].second.color(), QColor(4, 5, 6)) << type;
    }

    // An equal scheme found with ID 0 answers 0 though nothing was added.
    ThemeEffects list;
    auto* zero = new ThemeEffect(numberedScheme());
    list.append(zero);
    ThemeEffect copy(*zero);
    EXPECT_EQ(list.appendEffect(&copy, true), 0u);
    EXPECT_EQ(list.count(), 1);
    list.clear();
    delete zero;
}

TEST(ThemeEffect, ColourOnlyTextAndDefaultFontColour)
{
    ThemeEffect scheme;
    scheme.m_textColors[0] = LMColor(QColor(10, 20, 30));
    scheme.m_textBackColors[0] = LMColor(QColor(1, 1, 1));

    LMTextFormat format;
    ThemeEffect::s_onlyColor = true;
    scheme.applyTextColor(format, 27, 0, false);
    ThemeEffect::s_onlyColor = false;
    EXPECT_EQ(format.m_color.color(), QColor(10, 20, 30));
    EXPECT_FALSE(format.m_charFmt.hasProperty(QTextFormat::BackgroundBrush)); // colours only

    LMConfig& config = LMDocument::s_config;
    const bool saved = config.m_useDefaultFontColor;
    const QString savedColour = config.m_defaultFontColor;
    config.m_useDefaultFontColor = true;
    config.m_defaultFontColor = QStringLiteral("#123456");
    LMTextFormat defaulted;
    scheme.applyTextColor(defaulted, 27, 0, false);
    config.m_useDefaultFontColor = saved;
    config.m_defaultFontColor = savedColour;
    EXPECT_EQ(defaulted.m_color.color(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(defaulted.m_color.themeIndex(), 0);
    EXPECT_EQ(defaulted.m_charFmt.background().color(), QColor(1, 1, 1));

    LMTextFormat forced;
    forced.m_mask = 0xC00;
    forced.m_color = LMColor(QColor(Qt::red));
    scheme.applyTextColor(forced, 27, 0, true);
    EXPECT_EQ(forced.m_mask, 0u);
    EXPECT_EQ(forced.m_color.color(), QColor(10, 20, 30));
}

TEST(ThemeEffects, FileListAndLookups)
{
    const QString path = themetest::tempFolder() + QStringLiteral("/PresetThemeEffects.xml");
    {
        ThemeEffects list;
        auto* first = new ThemeEffect(numberedScheme());
        first->m_id = 3;
        auto* twin = new ThemeEffect(numberedScheme());
        twin->m_id = 3;
        twin->m_name = QStringLiteral("twin");
        list.append(first);
        list.append(twin);
        ASSERT_TRUE(list.saveTo(path, false));
        list.clear(); // preset IDs: dropped, not deleted
        delete first;
        delete twin;
    }
    ThemeEffects::s_effThemeMaxID = 0;
    ThemeEffects list;
    ASSERT_TRUE(list.parse(path));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(ThemeEffects::s_effThemeMaxID, 3u);
    EXPECT_EQ(list.effThemeByID(3), list.effThemeAt(0)); // the first of equal IDs
    EXPECT_EQ(list.effectIndex(3), 0);
    EXPECT_EQ(list.effectIndex(4), -1);
    EXPECT_EQ(list.effThemeByName(QStringLiteral("twin")), list.effThemeAt(1));
    EXPECT_EQ(list[-1], list.effThemeAt(0));
    EXPECT_EQ(list.effThemeAt(-1), nullptr);
    EXPECT_FALSE(list.parse(path + QStringLiteral(".none")));

    // Any root and any child names are read.
    const QString other = themetest::tempFolder() + QStringLiteral("/other.xml");
    ASSERT_TRUE(tessaly::test::writeFile(other, "<Root><A ID='1'/><B ID='2'/></Root>"));
    ASSERT_TRUE(list.parse(other));
    EXPECT_EQ(list.count(), 4);

    ThemeEffects copy;
    copy.assign(list);
    EXPECT_EQ(copy.count(), 4);
    EXPECT_NE(copy.effThemeAt(0), list.effThemeAt(0));
    for (int i = 0; i < list.count(); ++i)
        delete list.effThemeAt(i);
    for (int i = 0; i < copy.count(); ++i)
        delete copy.effThemeAt(i);
}

TEST(ThemeEffects, IDsAndAppending)
{
    ThemeEffects list;
    struct Case
    {
        unsigned int max;
        bool custom;
        unsigned int id;
    };
    const Case cases[] = { { 9000, true, 19001 }, { 12000, true, 12001 }, { 9000, false, 9001 } };
    for (const Case& c : cases) {
        ThemeEffects::s_effThemeMaxID = c.max;
        EXPECT_EQ(list.uqEffThemeID(c.custom), c.id) << c.max;
    }

    ThemeEffects::s_effThemeMaxID = 10000;
    auto* held = new ThemeEffect(numberedScheme());
    held->m_id = 10001;
    list.append(held);
    ThemeEffects::s_effThemeMaxID = 10000;
    EXPECT_EQ(list.uqEffThemeID(true), 10002u); // 10001 is taken; the counter ends one above
    EXPECT_EQ(ThemeEffects::s_effThemeMaxID, 10003u);

    ThemeEffect* equal = new ThemeEffect(numberedScheme());
    equal->m_name = QStringLiteral("else");
    EXPECT_EQ(list.appendEffect(equal, true), 10001u);
    EXPECT_EQ(list.count(), 1);
    equal->m_shapeFmts[5].fill.setSolidColor(LMColor(QColor(Qt::red)));
    equal->m_shapeFmts[5].fill.stops[0].second.setColorValues(QColor(1, 1, 1), QColor(1, 1, 1), 0, 3);
    EXPECT_EQ(list.appendEffect(equal, true), 0u);
    EXPECT_EQ(equal->m_id, 10004u);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.appendEffect(nullptr, true), 0xFFFFFFFFu);

    auto* preset = new ThemeEffect;
    preset->m_id = 10000;
    list.append(preset);
    list.remove(10000);
    list.remove(55);
    EXPECT_EQ(list.count(), 3);
    list.remove(10004);
    EXPECT_EQ(list.count(), 2);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    delete preset;
}

namespace {
// What saveTo() writes for the list, without the disk.
QByteArray savedForm(const ThemeEffects& list)
{
    QDomElement root;
    QDomDocument document = themefile::create(QStringLiteral("ThemeEffects"), root);
    for (int i = 0; i < list.count(); ++i)
        list.effThemeAt(i)->saveTo(root, false);
    return XmlParser::toBytes(document, 4);
}

// The list read from `path` both ways, as saved again; "refused" when the
// read fails.
struct BothReads
{
    QByteArray streamed;
    QByteArray dom;
};

BothReads readBothWays(const QString& path)
{
    BothReads result;
    {
        ThemeEffects list;
        result.streamed = list.parse(path) ? savedForm(list) : QByteArray("refused");
    }
    {
        ThemeEffects list;
        QDomDocument document;
        result.dom = themefile::read(path, document) && list.parse(document) ? savedForm(list)
                                                                             : QByteArray("refused");
    }
    return result;
}
} // namespace

// The custom effects file is streamed; whatever a file holds, damaged or
// not, the schemes must be those the DOM reader finds.
TEST(ThemeEffectsStream, SameSchemesAsDomReader)
{
    QVector<QByteArray> inputs;
    QDirIterator files(themetest::dataPath(QStringLiteral("golden")), { QStringLiteral("*.xml") },
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        inputs.append(tessaly::test::readFile(files.next()));
    ASSERT_GE(inputs.size(), 4);
    const int golden = inputs.size();
    const QByteArray deep = "<ThemeEffects><ThemeEffect>" + QByteArray("<a>").repeated(3000)
        + QByteArray("</a>").repeated(3000) + "</ThemeEffect></ThemeEffects>";
    inputs << deep << "<ThemeEffects><ThemeEffect ID=\"7\"/></ThemeEffects><extra/>"
           << "<ThemeEffects><x:ThemeEffect ID=\"3\" Name=\"n\"><x:MapEffect><x:ShapeFormat QuickMask=\"5\"/>"
              "</x:MapEffect><ShapeFormat QuickMask=\"\"/></x:ThemeEffect></ThemeEffects>"
           << "" << "<ThemeEffects/>";

    const QString folder = themetest::tempFolder();
    const QString path = folder + QStringLiteral("/input.xml");
    for (int i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(tessaly::test::writeFile(path, inputs[i]));
        const BothReads reads = readBothWays(path);
        EXPECT_EQ(reads.streamed.toStdString(), reads.dom.toStdString());
        if (i < golden) {
            EXPECT_NE(reads.streamed, QByteArray("refused"));
        }
    }

    const int rounds = fuzztest::rounds(60);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = mutator.mutate(inputs[mutator.bounded(golden)]);
        SCOPED_TRACE(QStringLiteral("seed %1: %2").arg(seed + quint32(round)).arg(mutator.description()).toStdString());
        ASSERT_TRUE(tessaly::test::writeFile(path, input));
        const BothReads reads = readBothWays(path);
        EXPECT_EQ(reads.streamed.toStdString(), reads.dom.toStdString());
    }
}
