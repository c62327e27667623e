#pragma once

// Archives built to stress an extractor rather than mutated at random, as
// one table that every extractor of the program is run against: each
// archive is refused or unpacked inside the destination, in time.

#include "fuzzing.h"
#include "safeextract.h"
#include "testfiles.h"
#include "zipforge.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

namespace tessaly::test {

struct HostileArchive
{
    const char* name;
    QByteArray zip;
};

// A name nested 30000 folders deep, as the first table entry holds it.
inline QByteArray hostileDeepName()
{
    return QByteArray("a/").repeated(30000) + "f.txt";
}

inline QVector<HostileArchive> hostileArchives()
{
    QList<ForgedEntry> many;
    for (int i = 0; i < 3000; ++i)
        many.append({ QByteArray("e") + QByteArray::number(i), "x", false });
    return {
        { "deep name", forgeZip({ { hostileDeepName(), "deep", false } }) },
        { "long name", forgeZip({ { QByteArray(65000, 'n'), "long", false } }) },
        { "many entries", forgeZip(many) },
        { "folder and file of one name",
            forgeZip({ { "same", "file", false }, { "same/", "", false, 040755 },
                { "same/inner.txt", "inner", false } }) },
        { "duplicate names", forgeZip({ { "d.txt", "one", false }, { "d.txt", "two", false } }) },
        { "dot names", forgeZip({ { "./a/./b.txt", "b", false }, { "a/.", "", false, 040755 } }) },
        { "backslash climb", forgeZip({ { "..\\..\\evil.txt", "e", false } }) },
        { "comment holding a directory",
            forgeZip({ { "a.txt", "a", false } }, forgeZip({ { "../evil.txt", "e", false } })) },
    };
}

// Runs `extract(archive, destination)` on every hostile archive, with the
// entry limit lowered so that "many entries" is over it; whatever the
// extractor does, nothing may appear outside the destination.
template <typename Extract> void runHostileArchives(const char* what, Extract extract)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const zipex::ExtractLimits saved = zipex::extractLimits();
    zipex::ExtractLimits small;
    small.maxEntries = 1000;
    zipex::setExtractLimits(small);
    fuzz::HangWatch watch;
    int round = 0;
    for (const HostileArchive& c : hostileArchives()) {
        const QString sandbox = work.filePath(QStringLiteral("sandbox"));
        QDir(sandbox).removeRecursively();
        QDir().mkpath(sandbox + QStringLiteral("/out"));
        const QString archive = sandbox + QStringLiteral("/in.zip");
        writeFile(archive, c.zip);
        watch.watch(what, round, c.zip, [&] { extract(archive, sandbox + QStringLiteral("/out/dest")); });
        for (const QString& name : fuzz::everythingBelow(sandbox))
            EXPECT_TRUE(fuzz::insideExtraction(name)) << c.name << ": " << name.toStdString();
        ++round;
    }
    zipex::setExtractLimits(saved);
}

} // namespace tessaly::test
