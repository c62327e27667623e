// Seeded fuzzing of the undo-record readers: records captured from a small
// page are damaged (lists cut or lengthened, values made huge, negative or
// not finite, tree links made to point at the item itself, at its own
// children or at nothing, records handed to another kind of item) and
// restored. A restore must neither crash, hang nor take seconds, and the
// page must survive the walks and writes that follow.
#include "../object/fuzztesting.h"
#include "../object/modeltesting.h"

#include "lmcolor.h"
#include "lmpage.h"
#include "lmpath.h"
#include "lmpathseglist.h"
#include "lmpoint.h"
#include "undoitemdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using modeltest::PageHolder;

namespace {

constexpr unsigned int kEveryGroup = 0xffffffffu;

int hostileInt(fuzztest::Mutator& mutator)
{
    static const int values[] = { 0, 1, -1, 2, 3, 7, 255, 256, 65535, 1000000, -1000000,
        std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0x7ffffff0, -5 };
    return values[mutator.bounded(int(sizeof(values) / sizeof(values[0])))];
}

double hostileReal(fuzztest::Mutator& mutator)
{
    static const double values[] = { 0.0, -1.0, 1e308, -1e308, 1e-320, 3.5e38, -3.5e38, 1e10, -1e10,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 2147483648.0, -2147483649.0, 0.5 };
    return values[mutator.bounded(int(sizeof(values) / sizeof(values[0])))];
}

void damage(UndoItemData& record, fuzztest::Mutator& mutator, const QVector<unsigned int>& ids)
{
    const int steps = 1 + mutator.bounded(4);
    for (int s = 0; s < steps; ++s) {
        switch (mutator.bounded(9)) {
        case 0:
            if (!record.ints.isEmpty())
                record.ints[mutator.bounded(record.ints.size())] = hostileInt(mutator);
            break;
        case 1:
            if (!record.reals.isEmpty())
                record.reals[mutator.bounded(record.reals.size())] = hostileReal(mutator);
            break;
        case 2:
            record.ints.resize(mutator.bounded(record.ints.size() + 1));
            break;
        case 3:
            record.reals.resize(mutator.bounded(record.reals.size() + 1));
            break;
        case 4:
            for (int i = mutator.bounded(40); i > 0; --i)
                record.ints.insert(mutator.bounded(record.ints.size() + 1), hostileInt(mutator));
            for (int i = mutator.bounded(40); i > 0; --i)
                record.reals.insert(mutator.bounded(record.reals.size() + 1), hostileReal(mutator));
            break;
        case 5:
            if (!record.strings.isEmpty())
                record.strings[mutator.bounded(record.strings.size())] = mutator.hostileValue();
            else
                record.strings.append(mutator.hostileValue());
            break;
        case 6: {
            const unsigned int pick = ids.isEmpty() ? 0u : ids.at(mutator.bounded(ids.size()));
            const unsigned int choices[] = { pick, record.id, 0u, 987654u };
            const unsigned int id = choices[mutator.bounded(4)];
            if (mutator.bounded(2) == 0)
                record.parentId = id;
            else
                record.prevId = id;
            break;
        }
        case 7:
            // An ID from the page where the record keeps IDs (child lists,
            // links): the item itself, its parent, or one of its children.
            if (!record.ints.isEmpty() && !ids.isEmpty())
                record.ints[mutator.bounded(record.ints.size())] = int(ids.at(mutator.bounded(ids.size())));
            break;
        default:
            record.mask ^= 1u << mutator.bounded(32);
            break;
        }
    }
}

} // namespace

TEST(UndoFuzz, DamagedRecordsRestoreSafely)
{
    QVector<UndoItemData> records;
    {
        PageHolder source;
        fuzztest::fillPage(source.page());
        QVector<LMObject*> all;
        source->getChildren(all, true);
        for (LMObject* object : all) {
            if (LMItem* item = object->objToItem()) {
                UndoItemData record;
                record.mask = kEveryGroup;
                item->getUndoVals(&record);
                records.append(record);
            }
        }
    }
    ASSERT_GE(records.size(), 10);

    const int rounds = fuzztest::rounds(400);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        SCOPED_TRACE(QStringLiteral("seed %1").arg(seed + quint32(round)).toStdString());
        PageHolder page;
        fuzztest::fillPage(page.page());
        QVector<LMObject*> all;
        page->getChildren(all, true);
        QVector<unsigned int> ids;
        QVector<LMItem*> items;
        for (LMObject* object : all) {
            ids.append(object->getID());
            if (LMItem* item = object->objToItem())
                items.append(item);
        }
        // Several restores in a row, as an undo of a multi-item step does.
        const int restores = 1 + mutator.bounded(4);
        for (int r = 0; r < restores; ++r) {
            LMItem* target = items.at(mutator.bounded(items.size()));
            // Mostly the record of the target's own kind, sometimes another's.
            UndoItemData record = records.at(mutator.bounded(records.size()));
            record.mask = mutator.bounded(4) == 0 ? records.at(mutator.bounded(records.size())).mask : kEveryGroup;
            record.id = target->getID();
            damage(record, mutator, ids);
            fuzztest::Watch watch("undo restore", QByteArray::number(seed + quint32(round)));
            target->setUndoVals2(&record);
        }
        fuzztest::Watch watch("use after undo restore", QByteArray::number(seed + quint32(round)));
        fuzztest::usePage(page.page(), true);
    }
}

// The value readers of colours, coordinates and segment lists on their own.
TEST(UndoFuzz, ValueReadersStayInsideTheirLists)
{
    LMPathSegList list;
    list.moveTo(QPointF(0, 0));
    list.lineTo(QPointF(10, 0));
    list.curveTo(QPointF(10, 5), QPointF(5, 10), QPointF(0, 10));
    QVector<int> listInts;
    QVector<double> listReals;
    list.toUndoValue(listInts, listReals);
    QVector<int> colourInts;
    LMColor(QColor(10, 20, 30, 40)).toUndoValue(colourInts);
    QVector<int> pointInts;
    QVector<double> pointReals;
    LMPoint(LMReal(), LMReal()).toUndoValue(pointInts, pointReals);

    const int rounds = fuzztest::rounds(2000);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        SCOPED_TRACE(QStringLiteral("seed %1").arg(seed + quint32(round)).toStdString());
        UndoItemData record;
        const int kind = mutator.bounded(3);
        record.ints = kind == 0 ? listInts : kind == 1 ? colourInts : pointInts;
        record.reals = kind == 0 ? listReals : kind == 1 ? QVector<double>() : pointReals;
        damage(record, mutator, {});
        int intPos = mutator.bounded(3) == 0 ? hostileInt(mutator) : 0;
        int realPos = mutator.bounded(3) == 0 ? hostileInt(mutator) : 0;
        fuzztest::Watch watch("value reader", QByteArray::number(seed + quint32(round)));
        if (kind == 0) {
            LMPathSegList read;
            const int count = mutator.bounded(2) == 0 ? hostileInt(mutator) : list.m_pathSegs.size();
            read.fromUndoValue(record.ints, record.reals, intPos, realPos, count);
            EXPECT_LE(read.m_pathSegs.size(), record.ints.size() + record.reals.size() + 1);
            LMPath path;
            read.toPath(path);
        } else if (kind == 1) {
            LMColor colour;
            colour.fromUndoValue(record.ints, intPos);
        } else {
            LMPoint point;
            point.fromUndoValue(record.ints, record.reals, intPos, realPos);
        }
    }
}
