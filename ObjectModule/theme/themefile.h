#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class QXmlStreamReader;

// What the scheme files of the theme model share: every file is a DOM
// document with the XML declaration and a root carrying the format
// version, written with an indent of 4; readers take an attribute only
// when it is present and not empty.
namespace themefile {

// Opens and parses a file; false for a file that cannot be opened or is
// not well-formed. `error` receives the parser's message when given.
bool read(const QString& path, QDomDocument& document, QString* error = nullptr);
// The bytes of a scheme file for a streaming reader, with the same checks
// as read(): false for a file that cannot be read or nests too deeply.
bool readBytes(const QString& path, QByteArray& bytes, QString* error = nullptr);
// Reads a file of a shared theme set or another outside source: only a
// regular file (no symbolic link) of bounded size, opened read-only.
bool readOutside(const QString& path, QDomDocument& document);
// The element the reader stands on, with its attributes and child
// elements, as a DOM element of `document` (not attached to it); the
// reader ends on the element's end. For the small parts of a streamed file
// whose readers take DOM elements; text is left out, as no such reader
// looks at it.
QDomElement readElement(QXmlStreamReader& reader, QDomDocument& document);
// A folder path that ends in "/".
QString folderPath(const QString& folder);
// A new document with the declaration and a root of that name.
QDomDocument create(const QString& rootName, QDomElement& root);
// Replaces the file with the document only once all of it is written.
bool write(const QString& path, const QDomDocument& document);

// An attribute that is present and not empty; text that is no number
// reads as 0.
bool readInt(const QDomElement& element, const QString& name, int& target);
bool readUInt(const QDomElement& element, const QString& name, unsigned int& target);
bool readFloat(const QDomElement& element, const QString& name, float& target);
bool readDouble(const QDomElement& element, const QString& name, double& target);

// A text attribute that came from a user (a scheme name).
void setText(QDomElement& element, const QString& name, const QString& value);

} // namespace themefile
