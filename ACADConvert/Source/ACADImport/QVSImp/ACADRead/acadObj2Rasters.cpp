// Raster images: a Tarven raster placed at the image's corner with its
// rotation, scale and mirroring.

#include "ACADRead/acadObj2.h"

#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/ITuning.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/FileName.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImage.h>
#include <QV/Wrapper/AECIDbEmbeddedRasterImageDef.h>
#include <QV/Wrapper/OdDbRasterImage.h>
#include <QV/Wrapper/OdDbRasterImageDef.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdMemoryStream.h>

#include <tarven/Files.h>
#include <tarven/MdGeoContour.h>
#include <tarven/MdRaster.h>
#include <tarven/SystemPaths.h>

#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// Tarven's background colour: a colouring in it hides what lies below, as
// a wipeout does, and the export writes it as a wipeout again.
constexpr uint32_t kBackgroundColour = 0xFE000000;

// A device or a pipe named by a drawing would block its reader.
bool isRegularFile(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::path file = QVFileName::toPath(path);
  return !file.empty() && std::filesystem::is_regular_file(file, error) && !error;
}

// The stream's own bytes, whatever size the definition claims.
std::vector<unsigned char> streamBytes(OdStreamBuf& stream) {
  std::vector<unsigned char> bytes;
  const std::uint64_t length = stream.length();
  stream.rewind();
  constexpr unsigned kChunk = 1 << 16;
  for (std::uint64_t done = 0; done < length;) {
    const unsigned count = unsigned(std::min<std::uint64_t>(kChunk, length - done));
    const std::size_t at = bytes.size();
    bytes.resize(at + count);
    stream.getBytes(bytes.data() + at, count);
    done += count;
  }
  return bytes;
}

// Tarven's raster behind a drawn raster object; null for anything else.
MdRaster* rasterOf(const tvapi::IAPIObjectPtr& object) {
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  if (!descriptor || descriptor->GetDescrType() != dtObject2D)
    return nullptr;
  return dynamic_cast<MdRaster*>(descriptor->GetMdViewObj());
}

}  // namespace

void OdDbRasterImage_Dumper::CheckFile(std::wstring& strFileName) {
  std::replace(strFileName.begin(), strFileName.end(), L'\\', L'/');
  if (isRegularFile(strFileName))
    return;
  std::wstring file;
  if (IOSFileExtract(strFileName, file) != 0)
    file = strFileName;
  std::wstring folder;
  if (IOSGetCurrentDirectory(folder) == 0 && !folder.empty()) {
    const std::wstring beside = folder + L"/" + file;
    if (isRegularFile(beside)) {
      strFileName = beside;
      return;
    }
  }
  strFileName = file;
}

double OdDbRasterImage_Dumper::RasterAngle(double ux, double uy) {
  if (std::fabs(ux) < 1e-30 && std::fabs(uy) < 1e-30)
    return 0;
  double angle = std::atan2(uy, ux);
  if (std::fabs(angle) < 1e-15)
    angle = 0;
  if (angle < 0)
    angle += 2 * Math::PI;
  return angle * Math::RADDEG;
}

std::wstring OdDbRasterImage_Dumper::WriteTemporaryImage(const std::vector<unsigned char>& bytes) {
  // The host's folder of temporary files.
  const std::wstring folder = api_core::GetSystemPath(tvapi::tvTemporaryFiles);
  if (folder.empty())
    return {};
  const std::filesystem::path inFolder = QVFileName::toPath(folder);
  if (inFolder.empty())
    return {};
  std::string name = (inFolder / "XXXXXX.png").native();
  // Made new or not at all: a name someone placed there beforehand is not
  // written through.
  const int fd = ::mkstemps(name.data(), 4);
  if (fd < 0)
    return {};
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0)
      break;
    written += std::size_t(n);
  }
  ::close(fd);
  if (written != bytes.size()) {
    ::unlink(name.c_str());
    return {};
  }
  return QVFileName::toWide(name);
}

std::unique_ptr<GkCurve> OdDbRasterImage_Dumper::ClipContour(const OdDbRasterImage& odRaster, bool transform,
                                                             bool whenUnclipped) {
  if (!libtool || !(whenUnclipped || odRaster.isClipped()))
    return nullptr;
  const OdDbRasterImage::ClipBoundaryType type = odRaster.clipBoundaryType();
  const QVGePoint2dArray points = odRaster.clipBoundary();
  if (type == OdDbRasterImage::kInvalid || points.size() < 2)
    return nullptr;
  libtool->AddMtrWLT(libtool->ConvertMatrix3D(odRaster.getPixelToModelTransform()));
  GkContour3D contour;
  auto add = [&](double x1, double y1, double x2, double y2) {
    contour.AddSegment(new GkLineSegment3D(GkCartPoint3D(x1, y1, 0), GkCartPoint3D(x2, y2, 0)));
  };
  if (type == OdDbRasterImage::kPoly) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
      add(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    add(points[n - 1].x, points[n - 1].y, points[0].x, points[0].y);
  } else {
    const double xmin = std::min(points[0].x, points[1].x), xmax = std::max(points[0].x, points[1].x);
    const double ymin = std::min(points[0].y, points[1].y), ymax = std::max(points[0].y, points[1].y);
    add(xmin, ymin, xmin, ymax);
    add(xmin, ymax, xmax, ymax);
    add(xmax, ymax, xmax, ymin);
    add(xmax, ymin, xmin, ymin);
  }
  std::unique_ptr<GkCurve> flat;
  if (!contour.IsDegenerate(1e-6))
    flat.reset(libtool->GetMapCurve3D(contour, transform));
  libtool->DelMtrWLT();
  // The polygon comes back to its first point: a clip or a colouring's
  // boundary is a closed contour.
  if (auto* closed = dynamic_cast<GkContour*>(flat.get()))
    closed->CheckClosed(Math::LengthEps);
  return flat;
}

tvapi::IAPIObjectPtr OdDbRasterImage_Dumper::SetRasterToModel(OdDbRasterImage& odRaster,
                                                              const std::wstring& sourceFileName, bool embeded,
                                                              bool transform) {
    if (!libtool)
    return nullptr;
  QVGePoint3d origin;
  QVGeVector3d u, v;
  odRaster.getOrientation(origin, u, v);
  double w = u.length(), h = v.length();
  libtool->ScaleWLT(w, true);
  libtool->ScaleWLT(h, false);
  GkCartPoint3D at = libtool->ConvertPoint3D(origin, false);
  libtool->TransformPointWLT(at);
  GkVector3D gu = libtool->ConvertVector3D(u, false), gv = libtool->ConvertVector3D(v, false);
  libtool->TransformVectorWLT(gu);
  libtool->TransformVectorWLT(gv);
  const double angle = RasterAngle(gu.x, gu.y);
  // The scale needs the image's pixels; a file that is not there has none.
  const double scale = isRegularFile(sourceFileName) ? LibCECoreFunc::CalcRasterScale(sourceFileName.c_str(), w, h) : 0;
  const bool flippedVertical = gu.x * gv.y - gu.y * gv.x < 0;
  // The size goes too: a picture not found still stands where and as large
  // as the drawing shows it.
  tvapi::IAPIObjectPtr made(
      LibFunc::Raster(sourceFileName, at.x, at.y, angle, scale, flippedVertical, embeded, w, h));
  if (made)
    SetClipBoundary(rasterOf(made), odRaster, transform);
  return made;
}

void OdDbRasterImage_Dumper::SetClipBoundary(MdRaster* pRaster, const OdDbRasterImage& odRaster, bool transform) {
  if (!pRaster || !odRaster.isClipped())
    return;
  pRaster->SetViewState(odRaster.isSetDisplayOpt(OdDbRasterImage::kClip) ? MdRaster::eClipView
                                                                          : MdRaster::eFullView);
  std::unique_ptr<GkCurve> contour = ClipContour(odRaster, transform);
  if (auto* closed = dynamic_cast<GkContour*>(contour.get())) {
    contour.release();
    pRaster->SetClipContour(new MdGeoContour(closed, WsStyleId(1)));
  }
}

tvapi::IAPIObjectPtr OdDbRasterImage_Dumper::WipeoutToModel(const OdDbRasterImage& wipeout, bool transform) {
  std::unique_ptr<GkCurve> frame = ClipContour(wipeout, transform, true);
  if (!frame || !libtool)
    return nullptr;
  std::vector<TaCurve*> boundaries;
  if (TaCurve* boundary = SLWrapperLT::CreateTaCurve(frame.release(), 1, false))
    boundaries.push_back(boundary);
  tvapi::IAPIObjectPtr made = libtool->tvColoringExWLT(int32_t(kBackgroundColour), boundaries);
  for (TaCurve* left : boundaries)
    delete left;
  return made;
}

tvapi::IAPIObjectPtr OdDbRasterImage_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr made;
  auto* image = dynamic_cast<OdDbRasterImage*>(&ent);
  if (!image || !PrepareSetToModel(ent, QVGeVector3d(0, 0, 1))) {
    EndSetToModel(made, ent, true);
    return made;
  }
  record(ent, transform, false);
  if (ent.isKindOf(OdDbWipeout::desc())) {
    // A wipeout hides what lies under its frame: Tarven's colouring in the
    // background colour does the same.
    made = WipeoutToModel(*image, transform);
    EndSetToModel(made, ent, true);
    return made;
  }
  OdDbObjectPtr definitionObject;
  const OdDbObjectId definitionId = image->imageDefId();
  if (definitionId.isValid())
    definitionObject = definitionId.openObject(OdDb::kForRead);
  if (dynamic_cast<AECIDbEmbeddedRasterImage*>(image)) {
    auto* definition = dynamic_cast<AECIDbEmbeddedRasterImageDef*>(definitionObject.get());
    if (definition && (definition->isLoaded() || definition->load(false) == 0)) {
      OdMemoryStreamPtr stream = OdMemoryStream::createNew();
      if (!stream.isNull() && definition->getRasterImage(stream.get()) == eOk) {
        const std::vector<unsigned char> bytes = streamBytes(*stream);
        const std::wstring file = bytes.empty() ? std::wstring() : WriteTemporaryImage(bytes);
        if (!file.empty()) {
          made = SetRasterToModel(*image, file, true, transform);
          std::error_code ignored;
          std::filesystem::remove(QVFileName::toPath(file), ignored);
        }
      }
    }
  } else if (auto* definition = dynamic_cast<OdDbRasterImageDef*>(definitionObject.get())) {
    const std::wstring given(definition->sourceFileName().c_str());
    std::wstring name = given;
    CheckFile(name);
    const bool embedded = !tuning || tuning->GetImportTypeObject(ot_rasterObj) != imp_asExternLink;
    made = SetRasterToModel(*image, name, embedded, transform);
    // The file found shows the picture; the name the drawing gives it goes
    // with the raster, so that an export names it so again, relative to
    // wherever the drawing and its pictures are taken.
    if (tvapi::IRasterPtr raster{made}) {
      raster->SetSourceFileName(given);
      tvapi::IDrawingObjectPtr(raster)->Update();
    }
  }
  EndSetToModel(made, ent, true);
  return made;
}
