#include <QV/Wrapper/OdDbBody.h>

#include <QV/Db/DbBody.h>
#include <QV/Wrapper/OdStreamBuf.h>

#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbBody, QVDbBody)

int OdDbBody::acisOut(OdStreamBuf* stream, int format) const {
  auto* engine = facade::engineAs<QVDbBody>(engineObject());
  IQVDbRWFileBuf* buffer = stream == nullptr ? nullptr : stream->engineBuffer();
  return facade::engineCall([&] { return engine->acisOut(buffer, static_cast<QVAcisTypeVer>(format)); });
}
