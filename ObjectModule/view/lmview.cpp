#include "lmview.h"

LMPage* LMView::s_copiedPage = nullptr;

LMView::~LMView() = default;
