#include <QV/Wrapper/OdDbRasterImageDef.h>

#include <QV/Base/Image.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRasterImageDef.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdGiRasterImageDesc.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

#include <string>

OD_DEFINE_STRICT(OdDbRasterImageDef, QVDbRasterImageDef)

namespace {

// The engine's tile-size code for a blank image.
constexpr int kBlankImageTiles = 5;

QVDbRasterImageDef* engineOf(const OdDbRasterImageDef* definition) {
  return facade::engineAs<QVDbRasterImageDef>(definition->engineObject());
}

// The engine's convention for what is not implemented: logged on "dev",
// then a logic error naming the operation.
[[noreturn]] void notImplemented(const char* operation, int line) {
  Log::Get("dev")->error(QVWrapperMessages::kNotImplementedLog, operation, __FILE__, line);
  throw std::logic_error(std::string(QVWrapperMessages::kMethodNotImplementedFront) + operation +
                         QVWrapperMessages::kMethodNotImplementedBack);
}

}  // namespace

OdString OdDbRasterImageDef::sourceFileName() const {
  const wchar_t* name = engineOf(this)->sourceFileName();
  return name == nullptr ? OdString() : OdString(name);
}

int OdDbRasterImageDef::load(bool modified) {
  return facade::engineCall([&] { return engineOf(this)->load(modified); });
}

void OdDbRasterImageDef::setImage(OdGiRasterImage* image, bool modified) {
  auto* described = dynamic_cast<OdGiRasterImageDesc*>(image);
  if (described == nullptr)
    notImplemented("setImage", __LINE__);
  QVDbRasterImageDef* definition = engineOf(this);
  const QVImage::Image blank(
      QVImage::Size(static_cast<int>(described->pixelWidth()), static_cast<int>(described->pixelHeight())), nullptr,
      QVImage::ImagePixel(static_cast<QVImage::DataModelAttributes::PixelType>(0)),
      static_cast<QVImage::DataModel::TileSize>(kBlankImageTiles));
  QVGeVector2d millimetersPerPixel(0.0, 0.0);
  if (described->units() != OdGiRasterImage::kNone) {
    const double unit = OdGiRasterImage::millimetersInUnit(described->units());
    millimetersPerPixel.set(unit / described->xResolution(), unit / described->yResolution());
  }
  facade::engineCall([&] {
    definition->setResolutionUnits(WrapHelper::ToQV(described->units()));
    definition->setResolutionMMPerPixel(millimetersPerPixel);
    return definition->setImage(&blank, nullptr, modified);
  });
}

int OdDbRasterImageDef::setSourceFileName(const OdString& name) {
  return facade::engineCall([&] { return engineOf(this)->setSourceFileName(name.c_str()); });
}

OdSmartPtr<OdGiRasterImage> OdDbRasterImageDef::image(bool load) {
  QVGiRasterImage* engine = facade::engineCall([&] { return engineOf(this)->getImage(load); });
  return Memory::alloc<OdGiRasterImage>(engine);
}

OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* db) {
  QVDbObjectId id;
  auto* engine = db == nullptr ? nullptr : dynamic_cast<QVDbDatabase*>(db->engineObject());
  if (engine == nullptr)
    facade::fail(eNullObject, QVWrapperMessages::kNullArgument);
  facade::engineCall([&] { return QVDbRasterImageDef::createImageDictionary(engine, id); });
  return WrapHelper::ToOd(id);
}
