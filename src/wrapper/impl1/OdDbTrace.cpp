#include <QV/Wrapper/OdDbTrace.h>

#include <QV/Db/DbTrace.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTrace, QVDbTrace)
