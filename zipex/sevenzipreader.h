#pragma once

#include <QString>

namespace zipex {
class ExtractionStage;
struct ExtractLimits;
} // namespace zipex

namespace sevenzip {

class Module;

// Unpacks the zip archive at `archive` into `stage` (begun here) through
// the module's zip handler, under the same rules as every other unpacking:
// names confined to the destination, links and special entries skipped,
// entry count and unpacked size within `limits`. Returns 0 on success,
// otherwise an exit status as 7-Zip's would be, with the reason in `error`.
int unpackZip(const Module& module, const QString& archive, zipex::ExtractionStage* stage,
    const zipex::ExtractLimits& limits, QString* error);

} // namespace sevenzip
