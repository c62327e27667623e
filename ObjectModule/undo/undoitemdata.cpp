#include "undoitemdata.h"

UndoItemData& UndoItemData::operator=(const UndoItemData& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    parentId = other.parentId;
    prevId = other.prevId;
    ints.clear();
    reals.clear();
    strings.clear();
    variants.clear();
    ints = other.ints;
    reals = other.reals;
    strings = other.strings;
    variants = other.variants;
    m_damaged = other.m_damaged;
    return *this;
}

int UndoItemData::takeInt(int& index)
{
    if (index < 0 || index >= ints.size()) {
        m_damaged = true;
        return 0;
    }
    return ints.at(index++);
}

double UndoItemData::takeReal(int& index)
{
    if (index < 0 || index >= reals.size()) {
        m_damaged = true;
        return 0.0;
    }
    return reals.at(index++);
}

QString UndoItemData::takeString(int& index)
{
    if (index < 0 || index >= strings.size()) {
        m_damaged = true;
        return QString();
    }
    return strings.at(index++);
}

bool UndoItemData::needInts(int index, qint64 count)
{
    if (count < 0 || index < 0 || qint64(index) + count > ints.size()) {
        m_damaged = true;
        return false;
    }
    return true;
}

bool UndoItemData::needReals(int index, qint64 count)
{
    if (count < 0 || index < 0 || qint64(index) + count > reals.size()) {
        m_damaged = true;
        return false;
    }
    return true;
}
