#include <QV/Wrapper/OdDbCircle.h>

#include <QV/Db/DbCircle.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbCircle, QVDbCircle)
