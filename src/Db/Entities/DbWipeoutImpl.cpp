/*
 * Reads, writes and draws a wipeout as a raster image whose area hides what lies below. The filing
 * methods lean on the raster image code but use the wipeout's own subclass names, and both readers
 * repair the image size after loading. Drawing takes the boundary from the image, fills it in the
 * background colour, then lays the frame over it. A clip polygon that crosses itself is first
 * split into triangles, and a pass for extents alone skips the fill and draws just the outline.
 */
#include "Entities/DbWipeoutImpl.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbWipeout.h>
#include <QV/Ge/GeClipUtils.h>
#include <QV/Ge/GeContext.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>

#include <vector>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbWipeout";
constexpr wchar_t kXmlName[] = L"QvDbWipeout";
// The regeneration type of a drawing asked only for its box.
constexpr int kExtentsPass = 7;
// What the mask asks of the vectorizer: no shading, drawn in the
// background colour over what lies below.
constexpr unsigned kMaskDrawFlags = 0x2012010;
constexpr double kSmallestSize = 0.5;
// A polygon needs this many points, the closing one included, to cross
// itself.
constexpr unsigned kCrossablePoints = 5;

// Frames are shown on screen unless WIPEOUTFRAME is 0, and plotted only
// when it is 1; without a database they always show.
bool frameShown(QVGiWorldDraw* draw) {
  QVGiContext* context = draw->context();
  QVDbDatabase* database = context != nullptr ? context->database() : nullptr;
  if (database == nullptr)
    return true;
  const short frame = database->getWIPEOUTFRAME();
  // With WIPEOUTFRAME at 2 the frame shows on screen but not on a plot, since plotting wants
  // exactly 1 and the screen accepts anything but 0.
  return context->isPlotGeneration() ? frame == 1 : frame != 0;
}

QVCmEntityColor backgroundOf(QVGiWorldDraw* draw) {
  // Without a context the background counts as 0, which is black.
  const unsigned background = draw->context() != nullptr ? draw->context()->paletteBackground() : 0;
  QVCmEntityColor color;
  color.setColorMethod(QVCmEntityColor::kByColor);
  // The lowest byte goes in first: 0xFF8000 is passed on as 0, 128, 255.
  color.setRGB(static_cast<unsigned char>(background & 0xFF), static_cast<unsigned char>((background >> 8) & 0xFF),
               static_cast<unsigned char>((background >> 16) & 0xFF));
  return color;
}

}  // namespace

QVDbWipeoutImpl::QVDbWipeoutImpl() { m_size = QVGeVector2d(1.0, 1.0); }

QVDbWipeoutImpl::~QVDbWipeoutImpl() = default;

QVDbWipeoutImpl* QVDbWipeoutImpl::getImpl(const QVDbWipeout* wipeout) {
  return dynamic_cast<QVDbWipeoutImpl*>(QVDbObjectImpl::getImpl(wipeout));
}

void QVDbWipeoutImpl::keepSizeUsable() {
  // The test is negated so that a NaN, which fails every comparison, is replaced as well. A width
  // of 0.5 stays, while 0.4 or a negative one becomes 1.0, not 0.5. Each axis is judged by itself.
  if (!(m_size.x >= kSmallestSize))
    m_size.x = 1.0;
  if (!(m_size.y >= kSmallestSize))
    m_size.y = 1.0;
}

QVDB::ErrorStatus QVDbWipeoutImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbRasterImageImpl::dwgInFields(filer);
  // The size is repaired even when the base reports an error, so a partly read object does not
  // keep an unusable one.
  keepSizeUsable();
  return status;
}

QVDB::ErrorStatus QVDbWipeoutImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  return QVDbRasterImageImpl::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbWipeoutImpl::dxfInFields(QVDbDxfFiler* filer) {
  // The raster image's own dxfInFields is passed over: only the part below it is read here, and
  // the raster groups follow once the wipeout's marker has been found.
  const QVDB::ErrorStatus status = QVDbImageImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Leaving here keeps the size as it was, because no raster groups have been read.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  dxfInRasterGroups(filer);
  keepSizeUsable();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbWipeoutImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbImageImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The overload with a name writes the raster groups under the wipeout's marker, the one
  // dxfInFields looks for.
  return QVDbRasterImageImpl::dxfOutFields(filer, QVDB::String(kSubclass));
}

void QVDbWipeoutImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbImageImpl::WriteXmlDump(filer);
  QVDbRasterImageImpl::WriteXmlDump(filer, QVDB::String(kXmlName));
}

bool QVDbWipeoutImpl::subWorldDraw(QVGiWorldDraw* draw) {
  const bool extentsPass = draw->regenType() == kExtentsPass;
  QVArray<int> faces;
  QVGePoint3dArray triangles;
  bool crossed = false;
  if (!extentsPass && getClipBoundaryType() == QVDbRasterImage::kPoly && m_clipBoundary.size() >= kCrossablePoints) {
    const unsigned corners = polygonCorners(m_clipBoundary);
    // Triangles replace the outline only if the split yields a positive result; otherwise crossed
    // stays false and the mask is drawn as a plain polygon.
    if (QVGeClipUtils::isPolygonSelfIntersections(m_clipBoundary.data(), corners, QVGeContext::gTol))
      crossed = QVGeClipUtils::fixPolygonSelfIntersections(m_clipBoundary.data(), corners, faces, triangles,
                                                           getPixelToModelTransform()) > 0;
  }
  // For extents the outline is drawn even with WIPEOUTFRAME at 0, as the mask is skipped and
  // nothing else would give the box a size.
  const bool frame = extentsPass || frameShown(draw);

  QVGePoint3dArray boundary;
  getVertices(dynamic_cast<const QVDbRasterImage*>(publicObject()), boundary, true);
  // This also guards the next step, where size() - 1 would wrap round on an empty array.
  if (boundary.size() < 2)
    return true;
  // An open polygon is closed here, so that its last edge is framed too.
  if (!boundary[boundary.size() - 1].isEqualTo(boundary[0], QVGeContext::gTol))
    boundary.push_back(QVGePoint3d(boundary[0]));

  QVGiSubEntityTraits& traits = draw->subEntityTraits();
  if (!extentsPass) {
    // Traits apply to the geometry drawn after them, so they are set before the shell or polygon.
    traits.setDrawFlags(kMaskDrawFlags);
    traits.setTrueColor(backgroundOf(draw));
    traits.setFillType(kQVGiFillAlways);
    traits.setSelectionFlags(QVGiSubEntityTraits::kSelectionIgnore);
    if (crossed) {
      // No edge of the triangles may show.
      const std::vector<unsigned char> hidden(static_cast<std::size_t>(faces.size() / 4) * 3, 0);
      // Each triangle takes four entries in faces, a count and three corners, so 8 entries make 2
      // triangles and 6 zero flags, one per edge.
      QVGiEdgeData edges;
      edges.setVisibility(hidden.data());
      draw->geometry().shell(triangles.size(), triangles.data(), faces.size(), faces.data(), &edges, nullptr,
                             nullptr, nullptr, true);
      edges.clear();
    } else {
      // The closing point is left out because polygon closes itself: a rectangle held as 5 points
      // is passed as 4.
      draw->geometry().polygon(boundary.size() - 1, boundary.data());
    }
  }
  if (frame) {
    if (!extentsPass) {
      // The mask left the background colour and the selection block behind. Without this reset the
      // frame would blend into the background and could not be picked.
      traits.setTrueColor(entityColor());
      traits.setSelectionFlags(QVGiSubEntityTraits::kNoSelectionFlags);
    }
    // Each edge is a polyline of its own, so 5 points give 4 calls, starting at points 0 to 3.
    // Writing i + 1 on the left avoids an unsigned subtraction.
    for (unsigned i = 0; i + 1 < boundary.size(); ++i)
      draw->geometry().polyline(2, boundary.data() + i, nullptr, -1);
  }
  return true;
}
