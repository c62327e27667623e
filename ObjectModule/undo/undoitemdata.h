#pragma once

#include "lmobjectmodule_global.h"

#include <QString>
#include <QVariant>
#include <QVector>

// The saved values of one item for undo: a mask that selects the groups of
// values, the item's place in the tree, and four lists that the classes of
// the item append to in a fixed order and read back in the same order.
//
// Records can be damaged (a short record, a record written by another kind of
// item), so every read goes through the take* accessors: a read past the end
// of a list gives a neutral value and marks the record damaged, and the
// restore that used it is rolled back (LMOpeObject::setUndoVals2).
class LMOBJECTMODULE_EXPORT UndoItemData
{
public:
    UndoItemData() = default;
    UndoItemData(const UndoItemData& other) = default;
    // Copies the place and the lists; the mask stays this record's own.
    UndoItemData& operator=(const UndoItemData& other);

    unsigned int mask = 0;
    unsigned int id = 0;
    unsigned int parentId = 0;
    unsigned int prevId = 0;
    QVector<int> ints;
    QVector<double> reals;
    QVector<QString> strings;
    QVector<QVariant> variants;

    // The value at `index`, which then advances by one; past the end, 0 (an
    // empty string) and the record is marked damaged.
    int takeInt(int& index);
    double takeReal(int& index);
    QString takeString(int& index);

    // Whether `count` values remain from `index` on; when not, the record is
    // marked damaged. A negative count never fits.
    bool needInts(int index, qint64 count);
    bool needReals(int index, qint64 count);

    bool isDamaged() const { return m_damaged; }
    void markDamaged() { m_damaged = true; }
    void clearDamaged() { m_damaged = false; }

private:
    bool m_damaged = false;
};
