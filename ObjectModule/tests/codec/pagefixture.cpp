#include "pagefixture.h"

#include "kiwi.h"
#include "saveparse.h"

#include <cstring>
#include <string>

namespace pagefixture {

namespace {

kiwi::String str(kiwi::MemoryPool& pool, const std::string& text)
{
    return pool.string(text.data(), uint32_t(text.size()));
}

template <typename T> T* make(kiwi::MemoryPool& pool)
{
    return pool.allocate<T>();
}

ts::Color* color(kiwi::MemoryPool& pool, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    auto* c = make<ts::Color>(pool);
    c->set_red(r);
    c->set_green(g);
    c->set_blue(b);
    c->set_alpha(a);
    return c;
}

ts::Margins* margins(kiwi::MemoryPool& pool, int32_t l, int32_t t, int32_t r, int32_t b)
{
    auto* m = make<ts::Margins>(pool);
    m->set_left(l);
    m->set_top(t);
    m->set_right(r);
    m->set_bottom(b);
    return m;
}

ts::KWReal* real(kiwi::MemoryPool& pool, float v, uint8_t kind = 0, float r = 0)
{
    auto* m = make<ts::KWReal>(pool);
    m->set_v(v);
    if (kind) {
        m->set_bv(kind);
        m->set_r(r);
    }
    return m;
}

ts::KWText* text(kiwi::MemoryPool& pool, const std::string& content)
{
    auto* t = make<ts::KWText>(pool);
    auto* fmt = make<ts::KWTextFormat>(pool);
    fmt->set_colorIdx(104);
    fmt->set_charIdx(105);
    t->set_fmt(fmt);
    t->set_lineHeight(1.0f);
    t->set_letterSpacing(1.0f);
    auto& paragraphs = t->set_paragraphs(pool, 1);
    auto& runs = paragraphs[0].set_fragments(pool, 1);
    runs[0].set_charIdx(105);
    runs[0].set_content(str(pool, content));
    return t;
}

ts::KWShapeFormat* shapeFormat(kiwi::MemoryPool& pool)
{
    auto* f = make<ts::KWShapeFormat>(pool);
    f->set_fillID(101);
    f->set_lineID(102);
    return f;
}

void topicFields(
    kiwi::MemoryPool& pool, ts::KWObject& topic, uint32_t id, uint8_t type, const std::string& title)
{
    topic.set_id(id);
    topic.set_type(type);
    topic.set_format(shapeFormat(pool));
    topic.set_text(text(pool, title));
    topic.set_margins(margins(pool, 10, 6, 10, 6));
    topic.set_pinX(float(id % 977) * 3.5f);
    topic.set_pinY(float(id % 613) * 2.25f);
    topic.set_sectorTextMode(0);
    topic.set_isOrgAssistant(false);
    topic.set_orgAssistantDirect(0);
    topic.set_isMatrixRowMarkShow(true);
    topic.set_isMatrixColMarkShow(true);
    topic.set_sTimeLineMode(0);
    topic.set_sTimeLineWidth(1000);
    topic.set_sTimeLineRowCount(2);
}

} // namespace

ts::KWObject* samplePage(kiwi::MemoryPool& pool)
{
    auto* page = make<ts::KWObject>(pool);
    page->set_id(300);
    page->set_type(22);
    page->set_name(str(pool, "Page 1 \xE2\x80\x94 \xE5\x9B\xBE"));
    page->set_layout(8);
    page->set_HSpacing(30);
    page->set_VSpacing(-30);
    page->set_width(1843.2f);
    page->set_height(1620.0f);
    page->set_zoom(1.25f);
    page->set_printMargins(margins(pool, 10, 10, 10, 10));
    page->set_isFitto(true);
    page->set_paperWidth(210.0f);
    page->set_themeName(str(pool, "Classic"));
    auto* exInfo = make<ts::KWPageExInfo>(pool);
    exInfo->set_pageTabColor(color(pool, 255, 0, 0, 255));
    page->set_pageExInfo(exInfo);
    auto* slides = make<ts::KWSlideSheet>(pool);
    slides->set_actID(-1);
    auto& shows = slides->set_slideShows(pool, 1);
    shows[0].set_id(1);
    shows[0].set_name(str(pool, "Show 1"));
    auto& slidePages = shows[0].set_slidePages(pool, 1);
    slidePages[0].set_refID(1);
    slidePages[0].set_zoom(0.5f);
    auto& datas = slidePages[0].set_slideDatas(pool, 2);
    datas[0].set_id(1);
    datas[1].set_id(2);
    datas[1].set_isToggler(true);
    page->set_slideSheet(slides);

    auto& children = page->set_children(pool, 5);

    // The central topic with every topic-side message.
    ts::KWObject& topic = children[0];
    topicFields(pool, topic, 1, 27, "Central topic");
    auto& subs = topic.set_subShapeIDs(pool, 1);
    subs[0] = 2;
    topic.set_numStyle(3);
    topic.set_numLevel(-2);
    auto* branch = make<ts::BranchFormat>(pool);
    branch->set_widthF(2.5f);
    branch->set_colorID(110);
    topic.set_branchFmt(branch);
    auto* note = make<ts::Note>(pool);
    auto* outline = make<ts::Rect>(pool);
    outline->set_x(0);
    outline->set_y(0);
    outline->set_width(0);
    outline->set_height(120);
    note->set_outline(outline);
    note->set_text(text(pool, "note"));
    topic.set_note(note);
    auto* links = make<ts::HyperlinkSheet>(pool);
    auto& hypers = links->set_hypers(pool, 1);
    hypers[0].set_idx(1);
    hypers[0].set_addr(str(pool, "https://example.org/"));
    topic.set_Hyper(links);
    auto* task = make<ts::TaskInfo>(pool);
    task->set_prior(2);
    auto& depends = task->set_dependIDs(pool, 2);
    depends[0] = 7;
    depends[1] = 4000000000u;
    topic.set_taskInfo(task);
    auto* quotes = make<ts::KWQuoteSheet>(pool);
    quotes->set_quotes(pool, 1)[0].set_title(str(pool, "q"));
    topic.set_quoteSheet(quotes);
    topic.set_taskCardColor(color(pool, 1, 2, 3, 4));
    auto& covers = topic.set_covers(pool, 1);
    covers[0].set_id(9);
    covers[0].set_color(color(pool, 9, 9, 9, 255));
    covers[0].set_status(-1);

    // A sub-topic with a table picture.
    ts::KWObject& sub = children[1];
    topicFields(pool, sub, 2, 29, "Sub");
    sub.set_superID(1);
    sub.set_toSuperID(3);
    auto* table = make<ts::Table>(pool);
    auto& widths = table->set_colWidths(pool, 2);
    widths[0] = 80;
    widths[1] = -1;
    table->set_rowHeights(pool, 1)[0] = 24;
    table->set_lineFill(color(pool, 0, 0, 0, 255));
    auto& cells = table->set_cells(pool, 2);
    cells[0].set_text(str(pool, "a"));
    cells[0].set_textSize(12);
    cells[1].set_textSize(12);
    cells[1].set_partFmts(pool, 1)[0].set_index(106);
    sub.set_table(table);

    // The branch connector between them.
    ts::KWObject& connector = children[2];
    connector.set_id(3);
    connector.set_type(36);
    connector.set_flexoStyle(2);
    connector.set_thickness(1.5f);
    connector.set_format(shapeFormat(pool));

    // A plain shape with a geometry.
    ts::KWObject& shape = children[3];
    shape.set_id(4);
    shape.set_type(23);
    shape.set_itemX(real(pool, 40, 1, 0.5f));
    shape.set_itemY(real(pool, 30));
    shape.set_itemWidth(real(pool, 80));
    shape.set_itemHeight(real(pool, 60));
    auto& geometries = shape.set_geometries(pool, 1);
    geometries[0].set_isClosed(true);
    auto& segs = geometries[0].set_pathSegs(pool, 2);
    segs[0].set_type(2);
    segs[0].set_endPtX(real(pool, 0));
    segs[0].set_endPtY(real(pool, 0));
    segs[1].set_type(4);
    segs[1].set_endPtX(real(pool, 80, 1, 1));
    segs[1].set_endPtY(real(pool, 60, 2, 1));
    segs[1].set_firstCtrlPtX(real(pool, 10));
    segs[1].set_firstCtrlPtY(real(pool, 20));
    segs[1].set_secondCtrlPtX(real(pool, 30));
    segs[1].set_secondCtrlPtY(real(pool, 40));
    shape.set_angle(-12.5f);

    // A hand-drawn stroke and a routed relationship line.
    ts::KWObject& stroke = children[4];
    stroke.set_id(5);
    stroke.set_type(41);
    auto* graffiti = make<ts::KWGraffiti>(pool);
    auto& points = graffiti->set_graffitiPoints(pool, 3);
    for (uint32_t i = 0; i < 3; ++i) {
        points[i].set_x(float(i) * 1.5f);
        points[i].set_y(-float(i));
    }
    graffiti->set_graffitiColor(color(pool, 10, 20, 30, 255));
    graffiti->set_graffitiType(1);
    graffiti->set_graffitiWidth(3);
    stroke.set_graffiti(graffiti);
    auto& corners = stroke.set_connectCornerPts(pool, 1);
    corners[0].set_x(1);
    corners[0].set_y(2);
    stroke.set_typeAttachParam(105);
    stroke.set_isLocked(true);
    return page;
}

ts::KWObject* mapPage(kiwi::MemoryPool& pool, uint32_t topicCount)
{
    auto* page = make<ts::KWObject>(pool);
    page->set_id(1);
    page->set_type(22);
    page->set_name(str(pool, "Map"));
    page->set_layout(8);
    page->set_HSpacing(30);
    page->set_VSpacing(30);
    page->set_width(20000);
    page->set_height(20000);
    // Every topic but the central one hangs on a parent through a
    // connector: topic i has ID 2i+1, its connector 2i+2.
    const uint32_t objectCount = topicCount ? 2 * topicCount - 1 : 0;
    auto& children = page->set_children(pool, objectCount);
    uint32_t next = 0;
    for (uint32_t i = 0; i < topicCount; ++i) {
        ts::KWObject& topic = children[next++];
        const uint32_t id = 2 * i + 1;
        topicFields(pool, topic, id, i == 0 ? 27 : (i < 9 ? 28 : 29), "Topic " + std::to_string(i));
        const uint32_t first = 4 * i + 1; // children of i: 4i+1 .. 4i+4
        uint32_t kids = 0;
        for (uint32_t k = first; k < first + 4 && k < topicCount; ++k)
            ++kids;
        if (kids) {
            auto& subs = topic.set_subShapeIDs(pool, kids);
            for (uint32_t k = 0; k < kids; ++k)
                subs[k] = 2 * (first + k) + 1;
        }
        if (i == 0)
            continue;
        const uint32_t parent = (i - 1) / 4;
        topic.set_superID(2 * parent + 1);
        topic.set_toSuperID(id + 1);
        ts::KWObject& connector = children[next++];
        connector.set_id(id + 1);
        connector.set_type(36);
        connector.set_format(shapeFormat(pool));
        connector.set_flexoStyle(2);
    }
    return page;
}

std::vector<uint8_t> encoded(const ts::KWObject& page)
{
    kiwi::ByteBuffer bb;
    if (!page.encode(bb))
        return {};
    return std::vector<uint8_t>(bb.data(), bb.data() + bb.size());
}

} // namespace pagefixture
