#include <QV/Wrapper/OdDbViewportTable.h>

#include <QV/Db/DbViewportTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbViewportTable, QVDbViewportTable)
