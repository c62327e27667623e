#include "../object/modeltesting.h"
#include "kiwi.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmpage.h"
#include "lmsupernote.h"
#include "lmtsshape.h"
#include "lmversion.h"
#include "saveparse.h"
#include "themegeometry.h"
#include "unitutil.h"

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;

namespace {

void expectNewTopicDefaults(const LMTSShape& topic)
{
    EXPECT_EQ(topic.m_layout, 8u);
    EXPECT_EQ(topic.m_layoutMemory, 0u);
    EXPECT_EQ(topic.m_layoutDirection, 1);
    EXPECT_EQ(topic.m_numberLevel, 1);
    EXPECT_EQ(topic.m_numberStyle, 0);
    EXPECT_DOUBLE_EQ(topic.m_branchArrowSize, 2.5);
    EXPECT_EQ(topic.m_floatPos, QPointF(700, 300));
    EXPECT_EQ(topic.m_margins, QMarginsF(-6, -6, -6, -6));
    EXPECT_TRUE(topic.m_matrixShowRow);
    EXPECT_TRUE(topic.m_matrixShowCol);
    EXPECT_EQ(topic.m_sTimeLineRowCount, 2);
    EXPECT_EQ(topic.m_sTimeLineWidth, LMDocument::s_config.m_timelineWidth);
    EXPECT_EQ(topic.m_orgAssistantDirect, 1);
    EXPECT_EQ(topic.m_pickedStaticButton, -1);
    EXPECT_EQ(topic.m_pickedQuoteIndex, -1);
    EXPECT_EQ(topic.m_boundaryId, 0u);
    EXPECT_TRUE(topic.m_calloutIds.isEmpty());
    EXPECT_TRUE(topic.m_superNote.isEmpty());
    EXPECT_NE(topic.text(), nullptr);
}

struct KindCase
{
    unsigned int type;
    QSizeF size;
    QMarginsF builtIn;
    int marginGroup;
};

const KindCase kKinds[] = {
    { kTypeMainIdea, QSizeF(160, 80), QMarginsF(18, 14, 18, 14), 0 },
    { kTypeMainTopic, QSizeF(130, 50), QMarginsF(16, 7, 16, 7), 1 },
    { kTypeSubTopic, QSizeF(120, 36), QMarginsF(7, 2, 7, 2), 2 },
    { kTypeFloating, QSizeF(130, 50), QMarginsF(16, 7, 16, 7), 1 },
    { kTypeSummaryTopic, QSizeF(120, 36), QMarginsF(4, 4, 4, 4), 4 },
};

} // namespace

TEST(TopicRecord, DefaultConstructorIsACentralTopicWithTheCardColour)
{
    LMTSShape topic;
    EXPECT_EQ(topic.type(), kTypeMainIdea);
    EXPECT_EQ(topic.m_cardColor, QStringLiteral("#00CB9A"));
    expectNewTopicDefaults(topic);
}

TEST(TopicRecord, EveryKindHasTheDefaultsSizeAndMarginsOfItsKind)
{
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.type);
        LMTSShape topic(kind.type);
        EXPECT_TRUE(topic.m_cardColor.isEmpty());
        expectNewTopicDefaults(topic);
        EXPECT_EQ(LMTSShape::marginOrWidthIndexByType(kind.type), kind.marginGroup);

        QMarginsF margins(-1, -1, -1, -1);
        topic.initXYMargin(margins, 0);
        EXPECT_EQ(margins, kind.builtIn);
        topic.initXYMargin(margins, 1);
        EXPECT_EQ(margins, QMarginsF(18, 14, 18, 14));

        topic.initShape(QRectF(50, 60, 10, 10), true);
        EXPECT_EQ(QSizeF(topic.width(), topic.height()), kind.size);
        EXPECT_EQ(topic.text()->plainText(), topic.typeNameU());
        // A new topic follows the margins of its kind in the settings.
        EXPECT_EQ(topic.m_margins, QMarginsF(-6, -6, -6, -6));
        if (kind.type == kTypeMainIdea) {
            const QSize doc = UnitUtil::docDefaultSize();
            EXPECT_EQ(topic.pin(), QPointF(doc.width() / 2.0, doc.height() / 2.0));
        } else {
            EXPECT_EQ(topic.pin(), QPointF(50, 60));
        }
    }
    EXPECT_EQ(LMTSShape::marginOrWidthIndexByType(kTypeCallout), 3);
    EXPECT_EQ(LMTSShape::marginOrWidthIndexByType(kTypeTextBox), -1);
}

TEST(TopicRecord, OtherTypeCodesAreSizedFromTheRectangle)
{
    LMTSShape topic(kTypeBoundary);
    QMarginsF margins(1, 2, 3, 4);
    topic.initXYMargin(margins, 0);
    EXPECT_EQ(margins, QMarginsF(1, 2, 3, 4));
    topic.initShape(QRectF(5, 6, 70, 30), false);
    EXPECT_EQ(QSizeF(topic.width(), topic.height()), QSizeF(70, 30));
}

TEST(TopicRecord, UnsetMarginsFollowTheSettingsOfTheKind)
{
    LMTSShape topic(kTypeSubTopic);
    EXPECT_EQ(topic.effectiveMargins(), QMarginsF(7, 2, 7, 2));
    topic.m_margins = QMarginsF(3, -6, -5, -100);
    EXPECT_EQ(topic.effectiveMargins(), QMarginsF(3, 2, -5, 2));
}

TEST(TopicRecord, SettersRefuseValuesOutOfRange)
{
    LMTSShape topic(kTypeSubTopic);
    topic.setSTimeLineWidth(500);
    topic.setSTimeLineWidth(50);
    topic.setSTimeLineWidth(10001);
    EXPECT_EQ(topic.m_sTimeLineWidth, 500);
    topic.setSTimeLineRowCount(0);
    topic.setSTimeLineRowCount(21);
    EXPECT_EQ(topic.m_sTimeLineRowCount, 2);
    topic.setSTimeLineRowCount(20);
    EXPECT_EQ(topic.m_sTimeLineRowCount, 20);
    topic.setSTimeLineMode(2);
    EXPECT_EQ(topic.m_sTimeLineMode, 0);
    topic.setSTimeLineMode(1);
    EXPECT_EQ(topic.m_sTimeLineMode, 1);
    topic.setOrgAssistantDirect(2);
    topic.setOrgAssistantDirect(-1);
    EXPECT_EQ(topic.m_orgAssistantDirect, 1);
    topic.setOrgAssistantDirect(0);
    EXPECT_EQ(topic.m_orgAssistantDirect, 0);
}

TEST(TopicRecord, BranchSettersSetTheirStyleBits)
{
    LMTSShape topic(kTypeSubTopic);
    topic.setBranchThickness(3);
    EXPECT_EQ(topic.m_styleMask, 0x04u);
    topic.setBranchArrow(4, 1.5);
    topic.setBranchWeight(2);
    topic.setBranchColor(LMColor());
    topic.setBranchFill(LMColor());
    topic.setBranchDash(3);
    EXPECT_EQ(topic.m_styleMask, 0xFCu);
    EXPECT_EQ(topic.m_branchDash, 3u);
}

TEST(TopicRecord, CloneCopiesTheRecordButNotTheLayoutData)
{
    LMTSShape topic(kTypeMainTopic);
    topic.setSTimeLineWidth(500);
    topic.m_slideIds.addSlideID(1);
    topic.m_slideIds.addSlideID(2);
    topic.m_slideIds.addSlideID(3);
    topic.m_cardColor = QStringLiteral("#112233");
    topic.m_superNote.addNote(QStringLiteral("n1"), QStringLiteral("Note"));
    topic.m_margins = QMarginsF(1, 2, 3, 4);
    topic.m_layout = 5;
    topic.m_calloutIds = { 7, 9 };
    topic.m_extLayouts = { 3, 4 };
    topic.m_anchorTopic = 12;

    LMObject* object = topic.clone(0);
    LMTSShape* copy = object->objToTSShape();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), kTypeMainTopic);
    EXPECT_EQ(copy->m_sTimeLineWidth, LMDocument::s_config.m_timelineWidth);
    EXPECT_TRUE(copy->m_slideIds.isEmpty());
    EXPECT_EQ(copy->m_cardColor, QStringLiteral("#112233"));
    EXPECT_EQ(copy->m_superNote, topic.m_superNote);
    EXPECT_EQ(copy->m_margins, QMarginsF(1, 2, 3, 4));
    EXPECT_EQ(copy->m_layout, 5u);
    EXPECT_EQ(copy->m_calloutIds, topic.m_calloutIds);
    EXPECT_TRUE(copy->m_extLayouts.isEmpty());
    EXPECT_EQ(copy->m_anchorTopic, 0u);
    object->release();
}

TEST(TopicRecord, AssignFromAnotherKindOfObjectCopiesOnlyTheBase)
{
    LMTSShape topic(kTypeSubTopic);
    topic.m_layout = 6;
    LMShape shape;
    shape.m_shapeStyle = 7;
    topic.assign(shape, 0);
    EXPECT_EQ(topic.m_shapeStyle, 7u);
    EXPECT_EQ(topic.m_layout, 6u);
}

TEST(TopicRecord, ChangingACentralTopicToFloatingDemotesItsMainTopics)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* sub = addTopic(page.page(), main, kTypeSubTopic);
    central->m_layout = 21;
    central->m_margins = QMarginsF(1, 1, 1, 1);

    EXPECT_TRUE(central->changeTopicType(kTypeFloating));
    EXPECT_EQ(central->type(), kTypeFloating);
    EXPECT_EQ(central->m_margins, QMarginsF(-6, -6, -6, -6));
    EXPECT_EQ(central->m_layout, 5u);
    EXPECT_EQ(central->m_layoutMemory, 5u);
    EXPECT_EQ(central->m_floatPos, central->pin());
    EXPECT_EQ(main->type(), kTypeSubTopic);
    EXPECT_EQ(sub->type(), kTypeSubTopic);
}

TEST(TopicRecord, FloatingLayoutAdjustments)
{
    const struct
    {
        unsigned int before;
        unsigned int after;
        unsigned int memory;
    } cases[] = { { 6, 6, 0 }, { 19, 19, 0 }, { 20, 14, 14 }, { 21, 5, 5 }, { 25, 6, 0 }, { 28, 6, 0 },
        { 8, 8, 8 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        LMTSShape topic(kTypeMainTopic);
        topic.m_layout = c.before;
        EXPECT_TRUE(topic.changeTopicType(kTypeFloating));
        EXPECT_EQ(topic.m_layout, c.after);
        EXPECT_EQ(topic.m_layoutMemory, c.memory);
    }
}

TEST(TopicRecord, ChangingToTheSameKindChangesNothing)
{
    PageHolder page;
    LMTSShape* parent = addTopic(page.page(), nullptr, kTypeSubTopic);
    LMTSShape* child = addTopic(page.page(), parent, kTypeMainTopic);
    parent->m_margins = QMarginsF(1, 1, 1, 1);
    EXPECT_FALSE(parent->changeTopicType(kTypeSubTopic));
    EXPECT_EQ(parent->m_margins, QMarginsF(1, 1, 1, 1));
    EXPECT_EQ(child->type(), kTypeMainTopic);
}

TEST(TopicRecord, KindChangeOverALoopOfThreeTopicsEnds)
{
    PageHolder page;
    LMTSShape* a = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* b = addTopic(page.page(), a, kTypeMainTopic);
    LMTSShape* c = addTopic(page.page(), b, kTypeMainTopic);
    c->m_subShapeIDs.append(a->getID());
    a->m_superID = c->getID();

    EXPECT_TRUE(a->changeTopicType(kTypeFloating));
    EXPECT_EQ(a->type(), kTypeFloating);
    EXPECT_EQ(b->type(), kTypeSubTopic);
    EXPECT_EQ(c->type(), kTypeSubTopic);
}

TEST(TopicRecord, ExistMainIdeaFollowsTheDrillRootToItsTop)
{
    PageHolder page;
    LMTSShape* central = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), central, kTypeMainTopic);
    LMTSShape* floating = addTopic(page.page(), nullptr, kTypeFloating);
    LMTSShape* sub = addTopic(page.page(), floating, kTypeSubTopic);
    EXPECT_TRUE(central->isExistMainIdea());
    EXPECT_FALSE(main->isExistMainIdea());
    main->m_driller = true;
    sub->m_driller = true;
    EXPECT_TRUE(main->isExistMainIdea());
    EXPECT_FALSE(sub->isExistMainIdea());
}

TEST(SuperNote, AddModifyAndDelete)
{
    LMSuperNote note;
    EXPECT_FALSE(note.addNote(QString(), QStringLiteral("x")));
    EXPECT_TRUE(note.addNote(QStringLiteral("a1"), QStringLiteral("First")));
    EXPECT_FALSE(note.addNote(QString(), QStringLiteral("Other")));
    EXPECT_EQ(note.m_noteId, QStringLiteral("a1"));
    EXPECT_TRUE(note.modifyNote(QStringLiteral("a2"), QStringLiteral("Second")));

    EXPECT_FALSE(note.deleteNote(QStringLiteral("zz")));
    EXPECT_EQ(note.m_noteId, QStringLiteral("a2"));
    EXPECT_TRUE(note.deleteNote(QStringLiteral("a2")));
    EXPECT_TRUE(note.m_noteId.isEmpty());
    EXPECT_EQ(note.m_noteName, QStringLiteral("Second"));
    EXPECT_TRUE(note.getNoteUrl().isEmpty());

    note.addNote(QStringLiteral("b"), QStringLiteral("B"));
    EXPECT_TRUE(note.deleteNote(QString()));
    EXPECT_TRUE(note.isEmpty());

    QString id;
    QString name;
    EXPECT_TRUE(note.getNoteData(id, name));
    EXPECT_EQ(name, QStringLiteral("B"));
}

TEST(SuperNote, NoteUrlEncodesTheIdAsOnePathSegment)
{
    const QString base = LMVersion::s_TSHttpUrl + QStringLiteral("app/note/");
    const struct
    {
        const char* id;
        const char* encoded;
    } cases[] = {
        { "abc-123", "abc-123" },
        { "a/b?c#d", "a%2Fb%3Fc%23d" },
        { "..", "%2E%2E" },
        { "a b&x=1", "a%20b%26x%3D1" },
        { "v1.2", "v1.2" },
    };
    for (const auto& c : cases) {
        LMSuperNote note;
        note.addNote(QString::fromUtf8(c.id), QString());
        EXPECT_EQ(note.getNoteUrl(), base + QLatin1String(c.encoded)) << c.id;
    }
}

TEST(TopicRecord, ShapeRebuiltFromTheCatalogueOutsideSectorLayouts)
{
    ThemeGeometry catalogue;
    LMDocument::s_themeManager.m_shapes.shapeStyles(1, catalogue);
    if (catalogue.m_segLists.isEmpty())
        GTEST_SKIP() << "the shape catalogue is not loaded";
    LMTSShape topic(kTypeFloating);
    topic.m_shapeStyle = 1;
    modeltest::place(&topic, 300, 200, 120, 40);
    topic.m_layout = 30;
    topic.updateShapeForParse();
    EXPECT_TRUE(topic.m_geometries.isEmpty());
    topic.m_layout = 8;
    topic.updateShapeForParse();
    EXPECT_EQ(topic.m_geometries.size(), catalogue.m_segLists.size());
    EXPECT_EQ(topic.m_floatPos, QPointF(300, 200));
}

TEST(SuperNote, BinaryFormReadsBackEqual)
{
    const LMSuperNote cases[] = { LMSuperNote(), [] {
                                     LMSuperNote note;
                                     note.addNote(QStringLiteral("id-7"), QStringLiteral("Plan ü"));
                                     return note;
                                 }() };
    for (const LMSuperNote& note : cases) {
        kiwi::MemoryPool pool;
        ts::KWSuperNote message;
        note.saveTo(&message, &pool);
        kiwi::ByteBuffer buffer;
        ASSERT_TRUE(message.encode(buffer));
        kiwi::ByteBuffer input(buffer.data(), buffer.size());
        ts::KWSuperNote decoded;
        ASSERT_TRUE(decoded.decode(input, pool));
        LMSuperNote back;
        back.m_noteName = QStringLiteral("stale");
        back.parse(&decoded);
        EXPECT_EQ(back, note);
    }
}
