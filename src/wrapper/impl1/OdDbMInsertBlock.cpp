#include <QV/Wrapper/OdDbMInsertBlock.h>

#include <QV/Db/DbMInsertBlock.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbMInsertBlock, QVDbMInsertBlock)
