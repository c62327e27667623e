#pragma once

#include "lmitem.h"

#include <QString>

class QSvgRenderer;

// Clip art (type 24): a picture drawn from an SVG document, on the page or
// attached to a topic. Without a valid SVG it behaves as a plain group of
// its child items.
class LMOBJECTMODULE_EXPORT LMGroup : public LMItem
{
public:
    LMGroup();
    ~LMGroup() override;

    using LMItem::parseChildNode;
    using LMItem::saveTo;

    LMGroup* objToGroup() override { return this; }
    const LMGroup* objToGroup() const override { return this; }

    LMObject* clone(int flags) override;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) override;
    void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number) override;
    void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number) override;
    void draw(QPainter& painter, unsigned int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;
    void drawSimplified(QPainter& painter) override;
    bool isPtOnObj(QPointF point) override;
    void postMoveEvent(QPointF newPos, QPointF oldPos) override;

    // Loads the SVG from the file, or from the stored text when the file
    // cannot be read; true when a valid renderer results.
    bool initSvg();
    // Clip art is rendered from its vectors on every paint; nothing to
    // refresh after a scale.
    void updateSVGPixmap() { }

    QSvgRenderer* renderer() const { return m_svgRenderer; }

    QString m_clipArtPath;
    QString m_clipArtBuffer;

private:
    // Accepts the path and the text of a "ClipArtSVG" element: a path is
    // used only when it lies in the document's own resource folder; any
    // other (a path a pasted fragment or a damaged file names) is dropped,
    // and the text is kept in a file of the document's own instead.
    void acceptSource(const QString& path, const QString& buffer);

    QSvgRenderer* m_svgRenderer = nullptr;
};
