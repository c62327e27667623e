#pragma once

#include "lmimage.h"

#include <QColor>
#include <QString>

class LMMarkData;
class LMTSShape;

// A mark (small icon, text tag or to-do box) of a topic. The mark names a
// definition of the mark catalogue by group name and mark name and keeps a
// copy of its picture and tag colour; putting it on a topic keeps the
// catalogue's list of topics and the topic's task data in step.
class LMOBJECTMODULE_EXPORT LMMark : public LMImage
{
public:
    LMMark();

    LMMark* objToMark() override { return this; }
    const LMMark* objToMark() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    // Copies name, group name and colour of a catalogue mark; null is
    // ignored.
    void setMarkData(const LMMarkData* mark);
    LMMarkData* markData() const;
    // True for a text (tag) mark: one whose catalogue group has the text
    // flag.
    bool isTextMark() const;
    bool isTodoMark() const;
    void setMarkIndex(int index) { m_markIndex = index; }
    int markIndex() const { return m_markIndex; }

    // Binds to the mark at `index` of `group`; an empty group or a negative
    // index bind to the first mark of catalogue group 0.
    LMMarkData* updateMarkData(const QString& group, int index);
    LMMarkData* updateMarkData(const QString& group, const QString& name);
    // Takes the catalogue mark's picture; `flagMissing` marks a mark without
    // one.
    void procPixmap(const LMMarkData* mark, bool flagMissing);
    using LMImage::setBitmap;
    void setBitmap(const QPixmap& pixmap, const QString& suffix);

    void addToShape(LMTSShape* topic, bool notify, bool setPercent);
    void removeFromShape();
    void changeDependents(bool add) override;

    void draw(QPainter& painter, unsigned int flags) override;

    void saveTo(QDomElement& element, unsigned int flags) override;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) override;
    void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number) override;
    void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number) override;
    void onPostBuild(const QDomElement& element, unsigned int flags) override;

    void getUndoVals(UndoItemData* data) override;
    void setUndoVals(
        UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex) override;

    // Undo records carry the mark's names and index under this bit.
    static constexpr unsigned int kUndoMarkNames = 0x10000;

    int m_markIndex = -1;
    QString m_markName;
    QString m_groupName;
    QColor m_color;

    // Set when the mark was hidden because its definition or picture is
    // missing here; such a mark is saved as it was read.
    bool m_missingData = false;

private:
    // A picture read in the picture item's form names a file; the mark
    // shows and saves its pixmap, so it takes the picture at once.
    void takeOwnPicture();
    LMTSShape* parentTopic() const;
    void flagMissingData();
    // The picture the document being read carries for this mark.
    void takeDocumentPicture(const QString& relationship);
};
