#include "model/formats/ProgressNotifier.h"

ProgressNotifier::ProgressNotifier(QObject* parent)
    : QObject(parent)
{
}

void ProgressNotifier::stop()
{
    m_stopped.store(true);
}
