// Font schemes: slots, masks and default-font settings, the element, and
// the list with its file and IDs.
#include "themetesting.h"

#include "lmdocument.h"
#include "lmtextformat.h"
#include "themeeffect.h"
#include "themetext.h"

#include "testfiles.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
ThemeText* schemeWithSize(int id, double size)
{
    auto* scheme = new ThemeText;
    scheme->m_id = id;
    for (ThemeTextFmt& entry : scheme->m_entries)
        entry.size = size;
    return scheme;
}

// Restores the default-font settings a test changes.
class DefaultFonts
{
public:
    DefaultFonts()
        : m_saved(LMDocument::s_config)
    {
    }
    ~DefaultFonts()
    {
        LMConfig& config = LMDocument::s_config;
        config.m_useDefaultFont = m_saved.m_useDefaultFont;
        config.m_defaultFont = m_saved.m_defaultFont;
        config.m_useDefaultFontSize = m_saved.m_useDefaultFontSize;
        config.m_defaultFontSize = m_saved.m_defaultFontSize;
    }

private:
    struct Saved
    {
        explicit Saved(const LMConfig& config)
            : m_useDefaultFont(config.m_useDefaultFont)
            , m_defaultFont(config.m_defaultFont)
            , m_useDefaultFontSize(config.m_useDefaultFontSize)
            , m_defaultFontSize(config.m_defaultFontSize)
        {
        }
        bool m_useDefaultFont;
        QString m_defaultFont;
        bool m_useDefaultFontSize;
        double m_defaultFontSize;
    } m_saved;
};
} // namespace

TEST(ThemeText, SlotsByKindAndLevel)
{
    struct Case
    {
        unsigned int kind;
        unsigned int level;
        int slot;
    };
    const Case cases[] = { { 27, 0, 0 }, { 28, 1, 1 }, { 29, 2, 2 }, { 29, 5, 3 }, { 30, 1, 4 }, { 32, 1, 5 },
        { 31, 1, 6 }, { 37, 0, 7 }, { 43, 0, 8 }, { 43, 2, 9 }, { 33, 0, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(ThemeText::slotFor(c.kind, c.level), c.slot) << c.kind << " " << c.level;
}

TEST(ThemeText, MasksForceAndDefaultFonts)
{
    DefaultFonts restore;
    LMConfig& config = LMDocument::s_config;
    config.m_useDefaultFont = false;
    config.m_useDefaultFontSize = false;
    ThemeText scheme;
    ThemeTextFmt& entry = scheme.m_entries[2];
    entry.family = QStringLiteral("Liberation Serif");
    entry.size = 13;
    entry.flags = 0x02 | 0x08 | 0x20;

    // Each user-set field stays; the others follow the entry.
    struct Case
    {
        unsigned int mask;
        bool keepsSize, keepsFamily, keepsItalic, keepsStrike, keepsAlign;
    };
    const Case cases[] = {
        { 0x10, true, false, false, false, false },
        { 0x20, false, true, false, false, false },
        { 0x80 | 0x200, false, false, true, true, false },
        { 0x10000, false, false, false, false, true },
    };
    for (const Case& c : cases) {
        LMTextFormat format;
        format.m_mask = c.mask | 0x400;
        format.m_charFmt.setFontPointSize(40);
        format.m_charFmt.setFontFamily(QStringLiteral("Mine"));
        scheme.applyTextFmt(format, 29, 2, false);
        const QTextCharFormat& chars = format.m_charFmt;
        EXPECT_EQ(chars.fontPointSize(), c.keepsSize ? 40 : 13) << c.mask;
        EXPECT_EQ(chars.fontFamily(), c.keepsFamily ? QStringLiteral("Mine") : entry.family) << c.mask;
        EXPECT_EQ(chars.fontItalic(), !c.keepsItalic) << c.mask;
        EXPECT_EQ(chars.fontStrikeOut(), !c.keepsStrike) << c.mask;
        EXPECT_EQ(chars.verticalAlignment() == QTextCharFormat::AlignTop, !c.keepsAlign) << c.mask;
        EXPECT_EQ(chars.fontWeight(), 50);

        scheme.applyTextFmt(format, 29, 2, true);
        EXPECT_EQ(format.m_mask, 0x400u) << c.mask; // only the font bits go
        EXPECT_EQ(format.m_charFmt.fontFamily(), entry.family);
    }

    // The settings' default font wins over every scheme.
    config.m_useDefaultFont = true;
    config.m_defaultFont = QStringLiteral("DejaVu Sans");
    config.m_useDefaultFontSize = true;
    config.m_defaultFontSize = 21;
    LMTextFormat format;
    scheme.applyTextFmt(format, 29, 2, false);
    EXPECT_EQ(format.m_charFmt.fontFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(format.m_charFmt.fontPointSize(), 21);

    // Colour-only mode writes no font at all, but a forced mask still goes.
    LMTextFormat colours;
    colours.m_mask = 0x20;
    ThemeEffect::s_onlyColor = true;
    scheme.applyTextFmt(colours, 29, 2, true);
    ThemeEffect::s_onlyColor = false;
    EXPECT_EQ(colours.m_mask, 0u);
    EXPECT_FALSE(colours.m_charFmt.hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(colours.m_charFmt.hasProperty(QTextFormat::FontPointSize));
}

TEST(ThemeText, EntriesFromTextFormats)
{
    LMTextFormat format;
    format.m_charFmt.setFontPointSize(15);
    format.m_charFmt.setFontFamily(QStringLiteral("Noto Sans"));
    format.m_charFmt.setFontWeight(63);
    format.m_charFmt.setFontItalic(true);
    format.m_charFmt.setFontStrikeOut(true);
    ThemeTextFmt entry;
    entry.flags = 0xFF;
    entry.fromTextFormat(format);
    EXPECT_EQ(entry.flags, 0x02u); // no bold at 63, no strike-out taken
    EXPECT_EQ(entry.size, 15);
    EXPECT_EQ(entry.family, QStringLiteral("Noto Sans"));
    format.m_charFmt.setFontWeight(75);
    format.m_charFmt.setFontUnderline(true);
    entry.fromTextFormat(format);
    EXPECT_EQ(entry.flags, 0x07u);
}

TEST(ThemeText, ElementSlotsFillInOrder)
{
    QDomDocument document;
    QString xml = QStringLiteral("<ThemeText ID='4'><FontSchemeLst>");
    for (int i = 0; i < 12; ++i)
        xml += QStringLiteral("<FontScheme FontSize='%1'/>").arg(i + 1);
    xml += QStringLiteral("</FontSchemeLst></ThemeText>");
    ASSERT_TRUE(document.setContent(xml));
    ThemeText twelve;
    ASSERT_TRUE(twelve.parse(document.documentElement()));
    EXPECT_EQ(twelve.m_entries[9].size, 10);
    EXPECT_TRUE(twelve.m_name.isEmpty());

    ASSERT_TRUE(
        document.setContent(QStringLiteral("<ThemeText><FontSchemeLst><A FontName='X'/><B Flag='3'/><C "
                                           "FontSize=''/></FontSchemeLst></ThemeText>")));
    ThemeText three = twelve;
    ASSERT_TRUE(three.parse(document.documentElement()));
    EXPECT_EQ(three.m_id, 4); // no "ID": kept
    EXPECT_EQ(three.m_entries[0].family, QStringLiteral("X"));
    EXPECT_EQ(three.m_entries[1].flags, 3u);
    EXPECT_EQ(three.m_entries[2].size, 3); // empty keeps
    EXPECT_EQ(three.m_entries[5].size, 6); // past the last element: kept

    QDomElement root = document.createElement(QStringLiteral("Root"));
    three.m_name = QStringLiteral("Named");
    three.saveTo(root);
    ThemeText again;
    ASSERT_TRUE(again.parse(root.firstChildElement()));
    EXPECT_TRUE(again.isSameInTheme(three));
    EXPECT_EQ(again.m_name, QStringLiteral("Named"));
    EXPECT_EQ(root.firstChildElement().firstChildElement().childNodes().size(), 10);
    EXPECT_FALSE(again.parse(QDomElement()));
}

TEST(ThemeTexts, IDsAppendingAndRemoving)
{
    ThemeTexts list;
    ThemeTexts::s_textThemeMaxID = 12;
    EXPECT_EQ(list.uqTextThemeID(true), 10013u);
    EXPECT_EQ(list.uqTextThemeID(true), 10014u);
    ThemeTexts::s_textThemeMaxID = 10013;
    EXPECT_EQ(list.uqTextThemeID(false), 10014u);

    list.append(schemeWithSize(3, 11));
    list.append(schemeWithSize(7, 12));
    ThemeText* same = schemeWithSize(99, 11);
    same->m_name = QStringLiteral("Another");
    EXPECT_EQ(list.apendThemeText(same, true), 3);
    EXPECT_EQ(list.count(), 2);
    delete same;
    EXPECT_EQ(list.apendThemeText(nullptr, true), -1);

    ThemeTexts::s_textThemeMaxID = 10000;
    list.append(schemeWithSize(10001, 1));
    ThemeText* fresh = schemeWithSize(0, 14);
    EXPECT_EQ(list.apendThemeText(fresh, true), 0);
    EXPECT_EQ(fresh->m_id, 10002);
    EXPECT_EQ(list.textThemeIndex(10002), 3);

    list.remove(7);
    EXPECT_EQ(list.count(), 4);
    list.remove(10002);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.textThemeByID(10002), nullptr);

    // A scheme held twice is destroyed once.
    ThemeText* twice = schemeWithSize(10005, 2);
    list.append(twice);
    list.append(twice);
    list.remove(10005);
    EXPECT_EQ(list.count(), 3);
}

TEST(ThemeTexts, FileNamesAndCopies)
{
    const QString path = themetest::tempFolder() + QStringLiteral("/PresetThemeTexts.xml");
    {
        ThemeTexts list;
        ThemeText* a = schemeWithSize(1, 10);
        a->m_name = QStringLiteral("Twin");
        ThemeText* b = schemeWithSize(2, 20);
        b->m_name = QStringLiteral("Twin");
        list.append(a);
        list.append(b);
        ASSERT_TRUE(list.saveTo(path));
    }
    ThemeTexts::s_textThemeMaxID = 0;
    ThemeTexts list;
    ASSERT_TRUE(list.parse(path));
    EXPECT_EQ(ThemeTexts::s_textThemeMaxID, 2u);
    EXPECT_EQ(list.textThemeByName(QStringLiteral("Twin")), list.textThemeAt(1)); // the later one
    EXPECT_EQ(list[7], list.textThemeAt(0));
    EXPECT_EQ(list.textThemeAt(2), nullptr);

    // Another root is no font-scheme file.
    const QString other = themetest::tempFolder() + QStringLiteral("/other.xml");
    ASSERT_TRUE(tessaly::test::writeFile(other, "<ThemeEffects><ThemeText ID='5'/></ThemeEffects>"));
    EXPECT_FALSE(list.parse(other));
    EXPECT_FALSE(list.parse(path + QStringLiteral(".none")));
    EXPECT_EQ(list.count(), 2);

    ThemeTexts copy;
    copy.assign(list);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.textThemeAt(0), list.textThemeAt(0));
    EXPECT_EQ(copy.textThemeAt(1)->m_entries[0].size, 20);
}
