/*
 * Holds the clip boundary of a block reference, files it as DWG, DXF and XML, and hands it to the
 * graphics side through getDefinition. When the clip is inverted, invertedClip supplies a ring
 * that runs along the boundary, through a narrow slit and around an enclosing box; it is computed
 * on demand and kept in m_invertedPoints. Files hold neither the inverted flag nor the ring:
 * convertOnSave puts the flag into a round-trip section and convertOnLoad takes it back. Readers
 * and writers share one field order and have to be changed together.
 */
#include "Objects/DbSpatialFilterImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeClipUtils.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeTol.h>
#include <QV/Gi/GiClipBoundary.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Entity/ObjectExtents.h"
#include "SymbolTables/RoundTripSections.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbSpatialFilter";
// The round-trip section that keeps the inverted flag through files.
constexpr wchar_t kInvertedSection[] = L"InvertedClip";
constexpr int kBoolCode = 290;

// DXF groups.
constexpr int kCountCode = 70;
constexpr int kPointCode = 10;
constexpr int kNormalCode = 210;
constexpr int kOriginCode = 11;
constexpr int kEnabledCode = 71;
constexpr int kFrontOnCode = 72;
constexpr int kTransformCode = 40;
constexpr int kBackOnCode = 73;
constexpr int kBackDistanceCode = 41;
constexpr int kInvertedCode = 290;
constexpr int kInvertedCountCode = 170;
constexpr int kInvertedPointCode = 12;
// Three rows of four values per matrix, two matrices.
constexpr int kMatrixValues = 12;
// Twelve values for the inverse block transform and twelve for the clip-space transform, 24 in
// all.
constexpr int kTransformValues = 2 * kMatrixValues;

// A DWG point is two raw doubles.
constexpr std::uint64_t kPointBits = 128;
// Matrices count as singular only when degenerate.
constexpr QVGeTol kSingularTol(1e-300, 1e-300);
// Half the width of the slit that joins an inverted boundary to its box.
constexpr double kSlitHalfWidth = 4e-5;
constexpr double kFarAway = std::numeric_limits<double>::max();
// How much the measured extents grow on each side.
constexpr double kGrowthFactor = 0.05;
constexpr double kGrowthDistance = 1e10;

// Decides whether the inverted flag and ring are part of the data. Readers and writers both ask
// it, so that they agree on where the data ends.
bool isFileFiler(const QVDbFiler* filer) { return filer->filerType() == QVDB::kFileFiler; }

// Fills the upper three rows, row by row; the last row of the matrix is not stored and is not
// touched.
void readMatrix(QVDbDwgFiler* filer, QVGeMatrix3d& matrix) {
  for (unsigned row = 0; row < 3; ++row)
    for (unsigned col = 0; col < 4; ++col)
      matrix(row, col) = filer->ReadDouble();
}

void writeMatrix(QVDbDwgFiler* filer, const QVGeMatrix3d& matrix) {
  for (unsigned row = 0; row < 3; ++row)
    for (unsigned col = 0; col < 4; ++col)
      filer->WriteDouble(matrix(row, col));
}

void dxfOutMatrix(QVDbDxfFiler* filer, const QVGeMatrix3d& matrix) {
  for (unsigned row = 0; row < 3; ++row)
    for (unsigned col = 0; col < 4; ++col)
      filer->WriteDouble(kTransformCode, matrix(row, col));
}

void xmlOutMatrix(IQVXmlDBFiler& filer, const QVGeMatrix3d& matrix, const wchar_t* name) {
  for (unsigned row = 0; row < 3; ++row)
    for (unsigned col = 0; col < 4; ++col) {
      double value = matrix(row, col);
      filer.WriteDouble(value, name, -1, false);
    }
}

// A 16-bit count of the points that follow, refused when negative or beyond
// the data.
bool readPointCount(QVDbDwgFiler* filer, const QVDbObjectId& id, unsigned& count) {
  const short read = filer->ReadInt16();
  // The check comes before the caller sizes its array, so a damaged count cannot cause a huge
  // allocation. Five points, for example, stand for 640 bits.
  if (read < 0 || !filer->bitsCover(static_cast<std::uint64_t>(read), kPointBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "spatial filter",
                            static_cast<unsigned long long>(id.handle()), static_cast<long long>(read));
    return false;
  }
  // Set on success alone; after a refusal the caller's count is as before.
  count = static_cast<unsigned>(read);
  return true;
}

// Puts the identity in place of a singular matrix, for callers that need a transform that can be
// inverted. The stored matrix stays as read, so it is written back unchanged.
QVGeMatrix3d safe(const QVGeMatrix3d& matrix) {
  return matrix.isSingular(kSingularTol) ? QVGeMatrix3d::kIdentity : matrix;
}

// --- geometry of the inverted ring

QVGeVector2d unit(const QVGeVector2d& v) {
  const double length = std::hypot(v.x, v.y);
  // A zero vector stays zero instead of being divided by its length; (3, 4) becomes (0.6, 0.8).
  return length > 0.0 ? QVGeVector2d(v.x / length, v.y / length) : QVGeVector2d(0.0, 0.0);
}

// Positive when b lies counterclockwise of a, zero when they are parallel.
double cross(const QVGeVector2d& a, const QVGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// The distance from p to the segment from a to b.
double distanceToSegment(const QVGePoint2d& p, const QVGePoint2d& a, const QVGePoint2d& b) {
  const QVGeVector2d ab = b - a;
  const double lengthSqrd = ab.lengthSqrd();
  // The place of p's projection along the segment, 0 at a and 1 at b. A segment of no length takes
  // 0, which measures to a. With a (0, 0), b (4, 0) and p (5, 3), t is 20 / 16 = 1.25, cut to 1,
  // so the distance is taken to b: about 3.16.
  double t = lengthSqrd > 0.0 ? ((p - a).x * ab.x + (p - a).y * ab.y) / lengthSqrd : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return p.distanceTo(a + ab * t);
}

// Where the segment from a to b meets the unbounded line through `on` along
// `direction`; false when they are parallel or the crossing lies outside the
// segment (by more than the point tolerance).
bool segmentMeetsLine(const QVGePoint2d& a, const QVGePoint2d& b, const QVGePoint2d& on, const QVGeVector2d& direction,
                      QVGePoint2d& point) {
  const QVGeVector2d ab = b - a;
  const double denominator = cross(ab, direction);
  const double length = std::hypot(ab.x, ab.y);
  // The bound grows with the segment's length, so for a unit direction the test depends on the
  // angle between the two and not on how long the segment is.
  if (length == 0.0 || std::fabs(denominator) <= QVGeContext::gTol.equalVector() * length)
    return false;
  // Taking the cross product with the direction removes the unknown position along the line. For a
  // (0, 0), b (10, 0), a line through (4, 5) and direction (0, -1), this is -4 / -10 = 0.4, which
  // gives the point (4, 0).
  const double t = cross(on - a, direction) / denominator;
  // The point tolerance is a distance; divided by the length it becomes a share of the segment, as
  // t is.
  const double slack = QVGeContext::gTol.equalPoint() / length;
  if (t < -slack || t > 1.0 + slack)
    return false;
  point = a + ab * t;
  return true;
}

}  // namespace

QVDbSpatialFilterImpl::QVDbSpatialFilterImpl() = default;

QVDbSpatialFilterImpl::~QVDbSpatialFilterImpl() = default;

QVDbSpatialFilterImpl* QVDbSpatialFilterImpl::getImpl(const QVDbSpatialFilter* filter) {
  // The cast is not checked, so the filter must have been built with this implementation class.
  return static_cast<QVDbSpatialFilterImpl*>(QVDbObjectImpl::getImpl(filter));
}

// --- the clip

const QVGeExtents3d& QVDbSpatialFilterImpl::clipExtents() const {
  if (m_clipExtentsCached)
    return m_clipExtents;
  // A single point spans no box, so callers must see to it that there are two; invertedClip does
  // so before it calls.
  if (m_points.size() < 2)
    throw std::runtime_error(QVDB::DbMessages::kClipExtentsNeedTwoPoints);
  QVGeExtents2d box;
  for (const QVGePoint2d& point : m_points)
    box.addPoint(point);
  // A plane that is switched off opens its side of the box to the no-clip distance, so the stored
  // distance has no effect then.
  const double low = m_clippingBack ? m_backClip : -kNoClipPlane;
  const double high = m_clippingFront ? m_frontClip : kNoClipPlane;
  m_clipExtents.set(QVGePoint3d(box.minPoint().x, box.minPoint().y, low),
                    QVGePoint3d(box.maxPoint().x, box.maxPoint().y, high));
  m_clipExtentsCached = true;
  return m_clipExtents;
}

QVGeMatrix3d QVDbSpatialFilterImpl::getSafeClipMatrix() const { return safe(m_clipSpace); }

QVGeMatrix3d QVDbSpatialFilterImpl::getSafeInvBlockMatrix() const { return safe(m_inverseBlock); }

QVGeExtents3d QVDbSpatialFilterImpl::referenceExtents() const {
  QVGeExtents3d extents;
  // Walks two owners up from the filter, to its owner and then to that object's owner, which has
  // to be a block reference. A break anywhere in this chain returns the extents as first
  // constructed.
  auto* self = dynamic_cast<QVDbObject*>(objectId().openObject());
  auto* owner = self != nullptr ? dynamic_cast<QVDbObject*>(self->ownerId().openObject()) : nullptr;
  auto* reference = owner != nullptr ? dynamic_cast<QVDbObject*>(owner->ownerId().openObject()) : nullptr;
  QVRxClass* referenceClass = dwgClassMapDesc(L"AcDbBlockReference");
  if (reference == nullptr || referenceClass == nullptr || !reference->isKindOf(referenceClass))
    return extents;
  // The reference is measured as drawn without this filter's inverted clip.
  auto* self2 = const_cast<QVDbSpatialFilterImpl*>(this);
  // Puts both flags back when the function is left, also by an exception. It is built before the
  // flags are cleared because it has to capture their old values.
  struct Restore {
    QVDbSpatialFilterImpl* filter;
    bool inverted, enabled;
    ~Restore() {
      filter->m_inverted = inverted;
      filter->m_enabled = enabled;
    }
  } restore{self2, m_inverted, m_enabled};
  self2->m_inverted = false;
  self2->m_enabled = false;
  // The measuring calculator cannot draw yet (its setContext is not
  // implemented), so the box is never valid here and the reference's
  // transform is not needed.
  getObjectExtents<QVGiFastExtCalcForSpatialFilter>(reference, extents);
  return extents;
}

const QVGePoint2dArray& QVDbSpatialFilterImpl::invertedClip() const {
  // A ring already computed or read is returned without another look at m_points, so code that
  // changes the boundary has to empty this array.
  if (!m_invertedPoints.empty())
    return m_invertedPoints;
  // Too few points for a box or a ring: the boundary itself is the answer, and nothing is stored.
  if (m_points.size() < 2)
    return m_points;
  QVGeExtents3d extents = referenceExtents();
  if (!extents.isValidExtents())
    extents = clipExtents();
  const QVGeExtents2d box(QVGePoint2d(extents.minPoint().x, extents.minPoint().y),
                          QVGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
  // The ring is appended to the array passed in, which is known to be empty here.
  if (qvdbComputeInvertedClip(m_points, box, m_invertedPoints))
    return m_invertedPoints;
  // A ring that fails the validity test may have left points behind. They are replaced by the
  // plain boundary, which then also serves later calls.
  m_invertedPoints = m_points;
  return m_points;
}

void QVDbSpatialFilterImpl::getDefinition(QVGiClipBoundary& boundary, bool& enabled, bool forPlot) const {
  boundary.m_vNormal = m_normal;
  boundary.m_ptPoint = m_origin;
  // An inverted clip is passed on as an ordinary closed boundary: the ring itself leaves the
  // inside of the original boundary out.
  boundary.m_Points = m_inverted ? invertedClip() : m_points;
  boundary.m_xToClipSpace = getSafeClipMatrix();
  boundary.m_xInverseBlockRefXForm = getSafeInvBlockMatrix();
  // The distances are copied even when their planes are off; the two flags below tell whether they
  // count.
  boundary.m_dFrontClipZ = m_frontClip;
  boundary.m_dBackClipZ = m_backClip;
  boundary.m_bClippingFront = m_clippingFront;
  boundary.m_bClippingBack = m_clippingBack;
  const QVDbDatabase* db = database();
  const short frame = db != nullptr ? db->xclipframe() : 0;
  // For plotting, only a setting of 1 draws the frame; on screen any setting but 0 does. A setting
  // of 2 thus shows the frame on screen and leaves it off the plot. Without a database no frame is
  // drawn.
  boundary.m_bDrawBoundary = db != nullptr && (forPlot ? frame == 1 : frame != 0);
  enabled = m_enabled;
}

// --- DWG: the points, the normal and origin, the flags and distances, the
// two matrices, and for filers other than files the inverted points.

QVDB::ErrorStatus QVDbSpatialFilterImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbObjectImpl::dwgInFields(filer);
  unsigned count = 0;
  if (!readPointCount(filer, objectId(), count))
    return QVDB::eDwgObjectImproperlyRead;
  m_points.resize(count, QVGePoint2d(0.0, 0.0));
  for (QVGePoint2d& point : m_points)
    point = filer->ReadPoint2d();
  m_normal = filer->ReadVector3d();
  m_origin = filer->ReadPoint3d();
  m_enabled = filer->ReadInt16() != 0;
  m_clippingFront = filer->ReadInt16() != 0;
  // The distance is present only when its flag is set. Reading it regardless would shift
  // everything after it by one double.
  m_frontClip = m_clippingFront ? filer->ReadDouble() : kNoClipPlane;
  m_clippingBack = filer->ReadInt16() != 0;
  m_backClip = m_clippingBack ? filer->ReadDouble() : kNoClipPlane;
  readMatrix(filer, m_inverseBlock);
  readMatrix(filer, m_clipSpace);
  // A file ends here. The inverted flag arrives later, through convertOnLoad.
  if (isFileFiler(filer))
    return QVDB::eOk;
  m_inverted = filer->ReadBool();
  // The count and points of the ring follow a true flag only, as dwgOutFields writes them.
  if (!m_inverted)
    return QVDB::eOk;
  if (!readPointCount(filer, objectId(), count))
    return QVDB::eDwgObjectImproperlyRead;
  m_invertedPoints.resize(count, QVGePoint2d(0.0, 0.0));
  for (QVGePoint2d& point : m_invertedPoints)
    point = filer->ReadPoint2d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSpatialFilterImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const bool withInverted = !isFileFiler(filer) && m_inverted;
  // Taken before anything is written: computing the ring may throw, and its size has to pass the
  // check below. A refusal therefore leaves the filer without a half-written object.
  const QVGePoint2dArray* inverted = withInverted ? &invertedClip() : nullptr;
  if (m_points.size() > kMaxPoints || (inverted != nullptr && inverted->size() > kMaxPoints))
    return QVDB::eInvalidInput;
  QVDbObjectImpl::dwgOutFields(filer);
  filer->WriteInt16(static_cast<short>(m_points.size()));
  for (const QVGePoint2d& point : m_points)
    filer->WritePoint2d(point);
  filer->WriteVector3d(m_normal);
  filer->WritePoint3d(m_origin);
  filer->WriteInt16(m_enabled ? 1 : 0);
  filer->WriteInt16(m_clippingFront ? 1 : 0);
  if (m_clippingFront)
    filer->WriteDouble(m_frontClip);
  filer->WriteInt16(m_clippingBack ? 1 : 0);
  if (m_clippingBack)
    filer->WriteDouble(m_backClip);
  writeMatrix(filer, m_inverseBlock);
  writeMatrix(filer, m_clipSpace);
  if (isFileFiler(filer))
    return QVDB::eOk;
  filer->WriteBool(m_inverted);
  if (inverted == nullptr)
    return QVDB::eOk;
  // Cannot wrap to a negative count as long as kMaxPoints fits in 16 signed bits, because the size
  // was checked above.
  filer->WriteInt16(static_cast<short>(inverted->size()));
  for (const QVGePoint2d& point : *inverted)
    filer->WritePoint2d(point);
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbSpatialFilterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbFilterImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(QVDB::String(kSubclass)))
    return QVDB::eOk;
  // A bad count or a broken matrix run is remembered here while reading goes on, so the remaining
  // groups are still taken in before the status is returned.
  QVDB::ErrorStatus result = QVDB::eOk;
  unsigned index = 0;
  // Group 40 carries both the front distance and the matrices. This stays true until group 73 is
  // met, and the front distance is written ahead of that group.
  bool frontPart = true;
  bool frontRead = false;
  // A count gives the size of its array; each point fills the next place,
  // and points beyond the count are dropped.
  const auto resize = [&](QVGePoint2dArray& points) {
    const short count = filer->ReadInt16();
    if (count < 0)
      result = QVDB::eBadDxfSequence;
    points.resize(count < 0 ? 0u : static_cast<unsigned>(count), QVGePoint2d(0.0, 0.0));
    // Both arrays share this index, so the points of one array must all come before the count of
    // the other.
    index = 0;
  };
  const auto fill = [&](QVGePoint2dArray& points) {
    QVGePoint2d point;
    // Read into a local first, so that a surplus point is taken from the filer even though it is
    // dropped.
    filer->ReadPoint2d(point);
    if (index < points.size())
      points[index++] = point;
  };
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kCountCode:
        resize(m_points);
        break;
      case kPointCode:
        fill(m_points);
        break;
      case kInvertedCountCode:
        resize(m_invertedPoints);
        break;
      case kInvertedPointCode:
        fill(m_invertedPoints);
        break;
      case kOriginCode:
        filer->ReadPoint3d(m_origin);
        break;
      case kNormalCode:
        filer->ReadVector3d(m_normal);
        break;
      case kEnabledCode:
        m_enabled = filer->ReadInt16() != 0;
        break;
      case kFrontOnCode:
        m_clippingFront = filer->ReadInt16() != 0;
        break;
      case kBackOnCode:
        m_clippingBack = filer->ReadInt16() != 0;
        frontPart = false;
        break;
      case kTransformCode: {
        // With the front plane on, the writer gives 72, 40, 73 and then the matrices, so the first
        // 40 is the distance. With it off there is no 40 before 73, and the first one met already
        // belongs to a matrix.
        if (frontPart && !frontRead) {
          m_frontClip = filer->ReadDouble();
          frontRead = true;
          break;
        }
        // This value and the next 23, all of group 40: the inverse block
        // transform, then the clip-space transform, row by row.
        for (int i = 0; i < kTransformValues; ++i) {
          if (i > 0) {
            // Data that ends within the run stops it without an error; the matrix elements not
            // reached keep their values.
            if (filer->atEOF())
              break;
            if (filer->nextItem() != kTransformCode) {
              result = QVDB::eBadDxfSequence;
              // The group that broke the run is given back, so that the outer loop meets it again
              // and handles it by its own code.
              filer->pushBackItem();
              break;
            }
          }
          QVGeMatrix3d& matrix = i < kMatrixValues ? m_inverseBlock : m_clipSpace;
          const int at = i % kMatrixValues;
          // For i = 17 the matrix is m_clipSpace and the place is 5, which is row 1, column 1.
          matrix(static_cast<unsigned>(at / 4), static_cast<unsigned>(at % 4)) = filer->ReadDouble();
        }
        break;
      }
      case kBackDistanceCode:
        m_backClip = filer->ReadDouble();
        break;
      case kInvertedCode:
        m_inverted = filer->ReadBool();
        break;
      default:
        break;
    }
  }
  return result;
}

QVDB::ErrorStatus QVDbSpatialFilterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const bool withInverted = !isFileFiler(filer) && m_inverted;
  // As for DWG, the ring is settled and measured before the first group goes out.
  const QVGePoint2dArray* inverted = withInverted ? &invertedClip() : nullptr;
  if (m_points.size() > kMaxPoints || (inverted != nullptr && inverted->size() > kMaxPoints))
    return QVDB::eInvalidInput;
  const QVDB::ErrorStatus status = QVDbFilterImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  filer->WriteInt16(kCountCode, static_cast<short>(m_points.size()));
  for (const QVGePoint2d& point : m_points)
    filer->WritePoint2d(kPointCode, point);
  filer->WriteVector3d(kNormalCode, m_normal);
  filer->WritePoint3d(kOriginCode, m_origin);
  filer->WriteInt16(kEnabledCode, m_enabled ? 1 : 0);
  filer->WriteInt16(kFrontOnCode, m_clippingFront ? 1 : 0);
  // Has to precede group 73, since dxfInFields tells this 40 from those of the matrices by that
  // order.
  if (m_clippingFront)
    filer->WriteDouble(kTransformCode, m_frontClip);
  filer->WriteInt16(kBackOnCode, m_clippingBack ? 1 : 0);
  if (m_clippingBack)
    filer->WriteDouble(kBackDistanceCode, m_backClip);
  dxfOutMatrix(filer, m_inverseBlock);
  dxfOutMatrix(filer, m_clipSpace);
  if (isFileFiler(filer))
    return QVDB::eOk;
  filer->WriteBool(kInvertedCode, m_inverted);
  if (inverted == nullptr)
    return QVDB::eOk;
  // The count goes before the points because the reader sizes its array from it and drops points
  // that find no place.
  filer->WriteInt16(kInvertedCountCode, static_cast<short>(inverted->size()));
  for (const QVGePoint2d& point : *inverted)
    filer->WritePoint2d(kInvertedPointCode, point);
  return QVDB::eOk;
}

void QVDbSpatialFilterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  filer.WriteUInt32(m_points.size(), L"PointsSize", kCountCode, false);
  for (QVGePoint2d& point : m_points)
    filer.WritePoint2d(point.x, point.y, L"Point", -1, false);
  filer.WriteVector3d(m_normal.x, m_normal.y, m_normal.z, L"Normal", kNormalCode, false);
  filer.WritePoint3d(m_origin.x, m_origin.y, m_origin.z, L"BasePoint", kOriginCode, false);
  filer.WriteBool(m_enabled, L"Enabled", 280, false);
  filer.WriteBool(m_clippingFront, L"ClippingFront", 281, false);
  if (m_clippingFront)
    filer.WriteDouble(m_frontClip, L"FrontClipZ", kTransformCode, false);
  filer.WriteBool(m_clippingBack, L"ClippingBack", 282, false);
  if (m_clippingBack)
    filer.WriteDouble(m_backClip, L"BackClipZ", kBackDistanceCode, false);
  xmlOutMatrix(filer, m_inverseBlock, L"InverseBlockRefXForm");
  xmlOutMatrix(filer, m_clipSpace, L"ToClipSpace");
  filer.WriteBool(m_inverted, L"InvertedClip", kInvertedCode, false);
  if (!m_inverted)
    return;
  // Unlike the file formats, the dump lists the ring whenever the clip is inverted, computing it
  // if none is held yet.
  const QVGePoint2dArray& inverted = invertedClip();
  filer.WriteUInt32(inverted.size(), L"InvertedClipPointsSize", -1, false);
  for (QVGePoint2d point : inverted)
    filer.WritePoint2d(point.x, point.y, L"InvertedClipPoint", -1, false);
}

// --- the inverted flag through files

void QVDbSpatialFilterImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  if (objectId().isNull())
    return;
  resbuf* section = nullptr;
  // Only the flag is kept, as one boolean behind the section's name; the ring is computed again
  // when it is next needed. When the clip is not inverted, the null section is still passed on
  // below.
  if (m_inverted) {
    section = newRb(QVDB::RoundTrip::kSectionCode);
    ResBufHelper::setString(section, QVDB::String(kInvertedSection));
    section->next = newRb(kBoolCode);
    ResBufHelper::setBool(section->next, true);
  }
  // A save repeated on the same drawing replaces what the last one wrote.
  QVDB::RoundTrip::replaceSections(object, {kInvertedSection}, section);
}

void QVDbSpatialFilterImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object);
  if (xrecord == nullptr)
    return;
  ResBufChain chain = rbChainOf(*xrecord);
  // Takes the section out of the chain, leaving the other sections in it.
  const ResBufChain section = QVDB::RoundTrip::cutSection(chain, kInvertedSection);
  if (!section)
    return;
  // The section can turn the flag on but does not turn it off.
  if (section->next != nullptr && QVDB::RoundTrip::integerValue(section->next) != 0)
    m_inverted = true;
  // The xrecord is stored without the section, so that from here on the member is the one place
  // that holds the flag.
  QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
}

// --- the extents calculator

void QVGiFastExtCalcForSpatialFilter::setContext(QVGiContextForDb*) { QV_NOT_IMPLEMENTED("setContext"); }

void QVGiFastExtCalcForSpatialFilter::draw(const QVGiDrawable*) { QV_NOT_IMPLEMENTED("draw"); }

void QVGiFastExtCalcForSpatialFilter::getExtents(QVGeExtents3d& extents) const {
  extents = m_extents;
  // When nothing was measured, a single point at the origin stands in, so there is always a box to
  // grow.
  if (!extents.isValidExtents())
    extents.set(QVGePoint3d(0.0, 0.0, 0.0), QVGePoint3d(0.0, 0.0, 0.0));
  const QVGePoint3d& low = extents.minPoint();
  const QVGePoint3d& high = extents.maxPoint();
  // Either a fixed huge distance or 5 percent of the size in each direction: a side from 0 to 10
  // becomes -0.5 to 10.5.
  const QVGeVector3d grow = m_grow ? QVGeVector3d(kGrowthDistance, kGrowthDistance, kGrowthDistance)
                                   : (high - low) * kGrowthFactor;
  extents.set(low - grow, high + grow);
}

// --- the inverted ring and the validity of clip boundaries

bool qvdbComputeInvertedClip(const QVGePoint2dArray& boundary, const QVGeExtents2d& box, QVGePoint2dArray& result) {
  QVGePoint2dArray working;
  // Two points are opposite corners of a rectangle. (0, 0) and (4, 2) become (0, 2), (4, 2), (4,
  // 0), (0, 0).
  if (boundary.size() == 2) {
    const QVGePoint2d& p0 = boundary[0];
    const QVGePoint2d& p1 = boundary[1];
    working.push_back(QVGePoint2d(p0.x, p1.y));
    working.push_back(QVGePoint2d(p1.x, p1.y));
    working.push_back(QVGePoint2d(p1.x, p0.y));
    working.push_back(QVGePoint2d(p0.x, p0.y));
  } else {
    working = boundary;
  }
  const unsigned n = working.size();
  const QVGePoint2d& low = box.minPoint();
  const QVGePoint2d& high = box.maxPoint();
  // Clockwise from the lower left, so edge k runs from corner k to corner k + 1 and edge 0 is the
  // left side.
  const QVGePoint2d corners[4] = {QVGePoint2d(low.x, low.y), QVGePoint2d(low.x, high.y), QVGePoint2d(high.x, high.y),
                                  QVGePoint2d(high.x, low.y)};
  // Wraps any index into 0 to 3. The remainder of a negative number may be negative in C++, so 4
  // is added: -1 gives 3, and 5 gives 1.
  const auto corner = [&](int k) -> const QVGePoint2d& { return corners[((k % 4) + 4) % 4]; };

  // The vertex nearest to a box edge; ties go to the lower vertex, then to
  // the lower edge.
  double best = kFarAway;
  unsigned d = 0;
  int k = -1;
  for (unsigned i = 0; i < n; ++i)
    for (int edge = 0; edge < 4; ++edge) {
      const double distance = distanceToSegment(working[i], corner(edge), corner(edge + 1));
      if (distance < best) {
        best = distance;
        d = i;
        k = edge;
      }
    }
  // Still -1 when there was no vertex, or no distance below the starting value; the vertex and
  // edge used next would then mean nothing.
  if (k < 0)
    QV_FATAL();
  const QVGePoint2d pc = working[d];
  // Zero for a box edge of no length, in which case the foot below falls on the corner itself.
  const QVGeVector2d u = unit(corner(k + 1) - corner(k));
  // The foot of the nearest vertex on the edge's line, and the slit's
  // direction, the edge's turned by a quarter turn.
  const QVGePoint2d foot = corner(k) + u * ((pc - corner(k)).x * u.x + (pc - corner(k)).y * u.y);
  const QVGeVector2d across(u.y, -u.x);
  // The slit's first side runs straight between the vertex and its foot. The second lies a little
  // to one side of it, and these are the two candidates for that shift.
  const QVGeVector2d offsetA = u * -kSlitHalfWidth;
  const QVGeVector2d offsetB = u * kSlitHalfWidth;

  // The crossing of the slit's sides with the boundary nearest to the
  // vertex.
  QVGePoint2d crossing = pc;
  unsigned s = 0;
  QVGeVector2d offset = offsetA;
  double nearest = kFarAway;
  for (unsigned j = 0; j < n; ++j) {
    const QVGePoint2d& a = working[j];
    // The last vertex pairs with the first, so the closing segment is searched too.
    const QVGePoint2d& b = working[(j + 1) % n];
    for (const QVGeVector2d* side : {&offsetA, &offsetB}) {
      QVGePoint2d point;
      if (!segmentMeetsLine(a, b, pc + *side, across, point))
        continue;
      const double distance = point.distanceTo(pc);
      if (distance < nearest) {
        nearest = distance;
        crossing = point;
        // The crossing lies between vertex s and the one after it, which decides where the ring is
        // cut open.
        s = j;
        offset = *side;
      }
    }
  }

  // The nearest vertex first and the crossing on the closing segment: the
  // ring runs along the whole boundary back to the vertex, as when the
  // crossing comes before it.
  const bool wraps = d == 0 && s == n - 1 && n > 1;
  const bool crossingFirst = s < d || wraps;
  const unsigned last = wraps ? n : d;
  // Vertices up to lo are copied before the slit and those after hi behind it. When the crossing
  // comes first, hi is the nearest vertex, which is added on its own after the box. For a ring
  // that wraps, hi is n and nothing is copied afterwards.
  const unsigned lo = crossingFirst ? s : d;
  const unsigned hi = crossingFirst ? last : s;
  // At most the n vertices, four corners, the foot, the shifted foot and the crossing are added,
  // which makes n + 7 points.
  if (result.capacity() < result.size() + n + 7)
    result.reserve(result.size() + n + 7);
  for (unsigned i = 0; i <= lo && i < n; ++i)
    result.push_back(working[i]);
  if (crossingFirst) {
    result.push_back(crossing);
    result.push_back(foot + offset);
  } else {
    result.push_back(foot);
  }
  const unsigned first = result.size();
  // Starts at one end of the nearest edge and goes round the other three sides to its far end; for
  // edge 0 the corners are 0, 3, 2, 1.
  for (int c : {k, k - 1, k + 2, k + 1})
    result.push_back(corner(c));
  if (crossingFirst) {
    result.push_back(foot);
    // A ring that wraps ends where it began.
    if (!wraps)
      result.push_back(pc);
  } else {
    result.push_back(foot + offset);
    result.push_back(crossing);
  }
  // Round the box the way that does not run back over the slit.
  const QVGePoint2d& before = result[first - 1];
  const QVGePoint2d& after = result[first + 4];
  // Take a left box side from 0 to 10, entered at y = 4 and left at 3.99996. Going to corner y = 0
  // first makes the two stretches 4 + 6.00004, more than 10, so they overlap in the slit and the
  // corners are reversed. Left at 4.00004, the sum is 9.99996 and the order stays.
  if (result[first].distanceTo(result[first + 3]) <
      before.distanceTo(result[first]) + result[first + 3].distanceTo(after)) {
    std::swap(result[first], result[first + 3]);
    std::swap(result[first + 1], result[first + 2]);
  }
  for (unsigned i = hi + 1; i < n; ++i)
    result.push_back(working[i]);
  // The ring stays in result even when this is false, so the caller has to discard it.
  return qvgiIsValidClipBoundary(result);
}

bool qvgiIsValidClipBoundary(const QVGePoint2dArray& points) {
  if (points.empty())
    return false;
  unsigned count = points.size();
  // A repeated first point at the end merely closes the polygon. It is left out of the count, so a
  // triangle given as four points counts three, and its closing point is not taken for a
  // self-contact.
  if (count > 1 && points[count - 1].isEqualTo(points[0], QVGeContext::gTol))
    --count;
  if (count < 3)
    return false;
  return !QVGeClipUtils::isPolygonSelfIntersections(points.data(), count, QVGeContext::gTol);
}
