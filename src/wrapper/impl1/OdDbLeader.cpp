#include <QV/Wrapper/OdDbLeader.h>

#include <QV/Db/DbLeader.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbLeader, QVDbLeader)
