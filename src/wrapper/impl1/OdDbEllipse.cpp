#include <QV/Wrapper/OdDbEllipse.h>

#include <QV/Db/DbEllipse.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbEllipse, QVDbEllipse)
