/*
 * Gives the base class its defaulted destructor, defined out of line.
 */
#include <QV/Base/CmColorBase.h>

QVCmColorBase::~QVCmColorBase() = default;
