#include <QV/Wrapper/OdDbArc.h>

#include <QV/Db/DbArc.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbArc, QVDbArc)
