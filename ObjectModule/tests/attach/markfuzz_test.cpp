// Seeded fuzzing of the readers of mark catalogues, of the mark part of
// documents, of task records with their calendar, and of the recent-marks
// cache. A read must neither crash nor hang, must never write outside the
// "MarkIcons" folder, and what it makes must survive being used and written.
#include "../object/fuzztesting.h"

#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmmarkdata.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"
#include "lmtaskinfo.h"
#include "marktesting.h"
#include "xmlparser.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QByteArray kCatalogue
    = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MarkSheet Version=\"13.0.16\">"
      "<MarkGroup Name=\"priority\" Display=\"P\" Mutex=\"1\" Text=\"0\" Predefine=\"1\" "
      "Resource=\"0\"><Mark Name=\"p1\" Display=\"1\" Path=\"/marks/priority/1.png\"/>"
      "<Mark Name=\"p2\" Display=\"2\" Path=\"/MarkIcons/x/p2.png\"/></MarkGroup>"
      "<MarkGroup Name=\"resource\" Display=\"R\" Text=\"1\" Resource=\"1\">"
      "<Mark Name=\"Ann\" Display=\"Ann\" Color=\"#ff0000\"/></MarkGroup>"
      "<MarkGroup Name=\"{c}\" Display=\"C\" Text=\"0\"><Mark Name=\"m\" Display=\"m\" "
      "Path=\"/MarkIcons/{c}/m.png\"/></MarkGroup></MarkSheet>";

const QByteArray kDocument
    = "<Document><MarkSheet>"
      "<MarkGroup Name=\"{d}\" Display=\"D\" Mutex=\"1\" Text=\"0\" Predefine=\"0\" "
      "Resource=\"0\"><Mark Name=\"a\" Display=\"a\" Shapes=\"101;102\" Path=\"g1-a.png\"/>"
      "</MarkGroup><MarkGroup Name=\"resource\" Display=\"R\" Text=\"1\" Resource=\"1\">"
      "<Mark Name=\"Ann\" Display=\"Ann\" Shapes=\"103\" Color=\"#00ff00\"/></MarkGroup>"
      "</MarkSheet>"
      "<GanttOption><WorkDay V=\"1;1;1;1;1;0;0\"/><StartTime V=\"28800\"/>"
      "<FinishTime V=\"57600\"/><ExceptDates><ExceptDate ExceptDateName=\"h\" "
      "ExceptStartDate=\"2024-03-05\" ExceptEndDate=\"2024-03-06\"/></ExceptDates>"
      "<TaskFormatType V=\"5\"/></GanttOption>"
      "<Topic><TaskInfo Resource=\"Ann\" Priority=\"2\" Progress=\"3\" Percent=\"0.25\" "
      "StartDate=\"1709510400\" FinishDate=\"1709683200\" Days=\"172800\" "
      "DurationUnits=\"4\" Milestone=\"0\" TaskCreated=\"1\" Toggler=\"0\" "
      "DependID=\"5;6\"/></Topic></Document>";

// Every file below the configuration folder, with what lies in "MarkIcons"
// kept apart.
QStringList filesOutsideMarkIcons()
{
    QStringList files;
    const QString root = LMFilePathManager::configPath();
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The run log is the program's own, written whenever a line is due.
        if (!path.startsWith(root + QStringLiteral("/MarkIcons/"))
            && !it.fileName().startsWith(QLatin1String("runinglog")))
            files << path;
    }
    files.sort();
    return files;
}

void useTask(LMTaskInfo& task, const LMDocument* document)
{
    task.dateString(document, true);
    task.dateString2(document, true);
    task.isOverdue();
    LMTaskInfo::durationSecs(document, task.m_dateStart, task.m_dateFinish, int(task.m_durationUnit));
    LMTaskInfo::getSecsByDuration(document, task.m_dateStart, task.m_dateFinish,
        LMTaskInfo::getDurationValue(document, task.m_duration, int(task.m_durationUnit)),
        int(task.m_durationUnit));
    LMTaskInfo::showDateTime(document, task.m_dateFinish, false);
    QByteArray bytes;
    XmlStreamWriter writer(&bytes);
    task.saveTo(writer, 0);
}

void readStreamed(const QByteArray& input, const QString& media)
{
    fuzztest::Watch watch("streamed mark and task read", input);
    LMDocument document;
    document.m_mediaFolder = media + QLatin1Char('/');
    LMMarkSheet sheet;
    LMTaskInfo task;
    QXmlStreamReader reader(input);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("MarkSheet")) {
            sheet.parseFromDoc(reader, media, &document);
        } else if (reader.name() == QLatin1String("GanttOption")) {
            document.parseGanttOption(reader);
        } else if (reader.name() == QLatin1String("TaskInfo")) {
            task.clear();
            task.parse(reader, 0);
        }
    }
    useTask(task, &document);
    QList<unsigned int> ids = { 101, 102, 103 };
    QByteArray bytes;
    {
        // Saved into a media folder of its own, and once without one.
        QTemporaryDir saveMedia;
        XmlStreamWriter writer(&bytes);
        sheet.saveTo(writer, saveMedia.path() + QLatin1Char('/'), document.m_docGuid, ids);
        sheet.saveTo(writer, QString(), document.m_docGuid, ids);
    }
    sheet.docMarkGroupSheet(&document);
    sheet.notifyDocDel(&document);
    sheet.clear(true);
}

void readDom(const QByteArray& input)
{
    fuzztest::Watch watch("DOM mark and task read", input);
    QDomDocument dom;
    if (!XmlParser::nestingWithinBounds(input) || !dom.setContent(input))
        return;
    LMDocument document;
    LMMarkSheet sheet;
    sheet.parseFromDoc(dom.documentElement().firstChildElement(QStringLiteral("MarkSheet")), &document);
    LMTaskInfo task;
    task.parse(dom.documentElement().firstChildElement(QStringLiteral("Topic")).firstChildElement(), 0);
    useTask(task, &document);
    QDomElement root = dom.documentElement();
    sheet.saveTo(root, document.m_docGuid, { 101 });
    sheet.clear(true);
}

void readCatalogue(const QByteArray& input, const QString& folder)
{
    fuzztest::Watch watch("catalogue read", input);
    const QString path = folder + QStringLiteral("/marksheet.xml");
    marktest::writeFile(path, input);
    LMMarkSheet sheet;
    sheet.loadFromConfig(path);
    for (const LMMarkGroup* group : sheet.groups()) {
        for (const LMMarkData* mark : group->m_marks)
            mark->pixmap();
    }
    sheet.save(QStringLiteral("marksheet-fuzz.xml"));
    sheet.clear(true);
}

template <typename Read> void fuzz(const QByteArray& base, int defaultRounds, Read read)
{
    const QByteArray replay = fuzztest::replayInput();
    const int rounds = replay.isEmpty() ? fuzztest::rounds(defaultRounds) : 1;
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = replay.isEmpty() ? mutator.mutate(base) : replay;
        SCOPED_TRACE(QStringLiteral("seed %1: %2")
                         .arg(seed + quint32(round))
                         .arg(mutator.description())
                         .toStdString());
        read(input);
    }
}

class MarkReaderFuzz : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_before = filesOutsideMarkIcons();
        m_workingDirectory
            = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void TearDown() override
    {
        EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            m_workingDirectory)
            << "a read wrote into the working directory";
        marktest::removeConfigFile(QStringLiteral("marksheet-fuzz.xml"));
        marktest::removeConfigFile(QStringLiteral("MarkIcons"));
        EXPECT_EQ(filesOutsideMarkIcons(), m_before) << "a read wrote outside the mark folders";
        LMDocument::s_resourceGroupName.clear();
    }

    QStringList m_before;
    QStringList m_workingDirectory;
};

TEST_F(MarkReaderFuzz, DocumentsAndTasks)
{
    QTemporaryDir media;
    marktest::writeFile(media.filePath(QStringLiteral("g1-a.png")),
        QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMI"
                               "QAAAABJRU5ErkJggg=="));
    fuzz(kDocument, 150, [&media](const QByteArray& input) {
        readStreamed(input, media.path());
        readDom(input);
    });
}

TEST_F(MarkReaderFuzz, Catalogues)
{
    QTemporaryDir folder;
    fuzz(kCatalogue, 150, [&folder](const QByteArray& input) { readCatalogue(input, folder.path()); });
}

TEST_F(MarkReaderFuzz, RecentMarksCache)
{
    LMMarkSheet* sheet = LMMarkSheet::getInstance();
    sheet->clear(true);
    sheet->addMarkGroup(
        marktest::makeGroup(QStringLiteral("icons"), false, { QStringLiteral("a"), QStringLiteral("b") }));
    const QByteArray base
        = "{\"recentMarks\":[{\"group\":\"icons\",\"mark\":\"a\"},{\"group\":\"icons\",\"mark\":\"b\"}]}";
    const QString cache = marktest::configFile(QStringLiteral("recentUsedMarkCache.json"));
    fuzz(base, 150, [&](const QByteArray& input) {
        fuzztest::Watch watch("recent marks read", input);
        marktest::writeFile(cache, input);
        sheet->loadRecentUsedFromCache();
        EXPECT_LE(sheet->recentUsedMarkDatas().size(), LMMarkSheet::kMaxRecentMarks);
    });
    sheet->clear(true);
    marktest::removeConfigFile(QStringLiteral("recentUsedMarkCache.json"));
    sheet->loadRecentUsedFromCache();
}

} // namespace
