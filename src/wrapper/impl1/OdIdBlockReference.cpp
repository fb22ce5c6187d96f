#include <QV/Wrapper/OdIdBlockReference.h>

#include <QV/Db/IdBlockReference.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdIdBlockReference, QVIdBlockReference)
