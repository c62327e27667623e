#pragma once

#include "lmfilepathmanager.h"

#include <QString>

// Paths inside the application's data folders (what a desktop bundle keeps in
// its Contents folder). Header-only so that every deliverable has the same
// answer without linking the document library.
namespace ResourceMgr {

// The application base path followed directly by `relative`; no separator is
// added, so relative paths begin with "/".
inline QString currentPath(const QString& relative)
{
    return LMFilePathManager::macAppPath() + relative;
}

// The application's "Resources" folder followed by `name`; with an empty
// name the folder itself, ending in "/". Theme backgrounds, symbol
// libraries, name tables and the gallery find their files here.
inline QString resourcePath(const QString& name)
{
    return currentPath(QStringLiteral("/Resources/") + name);
}

// The application's "Config" folder followed by `name`; with an empty name
// the folder itself, ending in "/".
inline QString configPath(const QString& name)
{
    return currentPath(QStringLiteral("/Config/") + name);
}

} // namespace ResourceMgr
