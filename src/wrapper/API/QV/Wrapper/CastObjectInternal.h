// The one place where the facade chooses the wrapper class of an engine
// object: the most derived wrapped class the object is of.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

// A new pooled wrapper; throws for null and for an object that is no
// database object.
OdDbObject* castObjectInternal(QVRxObject* object);
