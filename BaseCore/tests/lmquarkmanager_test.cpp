#include "lmquarkmanager.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

namespace {
const QSet<int> kReserved = {40,  101, 191, 276, 300, 343, 356, 359, 382, 383, 384, 386,
                             387, 388, 418, 419, 450, 451, 454, 466, 467, 478, 485};
}

struct QuarkCase
{
    int id;
    const char* name;
};

void PrintTo(const QuarkCase& c, std::ostream* os)
{
    *os << c.id << ' ' << c.name;
}

class QuarkTable : public ::testing::TestWithParam<QuarkCase>
{
};

// The numbers are stored in documents: these pins must never move.
TEST_P(QuarkTable, KnownPositions)
{
    const QuarkCase c = GetParam();
    EXPECT_EQ(QuarkManager::quarkToString(c.id), QString::fromUtf8(c.name));
    EXPECT_EQ(QuarkManager::quarkFromString(QString::fromUtf8(c.name)), unsigned(c.id));
}

INSTANTIATE_TEST_SUITE_P(
    Pins, QuarkTable,
    ::testing::Values(QuarkCase{1, "mm"}, QuarkCase{6, "ft in"}, QuarkCase{14, "px"}, QuarkCase{17, "da"},
                      QuarkCase{18, "V"}, QuarkCase{22, "Page"}, QuarkCase{23, "Shape"}, QuarkCase{27, "MainIdea"},
                      QuarkCase{31, "SummaryTopic"}, QuarkCase{37, "RelatConnector"}, QuarkCase{39, "Multi"},
                      QuarkCase{41, "HandDrawStroke"}, QuarkCase{43, "TextBox"}, QuarkCase{53, "Geometries"},
                      QuarkCase{100, "Pages"}, QuarkCase{102, "BoundaryData"}, QuarkCase{152, "Color"},
                      QuarkCase{199, "UndoLevel"}, QuarkCase{238, "Language"}, QuarkCase{277, "DateFormat"},
                      QuarkCase{301, "KeepFmtPaste"}, QuarkCase{385, "LmtxAssociatedFlag"},
                      QuarkCase{453, "recentFontFamilies"}, QuarkCase{486, "ImageDefaultExportFmt"},
                      QuarkCase{526, "SbUpgradeAutoShowedVesion"}, QuarkCase{530, "CustomThemeHighlightCount"}));

TEST(QuarkManager, OutOfRangeAndUnknownNames)
{
    for (int id : {0, -1, 531, 100000})
        EXPECT_TRUE(QuarkManager::quarkToString(id).isEmpty()) << id;
    EXPECT_EQ(QuarkManager::quarkFromString(QString()), 0u);
    EXPECT_EQ(QuarkManager::quarkFromString(QStringLiteral("page")), 0u);
    EXPECT_EQ(QuarkManager::quarkFromString(QStringLiteral("NoSuchElement")), 0u);
    EXPECT_EQ(QuarkManager::quarkFromString(QStringLiteral(" Page")), 0u);
    // Lookups never add entries.
    EXPECT_TRUE(QuarkManager::quarkToString(531).isEmpty());
}

TEST(QuarkManager, EveryPositionMapsBothWays)
{
    QSet<QString> seen;
    for (int id = 1; id <= 530; ++id) {
        const QString name = QuarkManager::quarkToString(id);
        // Reserved positions keep their number's place but name nothing.
        if (kReserved.contains(id)) {
            EXPECT_TRUE(name.isEmpty()) << id;
            continue;
        }
        ASSERT_FALSE(name.isEmpty()) << id;
        EXPECT_FALSE(seen.contains(name)) << id;
        seen.insert(name);
        EXPECT_EQ(QuarkManager::quarkFromString(name), unsigned(id)) << id;
    }
    EXPECT_EQ(seen.size(), 507);
}

TEST(QuarkManager, FirstUseFromManyThreadsSeesAWholeTable)
{
    QVector<QThread*> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads << QThread::create([&wrong, t] {
            for (int id = 1 + t; id <= 530; id += 8) {
                if (kReserved.contains(id))
                    continue;
                if (QuarkManager::quarkFromString(QuarkManager::quarkToString(id)) != unsigned(id))
                    ++wrong;
            }
        });
    }
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(wrong.load(), 0);
}
