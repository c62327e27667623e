#pragma once

#include "lmbase_global.h"
// Zip packing has always been reached through the XML helpers' header.
#include "lmzip.h"

#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

class QDomDocument;
class QIODevice;

// Whole-file DOM reading and writing. Writing replaces the file only after
// the complete document reached the disk; on failure the old file stays.
class LMBASE_EXPORT XmlParser
{
public:
    XmlParser() = delete;

    static bool saveToFile(const QString& path, QDomDocument& doc);
    static bool saveToFileNoIdent(const QString& path, QDomDocument& doc);
    static bool loadFile(const QString& path, QDomDocument& doc);

    // Qt's DOM parser recurses once per level of element nesting, so a file
    // nested some ten thousand levels deep overflows the stack. No document
    // comes near this depth; every DOM load refuses deeper input first.
    static constexpr int kMaxNestingDepth = 2000;
    // False when an element of the XML nests deeper than kMaxNestingDepth.
    // Reads `device` from its position and seeks back there; a sequential
    // device, which cannot be read twice, is not measured.
    static bool nestingWithinBounds(QIODevice* device);
    static bool nestingWithinBounds(const QByteArray& xml);

    // The document as it would be written (indent 2, or -1 for one line),
    // encoded as its declaration asks, UTF-8 without one.
    static QByteArray toBytes(QDomDocument& doc, int indent);
};

// The text forms every XML file of the program uses for values: decimal
// integers, doubles with at most six significant digits, "1"/"0" flags and
// 8-bit strings read as UTF-8.
namespace XmlValueText {
LMBASE_EXPORT QString text(const char* value);
inline QString text(const QString& value) { return value; }
LMBASE_EXPORT QString text(int value);
LMBASE_EXPORT QString text(unsigned int value);
LMBASE_EXPORT QString text(double value);
LMBASE_EXPORT QString text(bool value);
} // namespace XmlValueText

// The model's streaming writer. Adds typed attributes and value elements
// (an element whose one attribute "V" holds the value) and keeps every text
// it writes free of characters XML cannot carry.
class LMBASE_EXPORT XmlStreamWriter : public QXmlStreamWriter
{
public:
    using QXmlStreamWriter::QXmlStreamWriter;

    void writeAttribute(const QString& name, const char* value);
    void writeAttribute(const QString& name, const QString& value);
    void writeAttribute(const QString& name, int value);
    void writeAttribute(const QString& name, unsigned int value);
    void writeAttribute(const QString& name, double value);
    void writeAttribute(const QString& name, bool value);
    void writeAttribute(const QString& namespaceUri, const QString& name, const QString& value);
    void writeAttribute(const QXmlStreamAttribute& attribute);

    void writeSimNodeAttribute(const QString& name, const char* value);
    void writeSimNodeAttribute(const QString& name, const QString& value);
    void writeSimNodeAttribute(const QString& name, int value);
    void writeSimNodeAttribute(const QString& name, unsigned int value);
    void writeSimNodeAttribute(const QString& name, double value);
    void writeSimNodeAttribute(const QString& name, bool value);

    void writeCharacters(const QString& text);
    void writeCDATA(const QString& text);
    void writeComment(const QString& text);
    void writeTextElement(const QString& name, const QString& text);
    void writeTextElement(const QString& namespaceUri, const QString& name, const QString& text);

private:
    bool canWriteDirect(const QString& name) const;
    bool writeValueElementDirect(const QString& name, const char* value, int length);
    bool writeValueElementDirect(const QString& name, const QString& value);
    bool writeDirect(const char* bytes, int length);
};

// An attribute list with the same typed helpers.
class LMBASE_EXPORT XmlStreamAttributes : public QXmlStreamAttributes
{
public:
    using QXmlStreamAttributes::append;

    void append(const QString& name, const char* value);
    void append(const QString& name, const QString& value);
    void append(const QString& name, int value);
    void append(const QString& name, unsigned int value);
    void append(const QString& name, double value);
    void append(const QString& name, bool value);
};
