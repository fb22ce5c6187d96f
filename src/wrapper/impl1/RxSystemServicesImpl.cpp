/*
 * Supplies RxSystemServicesImpl::formatMessage, which ends in facade::notImplemented() whatever
 * its arguments are.
 */
#include <QV/Wrapper/RxSystemServicesImpl.h>

#include "FacadeBoundary.h"

OdString RxSystemServicesImpl::formatMessage(unsigned int, va_list) { facade::notImplemented(); }
