#include <QV/Wrapper/OdDbArcAlignedText.h>

#include <QV/Db/DbArcAlignedText.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbArcAlignedText, QVDbArcAlignedText)
