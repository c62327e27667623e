#pragma once

#include "fuzzing.h"

#include <QByteArray>
#include <QDomDocument>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

// Seeded mutation of small valid pages for the model's reader fuzz tests,
// on the shared harness of testing/fuzzing.h (rounds, seeds, replay and the
// watch; rounds here use seed, seed + 1, ...).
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

inline int rounds(int defaultRounds)
{
    return tessaly::fuzz::rounds(defaultRounds);
}
// The kept input named by TESSALY_FUZZ_REPLAY; empty when none.
inline QByteArray replayInput()
{
    return tessaly::fuzz::replayInput();
}
inline quint32 firstSeed()
{
    return quint32(tessaly::fuzz::baseSeed(20240611));
}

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
// (keeping the input) when it hangs.
using Watch = tessaly::fuzz::Watch;

// Saves an input that failed a check; answers the file name.
inline QString keep(const char* what, const QByteArray& input)
{
    return tessaly::fuzz::keep(what, input);
}

} // namespace fuzztest
