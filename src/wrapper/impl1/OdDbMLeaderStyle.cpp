#include <QV/Wrapper/OdDbMLeaderStyle.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbMLeaderStyle, QVDbMLeaderStyle)
