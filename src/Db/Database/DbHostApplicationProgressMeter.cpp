#include <QV/Db/DbHostApplicationProgressMeter.h>

void QVDbHostApplicationProgressMeter::start(const QVDB::String&) {}
void QVDbHostApplicationProgressMeter::stop() {}
void QVDbHostApplicationProgressMeter::meterProgress() {}
void QVDbHostApplicationProgressMeter::setLimit(int) {}
