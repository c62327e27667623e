#include "preferencefile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tessaly::test::readFile;
using tessaly::test::writeFile;

class PreferenceFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.path() + QStringLiteral("/prefs.json"); }
    QTemporaryDir dir;
};

TEST_F(PreferenceFileTest, MissingFileStartsANewDictionary)
{
    PreferenceFile prefs(path());
    QJsonObject dict;
    EXPECT_EQ(prefs.read(&dict), PreferenceFile::State::Missing);
    ASSERT_TRUE(prefs.setValue(QStringLiteral("client ID"), QStringLiteral("abc"), false));
    EXPECT_EQ(prefs.read(&dict), PreferenceFile::State::Readable);
    EXPECT_EQ(dict.value(QStringLiteral("client ID")).toString(), QStringLiteral("abc"));
}

TEST_F(PreferenceFileTest, WritingOneKeyKeepsTheOthers)
{
    writeFile(path(), R"({"other": 5, "client ID": "old", "nested": {"a": [1, 2]}})");
    PreferenceFile prefs(path());
    ASSERT_TRUE(prefs.setValue(QStringLiteral("client ID"), QStringLiteral("new"), false));
    QJsonObject dict;
    ASSERT_EQ(prefs.read(&dict), PreferenceFile::State::Readable);
    EXPECT_EQ(dict.value(QStringLiteral("other")).toInt(), 5);
    EXPECT_EQ(dict.value(QStringLiteral("client ID")).toString(), QStringLiteral("new"));
    EXPECT_EQ(dict.value(QStringLiteral("nested")).toObject().value(QStringLiteral("a")).toArray().size(), 2);
    // Only the file itself is in the folder: the write left no temporary behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(PreferenceFileTest, UnreadableFileIsReplacedOnlyWhenAsked)
{
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = { { "not json", "client ID = x" }, { "an array", "[1, 2]" }, { "empty", "" } };
    for (const auto& c : cases) {
        writeFile(path(), c.content);
        PreferenceFile prefs(path());
        EXPECT_EQ(prefs.read(nullptr), PreferenceFile::State::Unreadable) << c.name;
        EXPECT_FALSE(prefs.setValue(QStringLiteral("k"), QStringLiteral("v"), false)) << c.name;
        EXPECT_EQ(readFile(path()), c.content) << c.name;
        EXPECT_TRUE(prefs.setValue(QStringLiteral("k"), QStringLiteral("v"), true)) << c.name;
        QJsonObject dict;
        EXPECT_EQ(prefs.read(&dict), PreferenceFile::State::Readable) << c.name;
        EXPECT_EQ(dict.value(QStringLiteral("k")).toString(), QStringLiteral("v")) << c.name;
    }
}

TEST_F(PreferenceFileTest, AFailedWriteKeepsTheOldFile)
{
    const QByteArray old = R"({"client ID": ")" + QByteArray(200, 'x') + R"("})";
    writeFile(path(), old);
    PreferenceFile prefs(path());
    {
        tessaly::test::FileSizeLimit limit(16);
        EXPECT_FALSE(prefs.setValue(QStringLiteral("client ID"), QString(300, QLatin1Char('y')), false));
    }
    EXPECT_EQ(readFile(path()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
