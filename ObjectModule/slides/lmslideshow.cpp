#include "lmslideshow.h"

#include "lmslidepage.h"

LMSlideShow::LMSlideShow(LMPage* owner)
    : page(owner)
{
}

LMSlideShow::~LMSlideShow()
{
    qDeleteAll(slidePages);
    slidePages.clear();
}
