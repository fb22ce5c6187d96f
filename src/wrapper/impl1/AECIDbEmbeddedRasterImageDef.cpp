#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>

#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(AECIDbEmbeddedRasterImageDef, QVAECIDbEmbeddedRasterImageDef)
