#include <QV/Wrapper/OdDb3dPolyline.h>

#include <QV/Db/Db3dPolyline.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDb3dPolyline, QVDb3dPolyline)
