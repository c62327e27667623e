#pragma once

#include "folderscan.h"

#include <QString>
#include <QVector>

namespace zipex {
class ReplacementFile;
}

namespace sevenzip {

class Module;

// Writes a new zip archive of `entries` (each at its relative path, file
// names in UTF-8) into `out` through the module's zip handler. Returns 0 on
// success, otherwise an exit status as 7-Zip's would be (2 for a fatal
// error), with the reason in `error`.
int packZip(const Module& module, const QVector<zipex::FolderEntry>& entries, zipex::ReplacementFile* out,
    QString* error);

} // namespace sevenzip
