// Seeded fuzzing of the theme readers of outside data: a document's theme
// file and the four files of a shared theme set. A damaged file must
// neither crash nor hang, and what it leaves must still write.
#include "../object/fuzztesting.h"
#include "themetesting.h"

#include "lmdocument.h"
#include "theme.h"
#include "themedocument.h"
#include "thememanager.h"

#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

struct SharedFile
{
    const char* name;
    const char* fixture;
};

const SharedFile kSharedFiles[] = {
    { "PresetThemes.xml", nullptr },
    { "PresetThemeTexts.xml", "golden/texts/basic/input.xml" },
    { "PresetThemeShape.xml", "golden/shapes/current/input.xml" },
    { "PresetThemeEffects.xml", "golden/effects/inherit/input.xml" },
};

const char* const kSharedThemes = R"(<?xml version="1.0" encoding="utf-8"?>
<Themes Version="13.0.16">
    <Theme ID="10001" Rainbow="2" Effect="1" Name="Shared" IsCloudTheme="1"><ThemeColor V="3"/><ThemeEffect V="10002"/><ThemeText V="10003"/><ThemeShape V="10020"/></Theme>
    <Theme ID="10009" IsCloudTheme="8888"/>
</Themes>
)";

} // namespace

TEST(ThemeSetFuzz, DocumentThemeFileAndSharedSet)
{
    themetest::resetManager();
    ThemeManager& manager = LMDocument::s_themeManager;
    manager.load();
    // A page theme file with every scheme kind, from a custom theme.
    Theme custom = *manager.themeByID(40);
    custom.m_id = 10100;
    const QByteArray themeFile = ThemeDocument::save({ &custom, manager.themeByID(66) });

    QVector<QByteArray> shared;
    for (const SharedFile& file : kSharedFiles)
        shared.append(file.fixture ? tessaly::test::readFile(themetest::dataPath(QLatin1String(file.fixture)))
                                   : QByteArray(kSharedThemes));

    const QString folder = themetest::tempFolder();
    const int rounds = fuzztest::rounds(120);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const int which = mutator.bounded(int(std::size(kSharedFiles)) + 1);
        const QByteArray replay = fuzztest::replayInput();
        const QByteArray source = which == 0 ? themeFile : shared[which - 1];
        const QByteArray input = replay.isEmpty() ? mutator.mutate(source) : replay;
        SCOPED_TRACE(QStringLiteral("seed %1, input %2: %3")
                         .arg(seed + quint32(round))
                         .arg(which)
                         .arg(mutator.description())
                         .toStdString());
        fuzztest::Watch watch("theme set read", input);
        if (which == 0) {
            Theme first = custom;
            Theme second = *manager.themeByID(66);
            ThemeDocument::open(input, { &first, &second });
            ThemeDocument::save({ &first, &second });
            continue;
        }
        ASSERT_TRUE(tessaly::test::writeFile(folder + QLatin1Char('/') + QLatin1String(kSharedFiles[which - 1].name), input));
        manager.m_customThemes.mergeXml(folder, QStringLiteral("fuzz"));
        manager.m_customTexts.mergeXml(folder, QStringLiteral("fuzz"));
        manager.m_customShapes.mergeXml(folder);
        manager.m_customEffects.mergeXml(folder);
        // The merged user files read again, as the program does next.
        Themes themes;
        themes.parse(ThemeManager::themeFolder() + QStringLiteral("/PresetThemes.xml"));
    }
    themetest::resetManager();
}
