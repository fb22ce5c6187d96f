/*
 * Files and draws a 3D polyline and replaces its vertices by a sampled spline. The state is a fit
 * type and a set of flags, and the kFitted flag must agree with the fit type for polyType() to
 * report a spline. A DWG file stores the fit type and the closed bit, from which the read rebuilds
 * kFitted. Vertices are of two sorts, control frame and drawn curve: splineFit() makes the second
 * from the first, and subWorldDraw() shows the frame just when no curve exists.
 */
#include "Curves/Db3dPolylineImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSystemInternals.h>
#include <QV/Db/DbMessages.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Curves/Db3dPolylineVertexImpl.h"
#include "Curves/PolylineTemplates.h"
#include "Database/DatabaseImpl.h"

namespace {

// Written by dxfOutFields and looked for by dxfInFields, so the two must share it.
constexpr wchar_t kSubclass[] = L"AcDb3dPolyline";
constexpr wchar_t kXmlName[] = L"QvDb3dPolyline";
using PolylineTemplates::kCubicFit;
using PolylineTemplates::kQuadraticFit;
// The bits of the DWG record's spline byte.
constexpr unsigned char kQuadraticBit = 1;
constexpr unsigned char kCubicBit = 2;
// Before R12 a POLYLINE record has no dummy point and no mesh groups.
constexpr int kFirstR12Version = 12;
constexpr int kNormalPrecision = 16;
constexpr double kKnotTolerance = 1e-9;

}  // namespace

QVDb3dPolylineImpl::QVDb3dPolylineImpl() = default;

QVDb3dPolylineImpl::~QVDb3dPolylineImpl() = default;

QVDb3dPolylineImpl* QVDb3dPolylineImpl::getImpl(const QVDb3dPolyline* polyline) {
  return dynamic_cast<QVDb3dPolylineImpl*>(QVDbObjectImpl::getImpl(polyline));
}

bool QVDb3dPolylineImpl::isValidSubentityClass(QVRxClass* cls) const {
  // Classes derived from the 3D vertex class are accepted too; a null class is refused.
  return cls != nullptr && cls->isDerivedFrom(QVDb3dPolylineVertex::desc());
}

QVDB::ErrorStatus QVDb3dPolylineImpl::subClose() {
  QVDbObjectImpl::subClose();
  // A polyline that was opened but not changed gets no new object.
  if (isModified() && !QVDbSystemInternals::isDatabaseLoading(database()))
    addSeqEndIfNotPresent();
  return QVDB::eOk;
}

// ============================================================ types

QVDB::Poly3dType QVDb3dPolylineImpl::polyType() const {
  // The flag is asked before the fit type: a fit type without kFitted reads as simple, and so does
  // kFitted with an unknown fit type.
  if ((m_polyFlags & kFitted) == 0)
    return QVDB::kPoly3dSimple;
  if (m_fitType == kQuadraticFit)
    return QVDB::kPoly3dQuadSpline;
  if (m_fitType == kCubicFit)
    return QVDB::kPoly3dCubicSpline;
  return QVDB::kPoly3dSimple;
}

QVDB::ErrorStatus QVDb3dPolylineImpl::setPolyType(QVDB::Poly3dType type) {
  switch (type) {
    case QVDB::kPoly3dSimple:
      // Both halves of the state are cleared together, so that no fit type is left to bring
      // kFitted back on the next read from a file.
      m_fitType = 0;
      m_polyFlags = static_cast<short>(m_polyFlags & ~kFitted);
      return QVDB::eOk;
    case QVDB::kPoly3dQuadSpline:
      m_fitType = kQuadraticFit;
      break;
    case QVDB::kPoly3dCubicSpline:
      m_fitType = kCubicFit;
      break;
    default:
      // Returned before anything is changed.
      return QVDB::eInvalidInput;
  }
  m_polyFlags = static_cast<short>(m_polyFlags | kFitted);
  return QVDB::eOk;
}

// ============================================================ filing

QVDB::ErrorStatus QVDb3dPolylineImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const unsigned char spline = filer->ReadUInt8();
  // If both bits are set, a spline byte of 3, the quadratic bit wins because it is tested first.
  m_fitType = (spline & kQuadraticBit) ? kQuadraticFit : (spline & kCubicBit) ? kCubicFit : 0;
  m_polyFlags = filer->ReadUInt8();
  // A file's flag byte lacks kFitted, so a fit type brings it back. A memory image already holds
  // every flag, and adding one would change the state that was saved.
  if (m_fitType != 0 && !filer->isMemoryImage())
    m_polyFlags = static_cast<short>(m_polyFlags | kFitted);
  // The polyline base reads its part last, as dwgOutFields writes it last.
  return QVDbPolylineBaseImpl::dwgInFields(filer);
}

QVDB::ErrorStatus QVDb3dPolylineImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbEntityImpl::dwgOutFields(filer);
  filer->WriteUInt8(m_fitType == kQuadraticFit ? kQuadraticBit : m_fitType == kCubicFit ? kCubicBit : 0);
  // A file's record holds the closed bit alone; an image every flag.
  filer->WriteUInt8(static_cast<unsigned char>(filer->isMemoryImage() ? m_polyFlags : m_polyFlags & kClosed));
  QVDbPolylineBaseImpl::dwgOutFields(filer);
  return QVDB::eOk;
}

void QVDb3dPolylineImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The read of the record's closed bit and fit type gives the flags back;
  // the 3D flag is the class's own.
  const short read = static_cast<short>((m_polyFlags & kClosed) | (m_fitType != 0 ? kFitted : 0));
  // The 3D flag is masked out because the read does not set it. A closed polyline with a fit type
  // and kFitted matches and passes; kFitted without a fit type would come back cleared, so it is
  // reported.
  if (type == QVDB::kDwg && (m_polyFlags & ~k3dPolyline) != read)
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbPolylineBaseImpl::convertOnSave(object, type, version);
}

QVDB::ErrorStatus QVDb3dPolylineImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record without this class's marker is accepted, and the flags and fit type are left as they
  // are.
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  readGroups(filer, [&](int code) {
    switch (code) {
      // Of the common data only these are taken after the subclass marker.
      case 6:
      case 8:
      case 48:
      case 62:
      case 370:
      case 420:
      case 430:
        return false;
      case 40:
      case 41:
        filer->ReadInt16();
        return true;
      default:
        // Whatever else the record holds is dropped.
        readDxfPolylineGroup(filer, code);
        return true;
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dPolylineImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  // Group 66 tells a DXF reader that vertex records follow the polyline.
  filer->WriteInt16(66, 1);
  const bool r12 = filer->versionFrom(kFirstR12Version);
  if (r12)
    filer->WritePoint3d(10, QVGePoint3d(0.0, 0.0, 0.0), QVDbDxfFiler::kDefaultPrecision);
  // The 3D flag is added on writing even if m_polyFlags lacks it, since POLYLINE records also
  // serve 2D polylines and meshes and a reader tells them apart by this group.
  filer->WriteInt16(70, static_cast<short>(m_polyFlags | k3dPolyline));
  if (filer->filerType() == QVDB::kBagFiler)
    QV_NOT_IMPLEMENTED("dxfOutFields");
  filer->WriteDoubleOpt(40, 0.0, 0.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteDoubleOpt(41, 0.0, 0.0, QVDbDxfFiler::kDefaultPrecision);
  if (!r12)
    return QVDB::eOk;
  // Groups 71 to 74 and 210 have fixed values equal to the defaults passed with them; 75 is the
  // one that depends on the polyline's state.
  filer->WriteInt16Opt(71, 0, 0);
  filer->WriteInt16Opt(72, 0, 0);
  filer->WriteInt16Opt(73, 0, 0);
  filer->WriteInt16Opt(74, 0, 0);
  filer->WriteInt16Opt(75, m_fitType, 0);
  filer->WriteVector3dOpt(210, QVGeVector3d(0.0, 0.0, 1.0), QVGeVector3d(0.0, 0.0, 1.0), kNormalPrecision);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dPolylineImpl::dxfOut(QVDbDxfFiler* filer) {
  // Other filers get eOk, so that QVDb3dPolyline::dxfOut does not fail for them.
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  return QVDbPolylineBaseImpl::dxfOut(filer);
}

void QVDb3dPolylineImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDb3dPolyline::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt16(m_fitType, L"FitType", -1, false);
  auto flags = static_cast<std::uint16_t>(m_polyFlags);
  filer.WriteUInt16(flags, L"PolyFlags", -1, false);
  WriteXmlDumpImpl(filer);
}

// ============================================================ drawing

bool QVDb3dPolylineImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // Positions are sorted into two lists, each in the order of the vertex list, so frame and curve
  // vertices may be mixed there without being joined by a line.
  QVGePoint3dArray drawn;
  QVGePoint3dArray control;
  std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
  for (; it && !it->done(); it->step()) {
    const auto* vertex = dynamic_cast<const QVDb3dPolylineVertex*>(it->entity(QVDB::kForRead));
    if (vertex == nullptr)
      continue;
    (vertex->vertexType() == QVDB::kVertex3dControl ? control : drawn).push_back(vertex->position());
  }
  // Closing repeats the first point: A, B, C is drawn as A, B, C, A. The point is copied first,
  // because push_back may move the storage that the reference points into.
  if (isClosed()) {
    for (QVGePoint3dArray* list : {&drawn, &control})
      if (!list->empty())
        list->push_back(QVGePoint3d((*list)[0]));
  }
  const QVGePoint3dArray& shown = !drawn.empty() ? drawn : control;
  if (!shown.empty())
    draw->geometry().polyline(shown.length(), shown.data(), nullptr, 1);
  return true;
}

// ============================================================ spline fitting

QVDB::ErrorStatus QVDb3dPolylineImpl::splineFit() {
  return PolylineTemplates::splineFitByHeader(*this, QVDB::kPoly3dQuadSpline, QVDB::kPoly3dCubicSpline);
}

// Reads the control points, erases the curve of an earlier fit, marks the frame, then samples a
// new spline and inserts the samples as fit vertices. A bad type or count, a polyline outside a
// database and too few control points all return before anything is changed.
QVDB::ErrorStatus QVDb3dPolylineImpl::splineFit(QVDB::Poly3dType type, short segments) {
  int degree = 0;
  if (type == QVDB::kPoly3dQuadSpline)
    degree = 2;
  else if (type == QVDB::kPoly3dCubicSpline)
    degree = 3;
  else
    return QVDB::eInvalidInput;
  // The count may come from a file's header; none gives no curve.
  const int perSpan = std::abs(static_cast<int>(segments));
  // A negative count is used by its size, so -8 means 8, and 0 is refused. The widening to int
  // lets abs take -32768 as well.
  if (perSpan < 1)
    return QVDB::eInvalidInput;
  // The new vertices need the database that holds the polyline.
  QVDbDatabase* db = database();
  if (db == nullptr || !isDatabaseResident())
    return QVDB::eNoDatabase;

  // Every check comes before the first change.
  std::vector<QVDbObjectId> fitIds;
  std::vector<QVDbObjectId> frameIds;
  QVGePoint3dArray control;
  {
    // The vertices are gathered as ids in a block of their own, so that this iterator is gone
    // before the loops below erase and change vertices.
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step()) {
      const auto* vertex = dynamic_cast<const QVDb3dPolylineVertex*>(it->entity(QVDB::kForRead));
      if (vertex == nullptr)
        continue;
      const std::uint8_t flags = QVDb3dPolylineVertexImpl::getImpl(vertex)->getVertexFlags();
      // Vertices made by an earlier fit are kept out of the control points; otherwise a second fit
      // would use its own result as a frame.
      if (flags & (QVDb3dPolylineVertexImpl::kCurveFitVertex | QVDb3dPolylineVertexImpl::kSplineFitVertex)) {
        fitIds.push_back(it->objectId());
        continue;
      }
      frameIds.push_back(it->objectId());
      control.push_back(vertex->position());
    }
  }
  if (control.size() < 3)
    return QVDB::eNotApplicable;

  for (const QVDbObjectId& id : fitIds) {
    if (auto* vertex = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite)))
      vertex->erase(true);
  }
  for (const QVDbObjectId& id : frameIds) {
    auto* vertex = dynamic_cast<QVDb3dPolylineVertex*>(id.openObject(QVDB::kForWrite));
    if (vertex == nullptr)
      continue;
    QVDb3dPolylineVertexImpl* impl = QVDb3dPolylineVertexImpl::getImpl(vertex);
    // The frame flag is added to the bits already there, so a vertex marked by an earlier fit
    // stays as it was.
    impl->setVertexFlags(static_cast<std::uint8_t>(impl->getVertexFlags() | QVDb3dPolylineVertexImpl::kSplineFrameVertex));
  }

  QVGeDoubleArray knots;
  // Fills the knots and gives the number of points to sample, so it must run before the curve is
  // built.
  const int count = PolylineTemplates::splineFitFrame(control, degree, isClosed(), perSpan, knots);
  // The closed bit is kept, so the curve below is built with the same answer from isClosed() as
  // the knots were.
  m_polyFlags = static_cast<short>((m_polyFlags & ~(kFitted | 2)) | kFitted);
  m_fitType = degree == 2 ? kQuadraticFit : kCubicFit;

  const QVGeNurbCurve3d spline(degree, QVGeKnotVector(knots, kKnotTolerance), control, isClosed());
  QVGePoint3dArray samples;
  spline.getSamplePoints(count, samples);
  // The line that repeats samples[0] needs at least one point, so an empty sampling ends in an
  // exception and not in a status.
  if (samples.isEmpty())
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  // The sampling of a periodic curve leaves out its end, which is its start.
  if (static_cast<int>(samples.size()) != count)
    samples.push_back(QVGePoint3d(samples[0]));

  const QVDbEntity* previous = nullptr;
  {
    // The new vertices follow the first entity of the list: frame A, B, C with samples s1, s2
    // becomes A, s1, s2, B, C. Drawing sorts by vertex type, so the frame may be split like this.
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    if (!it->done())
      previous = it->entity(QVDB::kForRead);
  }
  QVDbDatabaseImpl* dbImpl = QVDbDatabaseImpl::getImpl(db);
  for (const QVGePoint3d& sample : samples) {
    auto* vertex = static_cast<QVDb3dPolylineVertex*>(QVDb3dPolylineVertex::pseudoConstructor());
    dbImpl->takeOwnership(vertex);
    vertex->setPosition(sample);
    // The fit type puts the vertex in the drawn list of subWorldDraw and not in the control frame.
    vertex->setVertexType(QVDB::kVertex3dFit);
    insertAt(previous, vertex);
    // Each sample goes in after the one before it, which keeps them in curve order.
    previous = vertex;
  }
  return QVDB::eOk;
}
