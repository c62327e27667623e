#pragma once

// The fuzz harness of every reader of outside data: seeded mutation of small
// valid inputs, and a watch over each call under test. Each driver runs a
// few rounds by default so that the suite stays quick.
//
// TESSALY_FUZZ_ROUNDS  rounds per driver instead of its small default
// TESSALY_FUZZ_SEED    another sequence; a round is reproduced from the seed
//                      and its number alone
// TESSALY_FUZZ_SLOW_MS a call slower than this fails the test
// TESSALY_FUZZ_DUMP    file each input is written to before it is read, so
//                      the input of a crash is left behind
// TESSALY_FUZZ_REPLAY  a kept input, read once instead of the mutated ones
//
// A call that does not return within ten times the slow limit (at least
// 20 s) aborts the run after keeping its input in the temporary folder.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>

namespace tessaly::fuzz {

// TESSALY_FUZZ_ROUNDS, else `fallback`; one round when replaying.
int rounds(int fallback);
// TESSALY_FUZZ_SEED, else `fallback`.
quint64 baseSeed(quint64 fallback = 20261217);
// The kept input named by TESSALY_FUZZ_REPLAY; empty when none.
QByteArray replayInput();
// TESSALY_FUZZ_SLOW_MS, else `fallback`.
qint64 slowMs(qint64 fallback);
// Saves an input that failed a check or took too long; answers the file.
QString keep(const char* what, const QByteArray& input);

// Watches one call under test for its lifetime: fails the test when the
// call took longer than `slowLimitMs` and aborts the process (keeping the
// input) when it has not returned after `hangMs`. Only one call is watched
// at a time.
class Watch
{
public:
    Watch(const char* what, const QByteArray& input, qint64 slowLimitMs = slowMs(4000), qint64 hangMs = 0);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    const char* m_what;
    QByteArray m_input;
    qint64 m_slowMs;
    qint64 m_start;
};

class Mutator
{
public:
    Mutator(quint64 seed, int round)
    {
        std::seed_seq sequence { quint32(seed), quint32(seed >> 32), quint32(round) };
        m_rng.seed(sequence);
    }

    std::mt19937& rng() { return m_rng; }

    int below(int n) { return n <= 0 ? 0 : int(m_rng() % quint32(n)); }
    bool chance(int percent) { return below(100) < percent; }

    template <typename T> const T& pick(const QVector<T>& values) { return values.at(below(values.size())); }

    // Numbers readers stumble over, as text.
    QByteArray oddNumberText()
    {
        static const QVector<QByteArray> values = { "", "-1", "0", "-0", "nan", "NaN", "inf", "-inf", "1e309",
            "-1e309", "1e-320", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295",
            "4294967296", "9223372036854775807", "9223372036854775808", "-9223372036854775809",
            "99999999999999999999999999", "0x10", "abc", " 7", "7 ", "1,5", "1.5.5", "+", "-", ".", "e5",
            "65535", "65536", "32767", "32768", "-32769", "255", "256", "#", "#ff", "#12345", "#1234567890",
            "#gggggg", "\xef\xbf\xbf", "&#0;", "1e30", "-1e30", "3.4e38" };
        return pick(values);
    }

    // Generic byte mutations: one to four of truncation, flips, random and
    // boundary values, inserted and removed runs, duplicated runs.
    QByteArray mutate(QByteArray data)
    {
        const int count = 1 + below(4);
        for (int i = 0; i < count; ++i)
            mutateOnce(data);
        return data;
    }

    // Writes a boundary value over `width` bytes (little-endian) at `at`.
    void putBoundary(QByteArray& data, int at, int width)
    {
        static const quint64 values[] = { 0, 1, 0x7f, 0x80, 0xff, 0x7fff, 0x8000, 0xffff, 0x7fffffff, 0x80000000,
            0xfffffffe, 0xffffffff, 0xffffffffffffffffull, 0x7fffffffffffffffull };
        quint64 value = values[below(int(sizeof(values) / sizeof(values[0])))];
        if (chance(20))
            value = m_rng();
        for (int b = 0; b < width && at + b < data.size(); ++b)
            data[at + b] = char((value >> (8 * b)) & 0xff);
    }

private:
    void mutateOnce(QByteArray& data)
    {
        if (data.isEmpty()) {
            data.append(char(m_rng()));
            return;
        }
        const int size = data.size();
        switch (below(9)) {
        case 0: // truncate
            data.truncate(below(size));
            break;
        case 1: { // flip bits
            const int at = below(size);
            data[at] = char(data[at] ^ (1 << below(8)));
            break;
        }
        case 2: // random byte
            data[below(size)] = char(m_rng());
            break;
        case 3: { // boundary value
            static const int widths[] = { 1, 2, 4, 8 };
            putBoundary(data, below(size), widths[below(4)]);
            break;
        }
        case 4: { // insert random bytes
            QByteArray run;
            const int length = 1 + below(16);
            for (int i = 0; i < length; ++i)
                run.append(char(m_rng()));
            data.insert(below(size + 1), run);
            break;
        }
        case 5: { // remove a run
            const int at = below(size);
            data.remove(at, 1 + below(qMin(64, size - at)));
            break;
        }
        case 6: { // duplicate a run
            const int at = below(size);
            const QByteArray run = data.mid(at, 1 + below(qMin(256, size - at)));
            data.insert(below(size + 1), run);
            break;
        }
        case 7: { // overwrite with a copy of another part
            const int from = below(size);
            const int to = below(size);
            const int length = qMin(size - qMax(from, to), 1 + below(32));
            const QByteArray run = data.mid(from, length);
            data.replace(to, run.size(), run);
            break;
        }
        default: // odd number text in place of a run
            data.replace(below(size), below(8), oddNumberText());
            break;
        }
    }

    std::mt19937 m_rng;
};

// Text-aware mutations for XML written by our own writers: attribute values
// replaced by odd numbers, elements duplicated, nested deeply or cut, and
// the generic byte mutations.
inline QByteArray mutateXml(Mutator& m, QByteArray xml)
{
    const int count = 1 + m.below(3);
    for (int i = 0; i < count; ++i) {
        switch (m.below(6)) {
        case 0: { // an attribute value
            QVector<int> quotes;
            for (int at = xml.indexOf("=\""); at >= 0; at = xml.indexOf("=\"", at + 2))
                quotes.append(at + 2);
            if (quotes.isEmpty())
                break;
            const int start = m.pick(quotes);
            const int end = xml.indexOf('"', start);
            if (end >= start)
                xml.replace(start, end - start, m.oddNumberText());
            break;
        }
        case 1: { // duplicate an element
            const int open = xml.indexOf('<', m.below(xml.size()));
            if (open < 0 || open + 1 >= xml.size() || xml.at(open + 1) == '/' || xml.at(open + 1) == '?')
                break;
            const int close = xml.indexOf("/>", open);
            if (close < 0 || close - open > 4096 || xml.size() > (4 << 20))
                break;
            const QByteArray element = xml.mid(open, close + 2 - open);
            const int copies = m.chance(20) ? 2000 : 1 + m.below(3);
            QByteArray run;
            for (int c = 0; c < copies; ++c)
                run += element;
            xml.insert(close + 2, run);
            break;
        }
        case 2: { // wrap a part in deep nesting
            const int at = xml.indexOf('<', m.below(xml.size()));
            if (at < 0 || at + 1 >= xml.size() || xml.at(at + 1) == '?' || xml.at(at + 1) == '/'
                || xml.size() > (4 << 20))
                break;
            const int depth = m.chance(30) ? 100000 : 1 + m.below(200);
            xml.insert(at, QByteArray("<n>").repeated(depth));
            const int end = xml.indexOf('>', at + depth * 3);
            if (end >= 0)
                xml.insert(end + 1, QByteArray("</n>").repeated(depth));
            break;
        }
        case 3: { // an entity bomb in front of the root
            const int root = xml.indexOf('<', xml.startsWith("<?") ? xml.indexOf("?>") : 0);
            if (root < 0)
                break;
            QByteArray dtd = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
            QByteArray previous = "a";
            for (char c = 'b'; c <= 'k'; ++c) {
                dtd += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&" + previous + ";").repeated(10)
                    + "\">";
                previous = QByteArray(1, c);
            }
            dtd += "]>";
            xml.insert(root, dtd);
            const int attribute = xml.indexOf("=\"", root + dtd.size());
            if (attribute >= 0)
                xml.insert(attribute + 2, "&k;");
            break;
        }
        default:
            xml = m.mutate(xml);
            break;
        }
    }
    return xml;
}

// The drivers' form of Watch: one object for a whole driver, watching one
// call at a time.
class HangWatch
{
public:
    explicit HangWatch(int hangSeconds = 60)
        : m_hangMs(qint64(hangSeconds) * 1000)
    {
    }

    // Runs `call` on `input`; fails the test when it took more than
    // `slowMs` milliseconds.
    template <typename Call> void watch(const char* what, int round, const QByteArray& input, Call call,
        qint64 slowLimitMs = 3000)
    {
        SCOPED_TRACE(::testing::Message() << what << " round " << round);
        Watch watch(what, input, slowMs(slowLimitMs), m_hangMs);
        call();
    }

    static QString save(const char* what, int /*round*/, const QByteArray& input) { return keep(what, input); }

private:
    qint64 m_hangMs;
};

// Zip-aware mutations: fields of the central directory, local headers and
// end record set to boundary values, names turned hostile, entries
// overlapping, directories cut.
inline QByteArray mutateZip(Mutator& m, QByteArray zip)
{
    auto offsetsOf = [&zip](const QByteArray& signature) {
        QVector<int> found;
        for (int at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1))
            found.append(at);
        return found;
    };
    auto put16 = [&zip](int at, quint32 value) {
        if (at >= 0 && at + 2 <= zip.size()) {
            zip[at] = char(value & 0xff);
            zip[at + 1] = char((value >> 8) & 0xff);
        }
    };
    auto put32 = [&](int at, quint32 value) {
        put16(at, value & 0xffff);
        put16(at + 2, value >> 16);
    };
    const int count = 1 + m.below(3);
    for (int i = 0; i < count; ++i) {
        const QVector<int> central = offsetsOf("PK\x01\x02");
        const QVector<int> local = offsetsOf("PK\x03\x04");
        const QVector<int> end = offsetsOf("PK\x05\x06");
        switch (m.below(9)) {
        case 8: { // another compression method, in both headers
            static const QVector<quint32> methods = { 1, 6, 8, 9, 12, 14, 19, 95, 96, 97, 98, 99 };
            const quint32 method = m.pick(methods);
            for (int at : central)
                if (m.chance(50))
                    put16(at + 10, method);
            for (int at : local)
                if (m.chance(50))
                    put16(at + 8, method);
            break;
        }
        case 0: // a central directory field
            if (!central.isEmpty()) {
                static const int fields[] = { 4, 6, 8, 10, 16, 20, 24, 28, 30, 32, 34, 38, 42 };
                const int field = fields[m.below(int(sizeof(fields) / sizeof(fields[0])))];
                m.putBoundary(zip, m.pick(central) + field, field >= 16 && field != 28 && field != 30
                            && field != 32 && field != 34 ? 4 : 2);
            }
            break;
        case 1: // a local header field
            if (!local.isEmpty()) {
                static const int fields[] = { 6, 8, 18, 22, 26, 28 };
                const int field = fields[m.below(6)];
                m.putBoundary(zip, m.pick(local) + field, field == 18 || field == 22 ? 4 : 2);
            }
            break;
        case 2: // an end record field
            if (!end.isEmpty()) {
                static const int fields[] = { 4, 6, 8, 10, 12, 16, 20 };
                const int field = fields[m.below(7)];
                m.putBoundary(zip, end.last() + field, field == 12 || field == 16 ? 4 : 2);
            }
            break;
        case 3: // a hostile name of the same length
            if (!central.isEmpty()) {
                const int at = m.pick(central);
                const int length = int(quint8(zip.at(qMin(at + 28, zip.size() - 1))))
                    | (int(quint8(zip.at(qMin(at + 29, zip.size() - 1)))) << 8);
                static const QVector<QByteArray> names
                    = { "../", "/", "..\\", "a/../../", "./../", "/etc/", "//", "\0", "....//", "%2e%2e/" };
                QByteArray name = m.pick(names);
                name = name.repeated(qMax(1, length / qMax(1, name.size()))).left(length);
                if (at + 46 + name.size() <= zip.size())
                    zip.replace(at + 46, name.size(), name);
                if (m.chance(50)) {
                    // The same name in the local header.
                    for (int l : local) {
                        if (l + 30 + name.size() <= zip.size() && zip.mid(l + 30, name.size()) != name
                            && m.chance(50)) {
                            zip.replace(l + 30, name.size(), name);
                            break;
                        }
                    }
                }
            }
            break;
        case 4: // a link, device or folder by its mode
            if (!central.isEmpty()) {
                static const QVector<quint32> modes = { 0120777, 0010644, 0020644, 0060644, 0140777, 0040755, 0 };
                const int at = m.pick(central);
                put16(at + 4, 0x031E);
                put32(at + 38, m.pick(modes) << 16);
            }
            break;
        case 5: // entries overlap: an offset pointing at another entry
            if (central.size() >= 1 && !local.isEmpty())
                put32(m.pick(central) + 42, quint32(m.pick(local) + (m.chance(50) ? 0 : m.below(40))));
            break;
        case 6: // a giant stated size
            if (!central.isEmpty()) {
                const int at = m.pick(central);
                put32(at + (m.chance(50) ? 24 : 20), m.chance(50) ? 0xffffffffu : 0x7fffffffu);
            }
            break;
        default:
            zip = m.mutate(zip);
            break;
        }
    }
    return zip;
}

// Every entry below `root`, links and hidden ones included, as sorted
// relative paths: what an extraction left behind.
inline QStringList everythingBelow(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

// Whether an entry found below a sandbox (relative path) is one that
// extracting "<sandbox>/in.zip" into "<sandbox>/out/dest" may leave.
inline bool insideExtraction(const QString& name)
{
    return name == QLatin1String("in.zip") || name == QLatin1String("out") || name == QLatin1String("out/dest")
        || name.startsWith(QLatin1String("out/dest/"));
}

} // namespace tessaly::fuzz
