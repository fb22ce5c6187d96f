#include <QV/Wrapper/OdDbDictionary.h>

#include <QV/Db/DbDictionary.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbDictionary, QVDbDictionary)
