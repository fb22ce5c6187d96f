#include <QV/Wrapper/OdDb2dPolyline.h>

#include <QV/Db/Db2dPolyline.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb2dPolyline, QVDb2dPolyline)
