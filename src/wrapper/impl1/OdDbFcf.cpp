#include <QV/Wrapper/OdDbFcf.h>

#include <QV/Db/DbFcf.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbFcf, QVDbFcf)
