// Fuzz driver of the in-process 7-Zip unpacking: archives packed by
// LMZipEx::zip and forged ones, mutated (see fuzzing.h), must never write
// outside the destination, leave a link or take long.

#include "fuzzing.h"
#include "hostilearchives.h"
#include "lmzipex.h"
#include "safeextract.h"
#include "testfiles.h"
#include "zipforge.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tessaly::fuzz::everythingBelow;
using tessaly::fuzz::HangWatch;
using tessaly::fuzz::insideExtraction;
using tessaly::fuzz::Mutator;
using tessaly::test::forgeZip;
using tessaly::test::readFile;
using tessaly::test::writeFile;

TEST(UnzipFuzz, StaysInsideTheDestination)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString folder = work.filePath(QStringLiteral("source"));
    QDir().mkpath(folder + QStringLiteral("/pages/deeper"));
    QDir().mkpath(folder + QStringLiteral("/empty"));
    writeFile(folder + QStringLiteral("/document.xml"), "<Document V=\"1\"/>");
    writeFile(folder + QStringLiteral("/pages/page1.bin"), QByteArray(3000, '\x07'));
    writeFile(folder + QStringLiteral("/pages/deeper/\u00e4.txt"), "text text text");
    const QString packed = work.filePath(QStringLiteral("seed.zip"));
    ASSERT_TRUE(LMZipEx::zip(packed, folder)) << LMZipEx::lastError().toStdString();
    const QVector<QByteArray> seeds = { readFile(packed),
        forgeZip({ { "a.txt", "alpha", false }, { "dir/", "", false, 040755 },
            { "dir/b.txt", QByteArray(500, 'b'), true } }),
        forgeZip({ { "a.txt", "alpha", true }, { "link", "../outside", false, 0120777 } }, "comment"),
        forgeZip({ { "x/y/z.txt", QByteArray(2000, 'z'), true } }, QByteArray(), true) };

    const zipex::ExtractLimits saved = zipex::extractLimits();
    zipex::ExtractLimits small;
    small.maxTotalBytes = 64ull << 20;
    small.ratioFloorBytes = 1 << 20;
    small.maxEntries = 1000;
    zipex::setExtractLimits(small);

    const QString sandbox = work.filePath(QStringLiteral("sandbox"));
    const QString archive = sandbox + QStringLiteral("/in.zip");
    const QString destination = sandbox + QStringLiteral("/out/dest");
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(300);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray input = tessaly::fuzz::mutateZip(m, m.pick(seeds));
        QDir(sandbox).removeRecursively();
        QDir().mkpath(sandbox + QStringLiteral("/out"));
        writeFile(archive, input);
        watch.watch("7zunzip", round, input, [&] { LMZipEx::unzip(archive, destination); });
        for (const QString& name : everythingBelow(sandbox)) {
            ASSERT_TRUE(insideExtraction(name)) << "round " << round << " wrote " << name.toStdString() << "; input saved as "
                                << HangWatch::save("7zunzip", round, input).toStdString();
            ASSERT_FALSE(QFileInfo(sandbox + QLatin1Char('/') + name).isSymLink())
                << "round " << round << " left the link " << name.toStdString();
        }
    }
    zipex::setExtractLimits(saved);
}

// Entry names of any form are either refused or confined below the
// destination.
TEST(UnzipFuzz, ConfinedNamesNeverClimb)
{
    const QVector<QByteArray> seeds = { "a/b/c.txt", "../x", "/abs", "a//b", "./a", "a/./b/", "..\\x", "a/.." };
    const int total = tessaly::fuzz::rounds(5000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QString name = QString::fromUtf8(m.mutate(m.pick(seeds)));
        QStringList components;
        QString reason;
        if (!zipex::confineEntryPath(name, &components, &reason))
            continue;
        for (const QString& part : components) {
            EXPECT_FALSE(part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
                || part.contains(QLatin1Char('/')) || part.contains(QChar(0)))
                << name.toStdString();
        }
    }
}

// The shared table of hostile archives, through the in-process 7-Zip
// unpacking.
TEST(UnzipFuzz, HostileArchiveShapes)
{
    tessaly::test::runHostileArchives("7zshape", [](const QString& archive, const QString& destination) {
        LMZipEx::unzip(archive, destination);
    });
}
