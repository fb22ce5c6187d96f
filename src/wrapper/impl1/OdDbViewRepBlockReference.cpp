/*
 * Binds the wrapper to QVDbViewRepBlockReference; ownerViewportId is refused through
 * notImplemented and yields no id.
 */
#include <QV/Wrapper/OdDbViewRepBlockReference.h>

#include <QV/Db/DbViewRepBlockReference.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbViewRepBlockReference, QVDbViewRepBlockReference)

OdDbObjectId OdDbViewRepBlockReference::ownerViewportId() const { facade::notImplemented(); }
