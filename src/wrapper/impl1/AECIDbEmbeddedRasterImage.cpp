#include <QV/Wrapper/AECIDbEmbeddedRasterImage.h>

#include <QV/Db/AECIDbEmbeddedRasterImage.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(AECIDbEmbeddedRasterImage, QVAECIDbEmbeddedRasterImage)
