#include <QV/Wrapper/OdGiRasterImage.h>

#include <QV/Gi/GiRasterImage.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdGiRasterImage, QVGiRasterImage)
