// The page-file adapter: plain page files written and read back, and the
// value conversions between the model and the page messages.
#include "pagefixture.h"

#include "kiwi.h"
#include "kiwiadapter.h"
#include "lmpathsegcurveto.h"
#include "lmpathsegellipse.h"
#include "lmpathseglineto.h"
#include "lmpathseglist.h"
#include "lmpathsegmoveto.h"
#include "lmpoint.h"
#include "saveparse.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets the adapter's decoding pool for one test.
class PoolScope
{
public:
    PoolScope() { KiwiAdapter::s_pool = &m_pool; }
    ~PoolScope()
    {
        KiwiAdapter::s_pool = nullptr;
        m_pool.clear();
    }

private:
    kiwi::MemoryPool m_pool;
};

TEST(KiwiAdapterFiles, pageFileRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.bin"));
    kiwi::MemoryPool pool;
    ts::KWObject* page = pagefixture::samplePage(pool);
    KiwiAdapter::s_isParsing = true;
    ASSERT_TRUE(KiwiAdapter::saveToFile(page, path));
    EXPECT_FALSE(KiwiAdapter::s_isParsing);

    PoolScope scope;
    ts::KWObject back;
    ASSERT_TRUE(KiwiAdapter::parseFile(&back, path));
    EXPECT_EQ(pagefixture::encoded(back), pagefixture::encoded(*page));
}

TEST(KiwiAdapterFiles, readingFailsCleanly)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.bin"));
    QFile(empty).open(QIODevice::WriteOnly);
    ts::KWObject message;
    {
        PoolScope scope;
        EXPECT_FALSE(KiwiAdapter::parseFile(nullptr, empty));
        EXPECT_FALSE(KiwiAdapter::parseFile(&message, dir.filePath(QStringLiteral("missing.bin"))));
        EXPECT_FALSE(KiwiAdapter::parseFile(&message, empty)); // zero bytes hold no end marker
    }
    // Without a decoding pool there is nowhere to put the messages.
    QTemporaryDir other;
    const QString path = other.filePath(QStringLiteral("page.bin"));
    ts::KWObject page;
    page.set_id(300);
    page.set_type(22);
    ASSERT_TRUE(KiwiAdapter::saveToFile(&page, path));
    ASSERT_EQ(KiwiAdapter::s_pool, nullptr);
    EXPECT_FALSE(KiwiAdapter::parseFile(&message, path));
    EXPECT_EQ(message.id(), nullptr);
}

TEST(KiwiAdapterFiles, messageThatDoesNotEncodeLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.bin"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("old");
    }
    ts::Margins incomplete;
    incomplete.set_left(1);
    ts::KWObject page;
    page.set_margins(&incomplete);
    EXPECT_FALSE(KiwiAdapter::saveToFile(&page, path));
    EXPECT_FALSE(KiwiAdapter::saveToFile(nullptr, path));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

TEST(KiwiAdapterValues, strings)
{
    std::unique_ptr<char[]> empty(KiwiAdapter::toKiwiString(QString()));
    EXPECT_EQ(empty[0], 0);
    std::unique_ptr<char[]> word(KiwiAdapter::toKiwiString(QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                                                             "e")));
    EXPECT_EQ(std::strlen(word.get()), 7u);
    std::unique_ptr<char[]> cut(KiwiAdapter::toKiwiString(QByteArray("ab\0cd", 5)));
    EXPECT_STREQ(cut.get(), "ab");
    EXPECT_TRUE(KiwiAdapter::toQString(kiwi::String()).isEmpty());
    kiwi::MemoryPool pool;
    const kiwi::String pooled = KiwiAdapter::toKiwiString(QStringLiteral("caf\u00e9"), pool);
    EXPECT_EQ(KiwiAdapter::toQString(pooled), QStringLiteral("caf\u00e9"));
}

TEST(KiwiAdapterValues, realsCarryTheirKindOnlyWhenRelative)
{
    ts::KWReal plain;
    KiwiAdapter::toKWReal(&plain, LMReal(12.5));
    EXPECT_EQ(*plain.v(), 12.5f);
    EXPECT_EQ(plain.bv(), nullptr);
    EXPECT_EQ(plain.r(), nullptr);
    LMReal back(0, 0, 0.75);
    KiwiAdapter::toLMReal(&plain, back);
    EXPECT_EQ(back.m_value, 12.5);
    EXPECT_EQ(back.m_base, 0);
    EXPECT_EQ(back.m_rate, 0.75); // absent factor leaves it

    ts::KWReal relative;
    KiwiAdapter::toKWReal(&relative, LMReal(40, 300, 0.5));
    EXPECT_EQ(*relative.bv(), 44); // low 8 bits of the kind
    EXPECT_EQ(*relative.r(), 0.5f);
    KiwiAdapter::toKWReal(nullptr, LMReal(1));
    KiwiAdapter::toLMReal(nullptr, back);
}

TEST(KiwiAdapterValues, segmentsTakeTheirNumbersFromThePool)
{
    kiwi::MemoryPool pool;
    LMPathSegList list;
    auto* curve = new LMPathSegCurveTo(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), &list);
    auto* ellipse = new LMPathSegEllipse(QPointF(7, 8), 9, 10, &list);
    auto* line = new LMPathSegLineTo(QPointF(11, 12), &list);
    list.addTail(curve);
    list.addTail(ellipse);
    list.addTail(line);

    ts::PathSeg curveMessage;
    KiwiAdapter::toKWPathSeg(&curveMessage, curve, &pool);
    EXPECT_EQ(*curveMessage.type(), 4u);
    EXPECT_EQ(*curveMessage.secondCtrlPtY()->v(), 4.0f);
    EXPECT_EQ(*curveMessage.endPtX()->v(), 5.0f);
    EXPECT_EQ(curveMessage.radiusPtX(), nullptr);
    ts::PathSeg ellipseMessage;
    KiwiAdapter::toKWPathSeg(&ellipseMessage, ellipse, &pool);
    EXPECT_EQ(*ellipseMessage.radiusPtY()->v(), 10.0f);
    EXPECT_EQ(ellipseMessage.firstCtrlPtX(), nullptr);
    ts::PathSeg lineMessage;
    KiwiAdapter::toKWPathSeg(&lineMessage, line, &pool);
    EXPECT_NE(lineMessage.endPtY(), nullptr);
    EXPECT_EQ(lineMessage.firstCtrlPtX(), nullptr);
    EXPECT_EQ(lineMessage.radiusPtX(), nullptr);

    // Without a pool nothing is allocated where no one would free it.
    ts::PathSeg untouched;
    KiwiAdapter::toKWPathSeg(&untouched, curve, nullptr);
    EXPECT_EQ(untouched.type(), nullptr);
}

TEST(KiwiAdapterValues, outlinesRoundTrip)
{
    kiwi::MemoryPool pool;
    LMPathSegList list;
    list.m_closed = true;
    list.m_noFill = false;
    list.m_noLine = false;
    list.addTail(new LMPathSegMoveTo(QPointF(0, 0), &list));
    list.addTail(new LMPathSegCurveTo(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), &list));
    list.addTail(new LMPathSegEllipse(QPointF(7, 8), 9, 10, &list));
    list.m_pathSegs[1]->m_endPt.m_x = LMReal(5, 1, 0.25);

    ts::PathSegList message;
    KiwiAdapter::toKWGeometries(&message, &list, &pool);
    ASSERT_NE(message.isClosed(), nullptr);
    EXPECT_EQ(message.isNoFill(), nullptr);
    // A stroked outline is not written as unstroked.
    EXPECT_EQ(message.isNoLine(), nullptr);
    ASSERT_EQ(message.pathSegs()->size(), 3u);

    kiwi::ByteBuffer bb;
    ASSERT_TRUE(message.encode(bb));
    kiwi::ByteBuffer in(bb.data(), bb.size());
    ts::PathSegList decoded;
    ASSERT_TRUE(decoded.decode(in, pool, nullptr));

    LMPathSegList back;
    back.m_closed = false;
    back.m_noFill = false;
    back.m_noLine = false;
    KiwiAdapter::toLMGeometries(&decoded, &back);
    EXPECT_TRUE(back.m_closed);
    EXPECT_FALSE(back.m_noLine);
    EXPECT_FALSE(back.m_noFill);
    ASSERT_EQ(back.count(), 3);
    EXPECT_EQ(back.m_pathSegs[1]->type(), LMPathSeg::SegCurveTo);
    EXPECT_EQ(back.m_pathSegs[1]->m_endPt.m_x, LMReal(5, 1, 0.25));
    EXPECT_EQ(back.m_pathSegs[1]->toCurveTo()->m_secondCtrlPt.toPointF(), QPointF(3, 4));
    EXPECT_EQ(back.m_pathSegs[2]->toEllipse()->m_radiusY.m_value, 10.0);

    LMPathSegList unstroked;
    unstroked.m_noLine = true;
    ts::PathSegList flagged;
    KiwiAdapter::toKWGeometries(&flagged, &unstroked, &pool);
    EXPECT_NE(flagged.isNoLine(), nullptr);
    EXPECT_EQ(flagged.pathSegs(), nullptr); // no segments, no array
}

TEST(KiwiAdapterValues, unknownSegmentKindsAreSkipped)
{
    kiwi::MemoryPool pool;
    ts::PathSegList message;
    auto& segs = message.set_pathSegs(pool, 3);
    segs[0].set_type(7);
    // segs[1] has no type
    segs[2].set_type(3);
    ts::KWReal* x = pool.allocate<ts::KWReal>();
    x->set_v(4);
    segs[2].set_endPtX(x);
    LMPathSegList list;
    KiwiAdapter::toLMGeometries(&message, &list);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.m_pathSegs[0]->type(), LMPathSeg::SegLineTo);
    EXPECT_EQ(list.m_pathSegs[0]->m_endPt.toPointF(), QPointF(4, 0));
}

TEST(KiwiAdapterValues, colours)
{
    EXPECT_EQ(KiwiAdapter::toKiwiColor(QString()), nullptr);
    struct Case
    {
        const char* name;
        QColor expected;
    };
    const Case cases[] = {
        { "", QColor(0, 0, 0, 255) },
        { "#e0e0e0", QColor(224, 224, 224, 255) },
        { "#80ff0000", QColor(255, 0, 0, 128) },
        { "transparent", QColor(0, 0, 0, 0) },
        { "no colour", QColor(0, 0, 0, 255) },
    };
    kiwi::MemoryPool pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ts::Color> owned(KiwiAdapter::toKiwiColor(QString::fromLatin1(c.name)));
        ASSERT_TRUE(owned);
        EXPECT_EQ(KiwiAdapter::toQColor(*owned), c.expected);
        ts::Color* pooled = KiwiAdapter::toKiwiColor(QString::fromLatin1(c.name), pool);
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(KiwiAdapter::toQColor(*pooled), c.expected);
    }
    ts::Color half;
    half.set_red(255);
    half.set_green(0);
    half.set_blue(0);
    half.set_alpha(128);
    EXPECT_EQ(KiwiAdapter::toColorString(half, false), QStringLiteral("#ff0000"));
    EXPECT_EQ(KiwiAdapter::toColorString(half, true), QStringLiteral("#80ff0000"));
    ts::Color partial;
    partial.set_green(9);
    EXPECT_EQ(KiwiAdapter::toQColor(partial), QColor(0, 9, 0, 255));
}

} // namespace
