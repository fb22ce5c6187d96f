#include "ExpSampleItemRasterImage.h"

#include "ExpMessages.h"
#include "ExpTarvenConverter.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDictionary.h>
#include <QV/Wrapper/OdDbDictionaryIterator.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QV/Wrapper/OdDbRasterVariables.h>
#include <QV/Wrapper/OdGiRasterImageDesc.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>
#include <gmk/Math.h>
#include <tarven/DrawTool.h>
#include <tarven/MdRaster.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr double kMmPerInch = 25.4;

// The definition already written for the picture of that name: the drawing
// finds one file by one name.
OdDbObjectId definitionNaming(const OdDbDictionary& dictionary, const std::wstring& name) {
  for (OdDbDictionaryIteratorPtr it = dictionary.newIterator(); it && !it->done(); it->next()) {
    const OdDbObjectId id = it->objectId();
    const OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    const auto* definition = dynamic_cast<const OdDbRasterImageDef*>(object.get());
    if (definition && std::wstring(definition->sourceFileName().c_str()) == name)
      return id;
  }
  return OdDbObjectId();
}

// The key an image goes by, as a CAD program names one: its picture's
// file name without folder and extension, numbered from 2 on where the
// dictionary holds that already.
std::wstring imageKey(const OdDbDictionary& dictionary, const std::wstring& name) {
  const std::size_t slash = name.find_last_of(L"/\\");
  std::wstring base = slash == std::wstring::npos ? name : name.substr(slash + 1);
  if (const std::size_t dot = base.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
    base.erase(dot);
  // A key is a line of the file it is written to.
  std::replace_if(base.begin(), base.end(), [](wchar_t c) { return c < L' ' || c == 0x7F; }, L'_');
  if (base.empty())
    base = L"image";
  std::wstring key = base;
  for (unsigned n = 2; dictionary.has(OdString(key.c_str())); ++n)
    key = base + L"_" + std::to_wstring(n);
  return key;
}

}  // namespace

std::wstring ExpSampleItemRasterImage::GetInPlaceFileName() {
  std::wstring name = ExpTarvenConverter::m_strDestFile;
  const uint32_t number = counters::embeded_raster_image::value++;
  // Only the file's own extension goes: a dot in a folder name stays.
  const std::size_t slash = name.find_last_of(L'/');
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
    name.erase(dot);
  return name + L"_" + std::to_wstring(number) + L".png";
}

std::string ExpSampleItemRasterImage::WhyNotWritableImagePath(const std::wstring& path) {
  struct stat st {};
  const std::filesystem::path bytes = QVFileName::toPath(path);
  if (bytes.empty())
    return "it holds a character no file name holds";
  if (::lstat(bytes.c_str(), &st) != 0)
    return errno == ENOENT ? std::string() : QVFileName::errorText(errno);
  if (S_ISLNK(st.st_mode))
    return "a link is there, which the export does not write through";
  if (S_ISDIR(st.st_mode))
    return "a folder is there";
  return S_ISREG(st.st_mode) ? std::string() : "what is there is not a regular file";
}

bool ExpSampleItemRasterImage::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::IRasterPtr raster{m_obj};
  const MdRaster* mdRaster = TarvenObject_cast<MdRaster>(tvapi::ITarvenAPIObjectPtr(m_obj));
  if (!raster || !mdRaster || !pDb || !pOuterBlock)
    return false;
  const OdDbObjectId dictionaryId = OdDbRasterImageDef::createImageDictionary(pDb.get());
  OdDbDictionaryPtr dictionary =
      dictionaryId.isValid() ? OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite)) : OdDbDictionaryPtr();
  if (!dictionary)
    return false;

  std::wstring path = raster->GetFileName();
  // A linked picture goes by the name its drawing gave it, relative or not,
  // where the raster keeps one; an embedded one by the copy written here.
  std::wstring name = raster->GetSourceFileName();
  if (mdRaster->GetFlags() & MdRaster::flagEmbedded) {
    path = GetInPlaceFileName();
    // The name is made from the destination: whatever a link there points
    // at, or a device or folder of that name, is left alone.
    if (const std::string why = WhyNotWritableImagePath(path); !why.empty()) {
      Log::Get(expmsg::kChannel)->warn(expmsg::kRasterLeftOut, Log::wconv(path).c_str(), why.c_str());
      return false;
    }
    // A new picture is as private as the drawing it goes with.
    if (!mdRaster->SaveImage(path, ExpTarvenConverter::m_strDestFile))
      Log::Get(expmsg::kChannel)->warn(expmsg::kPictureNotSaved, Log::wconv(path).c_str());
    name.clear();
  }
  if (name.empty())
    name = path;

  int width = 0, height = 0;
  double dpiX = 0, dpiY = 0;
  if (const CSRaster* data = mdRaster->GetRaster()) {
    data->GetSourceSize(width, height);
    data->GetResolution(dpiX, dpiY);
  }
  double x = 0, y = 0, angle = 0;
  bool flipped = false;
  raster->GetPlacement(x, y, angle, flipped);
  const double scale = raster->GetScale();
  double w = dpiX > 0 ? width * scale * kMmPerInch / dpiX : 0;
  double h = dpiY > 0 ? height * scale * kMmPerInch / dpiY : 0;
  // An image that cannot be read, or one of no scale, would be an image of
  // no size, which no drawing keeps; it goes at the size the drawing shows.
  const bool sized = w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
  if (!sized) {
    mdRaster->GetFrameSize(w, h);
    Log::Get(expmsg::kChannel)
        ->warn(expmsg::kRasterWithoutSize, Log::wconv(path).c_str(), x, y, width, height, scale, w, h);
  }
  // Without pixels the image still needs a pixel grid: one of the frame's
  // size at the desktop's resolution.
  if (width <= 0 || height <= 0 || dpiX <= 0 || dpiY <= 0) {
    dpiX = dpiY = DefaultResolution() > 0 ? DefaultResolution() : 96;
    width = std::max(1, int(std::lround(w / kMmPerInch * dpiX)));
    height = std::max(1, int(std::lround(h / kMmPerInch * dpiY)));
  }

  // One definition per picture the drawing names; its key a name of its
  // own, never the path this machine found it by.
  OdDbObjectId definitionId = definitionNaming(*dictionary, name);
  if (!definitionId.isValid()) {
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    if (!definition)
      return false;
    definitionId = dictionary->setAt(OdString(imageKey(*dictionary, name).c_str()), definition.get());
    if (!definitionId.isValid())
      return false;
    OdSmartPtr<OdGiRasterImage> description =
        OdGiRasterImageDesc::createObject(unsigned(width), unsigned(height), OdGiRasterImage::kInch, dpiX, dpiY);
    definition->setImage(description.get(), true);
    definition->setSourceFileName(OdString(name.c_str()));
  }

  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, ExpLACParam::olc_End)
                                               : OdDbObjectId();
  // Asked before the image is made: an entity not appended is never freed.
  OdDbRasterVariablesPtr variables = OdDbRasterVariables::openRasterVariables(pDb.get(), OdDb::kForWrite);
  if (!variables)
    return false;
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  if (!image)
    return false;
  image->setImageDefId(definitionId);
  if (layer.isValid())
    image->setLayer(layer, true, false);

  const double a = angle * Math::DEGRAD;
  const QVGeVector3d u(std::cos(a) * w, std::sin(a) * w, 0);
  QVGeVector3d v(std::cos(a + Math::PI / 2) * h, std::sin(a + Math::PI / 2) * h, 0);
  if (mdRaster->GetFlags() & MdRaster::flagReversedV)
    v = -v;
  image->setOrientation(QVGePoint3d(x, y, 0), u, v);
  image->setDisplayOpt(OdDbRasterImage::kShow, true);
  image->setDisplayOpt(OdDbRasterImage::kClip, true);
  image->setDisplayOpt(OdDbRasterImage::kTransparent, true);
  image->setDisplayOpt(OdDbRasterImage::kShowUnAligned, true);

  variables->setImageFrame(OdDbRasterVariables::kImageFrameAbove);
  variables->setImageQuality(OdDbRasterVariables::kImageQualityHigh);
  variables->setUserScale(OdGiRasterImage::kMillimeter);
  return pOuterBlock->appendOdDbEntity(image.get()).isValid();
}
