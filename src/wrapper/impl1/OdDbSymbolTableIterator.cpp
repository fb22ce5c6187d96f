#include <QV/Wrapper/OdDbSymbolTableIterator.h>

#include <QV/Db/DbSymbolTableIterator.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSymbolTableIterator, QVDbSymbolTableIterator)
