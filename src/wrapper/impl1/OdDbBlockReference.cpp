#include <QV/Wrapper/OdDbBlockReference.h>

#include <QV/Db/DbBlockReference.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbBlockReference, QVDbBlockReference)
