#include "lmzipex.h"

#include "folderscan.h"
#include "replacementfile.h"
#include "safeextract.h"
#include "sevenzipmodule.h"
#include "sevenzipreader.h"
#include "sevenzipwriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtDebug>

#include <dlfcn.h>

#include <algorithm>
#include <mutex>

namespace {

// 7-Zip's exit statuses: only 0 counts as success.
constexpr int kExitFatal = 2;

// The module keeps process-wide state, and every archive operation of the
// program goes through here: one at a time.
std::mutex& archiverMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString s_moduleFolder;
thread_local QString t_lastError;

QString dropTrailingSeparator(QString path)
{
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

QString installedModuleFolder()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&installedModuleFolder), &info) || !info.dli_fname)
        return QString();
    const QString libraryFolder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
    // <prefix>/lib or <prefix>/lib/<multiarch>
    const QStringList candidates = { libraryFolder + QStringLiteral("/../share/tessaly/Frameworks"),
        libraryFolder + QStringLiteral("/../../share/tessaly/Frameworks") };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.first());
}

int packFolder(const QString& archive, const QString& folder, QString* error)
{
    const sevenzip::Module* module = sevenzip::Module::load(LMZipEx::moduleFolder(), error);
    if (!module)
        return kExitFatal;
    QVector<zipex::FolderEntry> entries;
    if (!zipex::scanFolder(folder, &entries, error))
        return kExitFatal;
    // An old copy of the archive inside the folder is not packed into itself.
    const QString archivePath = QFileInfo(archive).canonicalFilePath();
    if (!archivePath.isEmpty()) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                          [&](const zipex::FolderEntry& entry) {
                              return !entry.isDir
                                  && QFileInfo(entry.absolutePath).canonicalFilePath() == archivePath;
                          }),
            entries.end());
    }
    zipex::ReplacementFile out(archive);
    if (!out.open()) {
        *error = out.errorString();
        return kExitFatal;
    }
    const int code = sevenzip::packZip(*module, entries, &out, error);
    if (code != 0)
        return code;
    if (!out.commit()) {
        *error = out.errorString();
        return kExitFatal;
    }
    return 0;
}

int unpackArchive(const QString& archive, const QString& folder, QString* error)
{
    const sevenzip::Module* module = sevenzip::Module::load(LMZipEx::moduleFolder(), error);
    if (!module)
        return kExitFatal;
    zipex::ExtractionStage stage(folder);
    const int code = sevenzip::unpackZip(*module, archive, &stage, zipex::extractLimits(), error);
    if (code != 0)
        return code;
    if (!stage.commit()) {
        *error = stage.errorString();
        return kExitFatal;
    }
    return 0;
}

} // namespace

void LMZipEx::init() { }

QString LMZipEx::moduleFolder()
{
    static const QString installed = installedModuleFolder();
    return s_moduleFolder.isEmpty() ? installed : s_moduleFolder;
}

void LMZipEx::setModuleFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(archiverMutex());
    s_moduleFolder = folder;
}

QString LMZipEx::lastError()
{
    return t_lastError;
}

bool LMZipEx::zip(const QString& archive, const QString& folder)
{
    const QString source = dropTrailingSeparator(folder);
    qWarning().noquote() << "LMZipEx::zip folder:" << source;
    QElapsedTimer timer;
    timer.start();
    QString error;
    int code = kExitFatal;
    {
        std::lock_guard<std::mutex> lock(archiverMutex());
        code = packFolder(archive, source, &error);
    }
    t_lastError = error;
    if (code != 0)
        qWarning().noquote() << "LMZipEx::zip failed:" << error;
    qWarning().noquote() << "LMZipEx::zip elapsed:" << timer.elapsed() << "ms";
    return code == 0;
}

bool LMZipEx::unzip(const QString& archive, const QString& folder)
{
    const QString destination = dropTrailingSeparator(folder);
    qWarning().noquote() << "LMZipEx::unzip folder:" << destination;
    QElapsedTimer timer;
    timer.start();
    QString error;
    int code = kExitFatal;
    {
        std::lock_guard<std::mutex> lock(archiverMutex());
        code = unpackArchive(archive, destination, &error);
    }
    t_lastError = error;
    if (code != 0)
        qWarning().noquote() << "LMZipEx::unzip failed:" << error;
    qWarning().noquote() << "LMZipEx::unzip elapsed:" << timer.elapsed() << "ms";
    return code == 0;
}
