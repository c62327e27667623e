#include "lmtextformat.h"

#include "lmdocument.h"
#include "lmversion.h"
#include "runinglog.h"
#include "unitutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutexLocker>

namespace {
// A font file may not be larger than this; TrueType collections for CJK run
// to some tens of megabytes, anything beyond is not a font we load.
constexpr qint64 kMaxFontFileSize = 64LL * 1024 * 1024;

void refuse(const QString& family, const QString& why)
{
    RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("LMTextFormat::loadFontFile"), QString(),
        QStringLiteral("document font \"%1\" refused: %2").arg(family, why)));
}

// A family name becomes a file name inside the document's "font/" folder:
// it must stay one plain name there.
bool isPlainFamilyName(const QString& family)
{
    return !family.isEmpty() && !family.contains(QLatin1Char('/')) && !family.contains(QLatin1Char('\\'))
        && !family.contains(QChar(0)) && !family.contains(QLatin1String("..")) && family.size() <= 255;
}

void setWholeFont(QTextCharFormat& format, const QString& family)
{
    QFontDatabase database;
    const QStringList styles = database.styles(family);
    const QFont font = database.font(family, styles.isEmpty() ? QString() : styles.first(), 12);
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.setFontFamily(family);
}

void substitute(QString& family, QTextCharFormat& format)
{
    UnitUtil::changeToSystemExistFamily(family);
    format.setFontFamily(family);
}
} // namespace

void LMTextFormat::loadFontFile(QString family, QTextCharFormat& format, LMDocument* document)
{
    if (!document)
        return;
    {
        QMutexLocker lock(&LMDocument::s_saveMutex);
        const auto found = document->m_savedFont.constFind(family);
        if (found != document->m_savedFont.constEnd()) {
            const QString registered = found.value();
            lock.unlock();
            setWholeFont(format, registered);
            return;
        }
    }
    QString folder = document->tempResourceDir();
    if (folder.isEmpty())
        return;
    if (folder.endsWith(QLatin1String("media/")))
        folder.chop(6);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!isPlainFamilyName(family)) {
        refuse(family, QStringLiteral("the name is no plain file name"));
        substitute(family, format);
        return;
    }
    const QString path = folder + QStringLiteral("font/") + family + QStringLiteral(".ttf");
    if (document->m_inValidFontPath.contains(path)) {
        substitute(family, format);
        return;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        document->m_inValidFontPath.insert(path);
        substitute(family, format);
        return;
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || info.isSymLink() || !info.isFile()
        || !canonical.startsWith(root + QLatin1Char('/')) || info.size() > kMaxFontFileSize) {
        refuse(family, QStringLiteral("%1 is not a font file of the document").arg(path));
        document->m_inValidFontPath.insert(path);
        substitute(family, format);
        return;
    }

    QFile file(canonical);
    if (file.open(QIODevice::ReadOnly)) {
        const int id = QFontDatabase::addApplicationFontFromData(file.read(kMaxFontFileSize));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            setWholeFont(format, families.first());
            QMutexLocker lock(&LMDocument::s_saveMutex);
            document->m_savedFont.insert(family, families.first());
            return;
        }
    }
    substitute(family, format);
}

QString LMTextFormat::familyToWrite(const QString& family, const LMDocument* document)
{
    if (document) {
        QMutexLocker lock(&LMDocument::s_saveMutex);
        for (auto it = document->m_savedFont.constBegin(); it != document->m_savedFont.constEnd(); ++it) {
            if (it.value() == family)
                return it.key();
        }
    }
    QString result = family;
    UnitUtil::changeToSystemExistFamily(result);
    return result;
}
