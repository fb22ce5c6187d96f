#include <QV/Wrapper/OdDbSurface.h>

#include <QV/Db/DbSurface.h>

#include "FacadeAcis.h"
#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbSurface, QVDbSurface)

OdResult OdDbSurface::acisOut(OdStreamBuf* stream, int format) const {
  return facade::modelerDataOut(facade::engineAs<QVDbSurface>(engineObject()), stream, format);
}
