#include <QV/Wrapper/OdDbFace.h>

#include <QV/Db/DbFace.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbFace, QVDbFace)
