#include <QV/Wrapper/OdDbProxyEntity.h>

#include <QV/Db/DbProxyEntity.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbProxyEntity, QVDbProxyEntity)
