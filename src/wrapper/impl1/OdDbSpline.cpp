#include <QV/Wrapper/OdDbSpline.h>

#include <QV/Db/DbSpline.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSpline, QVDbSpline)
