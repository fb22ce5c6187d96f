/*
 * Writes a solid's stored modeler data to the caller's stream, after checking the engine class.
 */
#include <QV/Wrapper/OdDb3dSolid.h>

#include <QV/Db/Db3dSolid.h>

#include "FacadeAcis.h"
#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDb3dSolid, QVDb3dSolid)

OdResult OdDb3dSolid::acisOut(OdStreamBuf* stream, int format) const {
  return facade::modelerDataOut(facade::engineAs<QVDb3dSolid>(engineObject()), stream, format);
}
