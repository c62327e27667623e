#pragma once

#include "lmzipex_global.h"

#include <QString>

// Packs folders into zip archives, and unpacks them, with the 7-Zip codec
// module "7z.so" running inside the process. The module is looked for in the
// run-time modules folder of the install layout, found from this library's
// own location (<prefix>/share/tessaly/Frameworks).
//
// Calls from several threads are served one after the other.
class LMZIPEX_EXPORT LMZipEx
{
public:
    LMZipEx() = delete;

    static void init();

    // Packs the content of `folder` (hidden entries included) at the root of
    // a new zip archive with UTF-8 names, which then replaces `archive`: an
    // archive already there is never updated or merged, and a failure leaves
    // it untouched. True only when the archive was written completely.
    static bool zip(const QString& archive, const QString& folder);

    // Unpacks `archive` into `folder` with full paths, replacing files of
    // the same name. Entries that would leave the folder make it fail; links
    // and special entries are skipped; a failure leaves nothing unpacked.
    // `folder` is not changed.
    static bool unzip(const QString& archive, const QString& folder);

    // The folder "7z.so" is loaded from; setModuleFolder() overrides the
    // install layout (an empty text restores it).
    static QString moduleFolder();
    static void setModuleFolder(const QString& folder);

    // Why the last zip() or unzip() of the calling thread failed.
    static QString lastError();
};
