#include <QV/Wrapper/OdDbSymbolTableRecord.h>

#include <QV/Db/DbSymbolTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSymbolTableRecord, QVDbSymbolTableRecord)
