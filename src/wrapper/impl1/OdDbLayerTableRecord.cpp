#include <QV/Wrapper/OdDbLayerTableRecord.h>

#include <QV/Db/DbLayerTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLayerTableRecord, QVDbLayerTableRecord)
