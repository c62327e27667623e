// Golden cases for the scheme files: every folder under data/golden/<kind>/
// holds an input file and the file the program writes after reading it.
// A new case is a new folder. The written file must also read back as
// itself. TESSALY_UPDATE_GOLDEN=1 rewrites the expected files (review the
// difference before committing it).
#include "themetesting.h"

#include "themecolor.h"
#include "themeeffect.h"
#include "themeshape.h"
#include "themetext.h"

#include "testfiles.h"

#include <QDir>
#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// Reads `input` with the kind's reader and writes it to `output`.
using Copier = std::function<bool(const QString& input, const QString& output)>;

bool copyColors(const QString& input, const QString& output)
{
    ThemeColors::s_colorPool.clear();
    ThemeColors list;
    const bool ok = list.parse(input) && list.saveTo(output);
    ThemeColors::s_colorPool.clear();
    return ok;
}

bool copyEffects(const QString& input, const QString& output)
{
    ThemeEffects list;
    const bool ok = list.parse(input) && list.saveTo(output, false);
    for (int i = 0; i < list.count(); ++i)
        delete list.effThemeAt(i);
    return ok;
}

bool copyTexts(const QString& input, const QString& output)
{
    ThemeTexts list;
    return list.parse(input) && list.saveTo(output);
}

bool copyShapes(const QString& input, const QString& output)
{
    ThemeShapes list;
    return list.parse(input) && list.saveTo(output);
}

// The document as text with every element's attributes in name order, so
// that the comparison does not depend on the order a writer keeps them in.
void canonical(const QDomElement& element, int depth, QString& out)
{
    out += QString(depth * 2, QLatin1Char(' ')) + QLatin1Char('<') + element.tagName();
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList pairs;
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        pairs << attribute.name() + QStringLiteral("=\"") + attribute.value() + QLatin1Char('"');
    }
    std::sort(pairs.begin(), pairs.end());
    for (const QString& pair : qAsConst(pairs))
        out += QLatin1Char(' ') + pair;
    out += QStringLiteral(">\n");
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        canonical(child, depth + 1, out);
}

QString canonicalFile(const QString& path)
{
    QDomDocument document;
    if (!document.setContent(tessaly::test::readFile(path)))
        return QStringLiteral("(not well-formed: ") + path + QLatin1Char(')');
    QString out;
    const QDomNode first = document.firstChild();
    if (first.isProcessingInstruction())
        out += first.toProcessingInstruction().data() + QLatin1Char('\n');
    canonical(document.documentElement(), 0, out);
    return out;
}

struct Kind
{
    const char* folder;
    Copier copy;
};
} // namespace

TEST(ThemeGolden, SchemeFilesReadAndWriteAsRecorded)
{
    const Kind kinds[] = {
        { "colors", copyColors },
        { "effects", copyEffects },
        { "texts", copyTexts },
        { "shapes", copyShapes },
    };
    const bool update = qEnvironmentVariableIntValue("TESSALY_UPDATE_GOLDEN") == 1;
    int cases = 0;
    for (const Kind& kind : kinds) {
        const QDir folder(themetest::dataPath(QStringLiteral("golden/") + QLatin1String(kind.folder)));
        ASSERT_TRUE(folder.exists()) << qPrintable(folder.path());
        for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            SCOPED_TRACE(qPrintable(QLatin1String(kind.folder) + QLatin1Char('/') + name));
            const QString input = folder.filePath(name + QStringLiteral("/input.xml"));
            const QString expected = folder.filePath(name + QStringLiteral("/expected.xml"));
            const QString written = themetest::tempFolder() + QStringLiteral("/written.xml");
            ASSERT_TRUE(kind.copy(input, written));
            if (update) {
                ASSERT_TRUE(tessaly::test::writeFile(expected, tessaly::test::readFile(written)));
            }
            EXPECT_EQ(canonicalFile(written).toStdString(), canonicalFile(expected).toStdString());
            // What the program writes, it reads back as the same.
            const QString again = themetest::tempFolder() + QStringLiteral("/again.xml");
            ASSERT_TRUE(kind.copy(expected, again));
            EXPECT_EQ(canonicalFile(again).toStdString(), canonicalFile(expected).toStdString());
            ++cases;
        }
    }
    EXPECT_GT(cases, 0);
}
