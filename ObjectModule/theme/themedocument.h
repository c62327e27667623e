#pragma once

#include "lmobjectmodule_global.h"

#include <QByteArray>
#include <QVector>

class Theme;

// The theme side of a document's theme file "theme.xml": the page themes
// with their full schemes, so that a document opens with its look on a
// machine that lacks its custom themes. The document writes the bytes into
// its folder and hands the file's bytes back when it opens.
namespace ThemeDocument {

LMOBJECTMODULE_EXPORT extern const char* const kFileName;

// The file for the page themes in page order: one "Theme" element per
// distinct theme ID.
LMOBJECTMODULE_EXPORT QByteArray save(const QVector<const Theme*>& pageThemes);

// Updates the page themes (in page order, after the page files were read)
// from the file's bytes: for each element the first page with its ID.
// Preset themes the program knows stay as they are; a custom theme reads
// its schemes from the file and gets a new custom ID when it no longer
// matches the local theme of that ID. False, with nothing changed, for
// bytes that are not a theme file.
LMOBJECTMODULE_EXPORT bool open(const QByteArray& bytes, const QVector<Theme*>& pageThemes);

} // namespace ThemeDocument
