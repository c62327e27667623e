#include "lmresmanager.h"

LMResManager::LMResManager(QObject* parent)
    : QObject(parent)
{
}

void LMResManager::initQrc()
{
    qInitResources_image();
}
