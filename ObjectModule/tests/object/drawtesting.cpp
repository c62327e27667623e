#include "drawtesting.h"

#include "lmshape.h"

#include "lmpathseg.h"
#include "lmpathseglist.h"

namespace drawtest {

Scene::Scene()
    : m_page(new LMPage(&m_document))
{
    m_document.setView(&m_view);
    m_document.addPage(m_page);
    m_view.setActivePage(m_page);
    LMPage::clearIDMaps();
}

Scene::~Scene()
{
    m_document.m_actionManager.clearLists();
    m_document.clearPages();
}

void adopt(LMPage* page, LMObject* parent, LMItem* item)
{
    item->setPage(page);
    item->setID(page->uniqueID(false));
    if (parent)
        parent->appendChild(item, true);
    else
        page->addShape(item);
}

LMPathSegList* rectangleGeometry(double w, double h, bool proportional)
{
    LMPathSegList* list = new LMPathSegList();
    list->moveTo(QPointF(0, 0));
    list->lineTo(QPointF(w, 0));
    list->lineTo(QPointF(w, h));
    list->lineTo(QPointF(0, h));
    list->m_closed = true;
    if (proportional) {
        for (LMPathSeg* seg : list->m_pathSegs) {
            seg->m_endPt.m_x.m_base = LMReal::BaseWidth;
            seg->m_endPt.m_y.m_base = LMReal::BaseHeight;
        }
        list->updateRate(w, h);
    }
    return list;
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

int paintedPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return n;
}

} // namespace drawtest
