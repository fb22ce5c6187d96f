#include <QV/Wrapper/OdDbRegion.h>

#include <QV/Db/DbRegion.h>

#include "FacadeAcis.h"
#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbRegion, QVDbRegion)

OdResult OdDbRegion::acisOut(OdStreamBuf* stream, int format) const {
  return facade::modelerDataOut(facade::engineAs<QVDbRegion>(engineObject()), stream, format);
}
