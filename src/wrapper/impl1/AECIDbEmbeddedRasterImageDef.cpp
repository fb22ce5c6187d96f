#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>

#include <QV/Db/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Wrapper/OdStreamBuf.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(AECIDbEmbeddedRasterImageDef, QVAECIDbEmbeddedRasterImageDef)

namespace {

QVAECIDbEmbeddedRasterImageDef* engineOf(const AECIDbEmbeddedRasterImageDef* definition) {
  return facade::engineAs<QVAECIDbEmbeddedRasterImageDef>(definition->engineObject());
}

}  // namespace

int AECIDbEmbeddedRasterImageDef::load(bool modified) {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->load(modified); }));
}

bool AECIDbEmbeddedRasterImageDef::isLoaded() const { return engineOf(this)->isLoaded(); }

OdResult AECIDbEmbeddedRasterImageDef::getRasterImage(OdStreamBuf* stream) const {
  IQVDbRWFileBuf* buffer = stream == nullptr ? nullptr : stream->engineBuffer();
  if (buffer == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->getRasterImage(buffer); }));
}

std::uint32_t AECIDbEmbeddedRasterImageDef::getBufferSize() const {
  return facade::engineCall([&] { return engineOf(this)->getBufferSize(); });
}
