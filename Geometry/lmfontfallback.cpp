#include "lmfontfallback.h"

#include <QFont>

namespace {

struct Fallback
{
    const char* family; // UTF-8
    const char* standIn;
};

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kUi = "DejaVu Sans";
constexpr const char* kSimplified = "Noto Sans CJK SC";
constexpr const char* kTraditional = "Noto Sans CJK TC";
constexpr const char* kJapanese = "Noto Sans CJK JP";
constexpr const char* kKorean = "Noto Sans CJK KR";

const Fallback kTable[] = {
    { "Arial", kSans },
    { "Helvetica", kSans },
    { "Helvetica Neue", kSans },
    { "Segoe UI", kUi },
    { "Microsoft YaHei", kSimplified },
    { "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", kSimplified }, // Microsoft YaHei, Chinese name
    { "SimSun", kSimplified },
    { "\xE5\xAE\x8B\xE4\xBD\x93", kSimplified }, // SimSun, Chinese name
    { "SimHei", kSimplified },
    { "\xE9\xBB\x91\xE4\xBD\x93", kSimplified }, // SimHei, Chinese name
    { "PingFang SC", kSimplified },
    { "Hiragino Sans GB", kSimplified },
    { "STHeiti", kSimplified },
    { "Microsoft JhengHei", kTraditional },
    { "PingFang TC", kTraditional },
    { "Hiragino Sans", kJapanese },
    { "Meiryo", kJapanese },
    { "Yu Gothic", kJapanese },
    { "MS Gothic", kJapanese },
    { "Malgun Gothic", kKorean },
    { "Apple SD Gothic Neo", kKorean },
};

} // namespace

QString LMFontFallback::substituteFor(const QString& family)
{
    for (const Fallback& entry : kTable) {
        if (family.compare(QString::fromUtf8(entry.family), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(entry.standIn);
    }
    return QString();
}

QString LMFontFallback::installedFamily(const QString& family, const QStringList& installed)
{
    if (installed.contains(family))
        return family;
    const QString standIn = substituteFor(family);
    if (!standIn.isEmpty() && installed.contains(standIn))
        return standIn;
    return QString();
}

void LMFontFallback::registerSubstitutions()
{
    for (const Fallback& entry : kTable)
        QFont::insertSubstitution(QString::fromUtf8(entry.family), QString::fromUtf8(entry.standIn));
}
