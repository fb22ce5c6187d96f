#include <QV/Wrapper/OdDb3dSolid.h>

#include <QV/Db/Db3dSolid.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDb3dSolid, QVDb3dSolid)
