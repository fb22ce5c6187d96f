#include <QV/Wrapper/OdDbSurface.h>

#include <QV/Db/DbSurface.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbSurface, QVDbSurface)
