#include <QV/Wrapper/AECIDbEmbeddedImageData.h>

#include <QV/Db/AECIDbEmbeddedImageData.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(AECIDbEmbeddedImageData, QVAECIDbEmbeddedImageData)
