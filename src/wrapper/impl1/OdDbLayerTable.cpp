#include <QV/Wrapper/OdDbLayerTable.h>

#include <QV/Db/DbLayerTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLayerTable, QVDbLayerTable)
