#include <QV/Wrapper/OdDbMLeaderStyle.h>

#include <QV/Db/DbMLeaderStyle.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbMLeaderStyle, QVDbMLeaderStyle)
