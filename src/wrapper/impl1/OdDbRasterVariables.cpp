#include <QV/Wrapper/OdDbRasterVariables.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRasterVariables.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbRasterVariables, QVDbRasterVariables)

namespace {

QVDbRasterVariables* engineOf(const OdDbRasterVariables* variables) {
  return facade::engineAs<QVDbRasterVariables>(variables->engineObject());
}

}  // namespace

int OdDbRasterVariables::setImageFrame(FrameSettings frame) {
  return facade::engineCall(
      [&] { return engineOf(this)->setImageFrame(static_cast<QVDbRasterVariables::FrameSettings>(frame)); });
}

int OdDbRasterVariables::setImageQuality(ImageQuality quality) {
  return facade::engineCall(
      [&] { return engineOf(this)->setImageQuality(static_cast<QVDbRasterVariables::ImageQuality>(quality)); });
}

int OdDbRasterVariables::setUserScale(OdGiRasterImage::Units units) {
  return facade::engineCall(
      [&] { return engineOf(this)->setUserScale(static_cast<QVGiRasterImage::Units>(static_cast<int>(units))); });
}

OdSmartPtr<OdDbRasterVariables> OdDbRasterVariables::openRasterVariables(OdDbDatabase* db, OdDb::OpenMode mode) {
  const QVDB::OpenMode engineMode = WrapHelper::ToQV(mode);
  auto* engineDb = db == nullptr ? nullptr : dynamic_cast<QVDbDatabase*>(db->engineObject());
  QVDbRasterVariables* variables =
      facade::engineCall([&] { return QVDbRasterVariables::openRasterVariables(engineMode, engineDb); });
  // Null when the engine finds none: a wrapper of nothing would fail at
  // its first use instead.
  if (variables == nullptr)
    return nullptr;
  return Memory::alloc<OdDbRasterVariables>(variables);
}
