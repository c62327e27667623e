#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

// Seeded mutation of small valid files for the reader fuzz tests.
//
// TESSALY_FUZZ_ROUNDS  rounds per test instead of the small default
// TESSALY_FUZZ_SEED    first seed (rounds use seed, seed + 1, ...)
// TESSALY_FUZZ_SLOW_MS a read slower than this fails (default 4000)
// TESSALY_FUZZ_DUMP    file each input is written to before it is read, so
//                      the input of a crash is left behind
// TESSALY_FUZZ_REPLAY  a kept input, read once instead of the mutated ones
class LMPage;

namespace fuzztest {

// A small page with one object of every kind the readers make, every
// format group filled; the fixture the fuzz tests damage.
void fillPage(LMPage* page);
// A page written in the streamed and in the DOM form, as a "Page" element.
QByteArray streamedPage(LMPage* page);
QByteArray domPage(LMPage* page);
// What a program does with a page once it is read: outlines, the tree
// walks over the IDs the file gave, undo records, copies, optionally a
// drawing, and a save in both forms.
void usePage(LMPage* page, bool draw);

int rounds(int defaultRounds);
// The kept input named by TESSALY_FUZZ_REPLAY; empty when none.
QByteArray replayInput();
quint32 firstSeed();

// Values that readers meet in damaged or hostile files.
const QStringList& hostileValues();

class Mutator
{
public:
    explicit Mutator(quint32 seed);

    // One to three mutations, structural (on the elements) or on the bytes.
    QByteArray mutate(const QByteArray& xml);

    // Only structural mutations; the answer stays well-formed XML.
    QByteArray mutateElements(const QByteArray& xml, int count = 1);
    QByteArray mutateBytes(const QByteArray& xml);

    int bounded(int n) { return n > 0 ? int(m_random.bounded(quint32(n))) : 0; }
    QString hostileValue();
    // What the last mutate() did, for failure messages.
    const QString& description() const { return m_description; }

private:
    void mutateElement(QDomDocument& document);

    QRandomGenerator m_random;
    QString m_description;
};

// Times one read: fails the test when it is slow and aborts the process
// (leaving the input in the dump file) when it hangs.
class Watch
{
public:
    Watch(const char* what, const QByteArray& input);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    const char* m_what;
    QByteArray m_input;
    qint64 m_start;
};

// Saves an input that failed a check; answers the file name.
QString keep(const char* what, const QByteArray& input);

} // namespace fuzztest
