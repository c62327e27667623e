#pragma once

#include "lmobjectmodule_global.h"

#include <QColor>
#include <QString>

class LMReal;
class LMPathSeg;
class LMPathSegList;
class QByteArray;

namespace kiwi {
class MemoryPool;
class String;
}
namespace ts {
class Color;
class KWObject;
class KWReal;
class PathSeg;
class PathSegList;
}

// The bridge between the model and the binary page codec: the switches the
// document's save and load consult, the pool pages are decoded into, plain
// page file reading and writing, and the value conversions the page binding
// uses in both directions.
class LMOBJECTMODULE_EXPORT KiwiAdapter
{
public:
    KiwiAdapter() = delete;

    // The document's save writes binary page files while this is set.
    static bool s_isKiwiSave;
    // The document's load reads the format tables and the binary page files
    // while this is set.
    static bool s_isKiwiParse;
    // True while a binary page file is being read.
    static bool s_isParsing;
    // The pool pages are decoded into; created and cleared by the page
    // reader around each page, null otherwise.
    static kiwi::MemoryPool* s_pool;

    // Encodes the message and replaces the file with the bytes; false when
    // the message is null or does not encode, or the file cannot be written
    // completely (the old file then stays as it was).
    static bool saveToFile(ts::KWObject* message, const QString& path);
    // Decodes the file into the message, allocating in s_pool; false
    // without a pool, for an unreadable file and for bytes that do not
    // decode.
    static bool parseFile(ts::KWObject* message, const QString& path);

    // New zero-terminated copies the caller releases with delete[].
    static char* toKiwiString(const QString& text);
    static char* toKiwiString(const QByteArray& bytes);
    // The same copies made in a pool, living as long as the page's messages.
    static kiwi::String toKiwiString(const QString& text, kiwi::MemoryPool& pool);
    static QString toQString(const kiwi::String& text);

    static void toKWReal(ts::KWReal* message, const LMReal& real);
    static void toLMReal(ts::KWReal* message, LMReal& real);

    // The number messages of the segment are taken from the pool, so they
    // go with the page's other messages; nothing happens without one.
    static void toKWPathSeg(ts::PathSeg* message, LMPathSeg* seg, kiwi::MemoryPool* pool);
    static void toLMPathSeg(ts::PathSeg* message, LMPathSeg* seg);
    static void toKWGeometries(ts::PathSegList* message, LMPathSegList* list, kiwi::MemoryPool* pool);
    static void toLMGeometries(ts::PathSegList* message, LMPathSegList* list);

    // New colour messages the caller owns; null for a null text.
    static ts::Color* toKiwiColor(const QString& name);
    static ts::Color* toKiwiColor(const QColor& color);
    // The same made in a pool; null for a null text.
    static ts::Color* toKiwiColor(const QString& name, kiwi::MemoryPool& pool);
    static ts::Color* toKiwiColor(const QColor& color, kiwi::MemoryPool& pool);
    // A missing channel reads as 0, a missing alpha as opaque.
    static QColor toQColor(const ts::Color& color);
    // "#rrggbb", or "#aarrggbb" with `withAlpha`.
    static QString toColorString(const ts::Color& color, bool withAlpha);
};
