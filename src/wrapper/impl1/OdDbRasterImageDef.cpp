#include <QV/Wrapper/OdDbRasterImageDef.h>

#include <QV/Db/DbRasterImageDef.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRasterImageDef, QVDbRasterImageDef)
