#include <QV/Wrapper/OdDbSymbolTable.h>

#include <QV/Db/DbSymbolTable.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSymbolTable, QVDbSymbolTable)
