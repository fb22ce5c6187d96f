#include <QV/Wrapper/AECIDbEmbeddedImageData.h>

#include <QV/Db/AECIDbEmbeddedImageData.h>
#include <QV/Wrapper/OdStreamBuf.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(AECIDbEmbeddedImageData, QVAECIDbEmbeddedImageData)

OdResult AECIDbEmbeddedImageData::getRasterImage(OdStreamBuf* stream) const {
  auto* data = facade::engineAs<QVAECIDbEmbeddedImageData>(engineObject());
  IQVDbRWFileBuf* buffer = stream == nullptr ? nullptr : stream->engineBuffer();
  if (buffer == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  return WrapHelper::ToOd(facade::engineCall([&] { return data->getRasterImage(buffer); }));
}
