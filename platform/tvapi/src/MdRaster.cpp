// The core's raster: its image read from the file it was placed from (the
// host keeps an embedded image by that file), written out again as PNG.
#include "Model.h"
#include "Text.h"

#include <tarven/DrawTool.h>
#include <tarven/LtStrConvPtr.h>
#include <tarven/MdRaster.h>
#include <tvhost/Host.h>

#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmk/Math.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// PNG states resolution in pixels per metre: 300 dpi becomes about 11811.
constexpr double kInchesPerMetre = 1 / 0.0254;
// Where a raster says that its picture is missing.
constexpr char kRasterChannel[] = "raster";

// libpng does not allow its error handler to return, so this jumps back to the setjmp in
// encodePng.
void pngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void pngWarning(png_structp, png_const_charp) {}

// The io pointer is the string that encodePng gave to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// Needed though it does nothing: given no flush function, libpng falls back to one that treats the
// io pointer as a FILE.
void flushNothing(png_structp) {}

// The image as PNG bytes; false for one without pixels.
bool encodePng(const CSRaster& raster, std::string& bytes) {
  int width = 0, height = 0;
  raster.GetSourceSize(width, height);
  double dpiX = 0, dpiY = 0;
  raster.GetResolution(dpiX, dpiY);
  const std::vector<uint8_t>& pixels = raster.GetPixels();
  // The pixels must be packed RGBA, 4 bytes each without row padding: 100 by 50 needs exactly
  // 20000 bytes.
  if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * height * 4)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in any libpng call below lands here. The jump skips destructors, so no object that
  // needs one may be created between here and the end. After false `bytes` can hold part of a
  // picture.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (dpiX > 0 && dpiY > 0)
    png_set_pHYs(png, info, png_uint_32(dpiX * kInchesPerMetre + 0.5), png_uint_32(dpiY * kInchesPerMetre + 0.5),
                 PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels.data() + std::size_t(y) * width * 4));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Saved by the rule of every save, at the name itself: a picture there is
// replaced whole, keeping its owner, group and mode; a new one is made at
// the name, never over what another puts there, and given those of `like`
// when that is a file. A link, or what is no regular file, is left alone.
bool savePicture(const std::filesystem::path& name, const std::string& bytes, const std::filesystem::path& like) {
  // lstat looks at the name itself, so a link is refused and not followed to its target.
  struct stat there {};
  if (::lstat(name.c_str(), &there) == 0) {
    if (!S_ISREG(there.st_mode))
      return false;
    QVFileName::Replacement replacement(name, there);
    return QVFileName::saveBytes(replacement, bytes).written();
  }
  // Only a name that does not exist goes on to be created; any other failure to look at it refuses
  // the save.
  if (errno != ENOENT)
    return false;
  struct stat model {};
  const bool liked = !like.empty() && ::stat(like.c_str(), &model) == 0 && S_ISREG(model.st_mode);
  QVFileName::Claim claim(name, liked ? &model : nullptr);
  if (!claim.claimed())
    return false;
  QVFileName::Replacement replacement(name, claim.made());
  if (!QVFileName::saveBytes(replacement, bytes).written())
    return false;
  // Reached only when the bytes are fully written; the failing returns above leave the claim
  // without it.
  claim.keep();
  return true;
}

}  // namespace

MdRaster::MdRaster(std::wstring sourceFile, uint32_t flags)
    : MdViewObj(ot_raster), m_sourceFile(std::move(sourceFile)), m_flags(flags) {}

// Reads the file on the first call and keeps the result. Null means that there is no picture to
// show, and later calls give the same answer without trying again.
const CSRaster* MdRaster::GetRaster() const {
  if (!m_loaded) {
    // Set before loading, not after: the failure branch calls GetFrameSize, which calls GetRaster
    // again and would otherwise recurse without end.
    m_loaded = true;
    RasterOutput image;
    int error = 0;
    if (!m_sourceFile.empty() && image.Load(LtStrConvPtr(m_sourceFile.c_str()), error)) {
      // A file stating no resolution is shown at the desktop's.
      const double dpiX = image.GetResolutionX() > 0 ? image.GetResolutionX() : DefaultResolution();
      const double dpiY = image.GetResolutionY() > 0 ? image.GetResolutionY() : DefaultResolution();
      m_raster = std::make_unique<CSRaster>(image.GetWidth(), image.GetHeight(), dpiX, dpiY, image.Pixels());
    } else {
      // Tarven says so once for the raster and shows its frame.
      double w = 0, h = 0;
      GetFrameSize(w, h);
      Log::Get(kRasterChannel)
          ->warn("the picture of the raster at (%g, %g) cannot be read from \"%s\": it shows as its frame of "
                 "%g x %g mm",
                 m_origin.x, m_origin.y, tvhost::text::toUtf8(m_sourceFile).value_or("?").c_str(), w, h);
    }
  }
  return m_raster.get();
}

bool MdRaster::SaveImage(const std::wstring& path, const std::wstring& like) const {
  const CSRaster* raster = GetRaster();
  std::string bytes;
  // Each step runs only if the one before it succeeded, so a picture that fails to encode never
  // touches the file at `path`.
  const bool saved = raster && encodePng(*raster, bytes) && !path.empty() &&
                     savePicture(tvhost::text::pathBytes(path), bytes,
                                 like.empty() ? std::string() : tvhost::text::pathBytes(like));
  tvhost::LogEvent("raster-save path=" + tvhost::Quote(path) + " answer=" + (saved ? "1" : "0"));
  return saved;
}

void MdRaster::SetPlacement(const GkCartPoint& origin, double angle, double scale) {
  m_origin = origin;
  m_angle = angle;
  m_scale = scale;
}

// Takes both measures or neither: one that is zero, negative or not finite sets both to 0, which
// GetFrameSize reads as not given.
void MdRaster::SetSize(double width, double height) {
  const bool given = width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
  m_width = given ? width : 0;
  m_height = given ? height : 0;
}

// Gives the size in millimetres from the first source that has one: the picture's pixels, the size
// set on the raster, then the reach of the clip contour. Failing all three it is kEmptyFrame.
void MdRaster::GetFrameSize(double& width, double& height) const {
  int pixelsX = 0, pixelsY = 0;
  double dpiX = 0, dpiY = 0;
  if (const CSRaster* raster = GetRaster()) {
    raster->GetSourceSize(pixelsX, pixelsY);
    raster->GetResolution(dpiX, dpiY);
  }
  if (pixelsX > 0 && pixelsY > 0 && dpiX > 0 && dpiY > 0) {
    const double scale = m_scale > 0 ? m_scale : 1.0;
    // 25.4 mm to the inch: 600 pixels at 300 dpi and scale 2 give 101.6 mm.
    width = pixelsX * 25.4 / dpiX * scale;
    height = pixelsY * 25.4 / dpiY * scale;
    return;
  }
  if (m_width > 0 && m_height > 0) {
    width = m_width;
    height = m_height;
    return;
  }
  // Set before the contour is tried, so each way out below leaves a usable size.
  width = height = kEmptyFrame;
  const GkCurve* clip = m_clip ? m_clip->GetCurve() : nullptr;
  if (!clip)
    return;
  // How far the contour reaches from the origin along the raster's axes:
  // the part of the picture the drawing shows.
  const double a = m_angle * Math::DEGRAD;
  const double down = (m_flags & flagReversedV) ? -1.0 : 1.0;
  const GkVector u(std::cos(a), std::sin(a)), v(-std::sin(a) * down, std::cos(a) * down);
  // Starting from 0 leaves out the parts of the contour that lie behind the origin.
  double reachU = 0, reachV = 0;
  const double t0 = clip->GetTMin(), t1 = clip->GetTMax();
  // Samples 65 points including both ends, so the reach of a curved contour is approximate.
  for (int i = 0; i <= 64; ++i) {
    const GkCartPoint p = clip->PointOn(t0 + (t1 - t0) * i / 64);
    const GkVector d(p.x - m_origin.x, p.y - m_origin.y);
    reachU = std::max(reachU, d.x * u.x + d.y * u.y);
    reachV = std::max(reachV, d.x * v.x + d.y * v.y);
  }
  if (reachU > 0 && reachV > 0 && std::isfinite(reachU) && std::isfinite(reachV)) {
    width = reachU;
    height = reachV;
  }
}

// Boxes the four corners of the turned frame. At 90 degrees, 100 by 50 gives u = (0, 100) and v =
// (-50, 0), so the box spans 50 to the left of the origin and 100 above it.
void MdRaster::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  double w = 0, h = 0;
  GetFrameSize(w, h);
  const double a = m_angle * Math::DEGRAD;
  // A reversed second axis runs the picture downwards from its origin.
  const double down = (m_flags & flagReversedV) ? -1.0 : 1.0;
  const GkVector u(std::cos(a) * w, std::sin(a) * w), v(-std::sin(a) * h * down, std::cos(a) * h * down);
  rect.Include(m_origin);
  rect.Include(m_origin + u);
  rect.Include(m_origin + v);
  rect.Include(m_origin + u + v);
}

void MdRaster::SetViewState(ViewState state) {
  m_viewState = state;
  if (m_keepClip)
    m_keepClip(m_viewState, m_clip ? m_clip->GetCurve() : nullptr);
}

// Takes the contour over and deletes the one before; null removes the clip. The keeper, if set,
// hears of both.
void MdRaster::SetClipContour(MdGeoContour* contour) {
  m_clip.reset(contour);
  if (m_keepClip)
    m_keepClip(m_viewState, m_clip ? m_clip->GetCurve() : nullptr);
}

namespace tvhost::model {

std::unique_ptr<MdViewObj> rasterViewObjectOf(const Record& r) {
  uint32_t flags = 0;
  if (r.boolean("embedded", false))
    flags |= MdRaster::flagEmbedded;
  if (r.boolean("flipped", false))
    flags |= MdRaster::flagReversedV;
  auto raster = std::make_unique<MdRaster>(r.text("file"), flags);
  raster->SetPlacement(GkCartPoint(r.real("x"), r.real("y")), r.real("angle"), r.real("scale", 1));
  raster->SetSize(r.real("width"), r.real("height"));
  if (const Record* layer = r.ref("layer"))
    raster->SetLayer(int(layer->integer("number")));
  raster->SetViewState(MdRaster::ViewState(r.integer("viewState", MdRaster::eFullView)));
  // A clip that is no contour is ignored and freed with `clip`.
  if (std::unique_ptr<GkCurve> clip = curveOf(r.text("clip")))
    if (auto* contour = dynamic_cast<GkContour*>(clip.get())) {
      // Released only once the cast has succeeded, since the new MdGeoContour now holds the same
      // curve.
      clip.release();
      raster->SetClipContour(new MdGeoContour(contour, WsStyleId(1)));
    }
  // The keeper holds this bare pointer and writes through it, so the record must outlive the
  // raster object.
  Record* kept = const_cast<Record*>(&r);
  // Installed last, so that setting the stored view state and clip above does not write them back
  // and mark the record as updated.
  raster->KeepClipIn([kept](MdRaster::ViewState state, const GkCurve* contour) {
    kept->setInt("viewState", state);
    kept->setText("clip", contour ? curveText(*contour) : std::wstring());
    kept->markUpdated();
  });
  return raster;
}

}  // namespace tvhost::model
