#pragma once

#include "lmobjectmodule_global.h"

#include <QString>
#include <QVector>

class LMPage;
class LMSlidePage;

// A slide show (slide deck) of a page: its slides in display order, its
// name and the ID that topics list when they have a slide in it.
class LMOBJECTMODULE_EXPORT LMSlideShow
{
public:
    explicit LMSlideShow(LMPage* page);
    ~LMSlideShow();
    LMSlideShow(const LMSlideShow&) = delete;
    LMSlideShow& operator=(const LMSlideShow&) = delete;

    LMPage* page = nullptr;
    int activePageIndex = -1;
    QString name;
    unsigned int id = 0;
    QVector<LMSlidePage*> slidePages;
};
