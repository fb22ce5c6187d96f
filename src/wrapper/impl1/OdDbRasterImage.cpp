#include <QV/Wrapper/OdDbRasterImage.h>

#include <QV/Db/DbRasterImage.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRasterImage, QVDbRasterImage)
