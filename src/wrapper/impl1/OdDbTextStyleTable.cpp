#include <QV/Wrapper/OdDbTextStyleTable.h>

#include <QV/Db/DbTextStyleTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTextStyleTable, QVDbTextStyleTable)
