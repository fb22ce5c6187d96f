/*
 * Files a surface in DWG, DXF and XML form, together with the curves and bodies embedded in it as
 * sub-entity records. A record opens with a kind number, which picks its form: no data, an ACIS
 * block, or a sized block of packed geometry values. The DWG, DXF and XML writers share the same
 * helpers for those values, and copying a sub-entity is a DWG write and read in memory. Two maps
 * keyed by entity address carry what the entity itself cannot hold: m_polylineBodies has the ACIS
 * body and original kind of a polyline, m_keptData the bytes a sub-entity was read from. Their
 * entries must go before an entity is freed, since a new one may get the same address.
 */
#include "Solids/DbSurfaceImpl.h"

#include <QV/Db/InitApp.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbNurbSurface.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/DbPlaneSurface.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Curves/DbHelixImpl.h"
#include "Curves/DbPolylineImpl.h"
#include "Curves/DbSplineImpl.h"
#include "Database/DatabaseImpl.h"
#include "Solids/DbNurbSurfaceImpl.h"
#include "SymbolTables/RoundTripSections.h"

#include <algorithm>
#include <memory>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kSubclass[] = L"AcDbSurface";
constexpr wchar_t kXmlName[] = L"QvDbSurface";
constexpr wchar_t kSubEntityElement[] = L"SubEntity";

// The kinds of sub-entity records.
constexpr int k2dPolyline = 15;
constexpr int k3dPolyline = 16;
constexpr int kArc = 17;
constexpr int kCircle = 18;
constexpr int kLine = 19;
constexpr int kPoint = 27;
constexpr int kEllipse = 35;
constexpr int kSpline = 36;
constexpr int kRegion = 37;
constexpr int k3dSolid = 38;
constexpr int kBody = 39;
constexpr int kLwPolyline = 77;
// Type numbers from here up are looked up in the database's class table, so they mean something
// only together with that database; lower ones need no database.
constexpr int kFirstClassNumber = 500;
// The round-trip record of a surface that is a NURBS surface.
constexpr wchar_t kNurbsRecord[] = L"AcadNurbSurfaceData";
constexpr wchar_t kDecomposedType[] = L"AcadModlrDecomposedType";
constexpr wchar_t kDecomposedChecksum[] = L"AcadModlrDecomposedChecksum";
// The one group 90 value for which convertOnLoad makes a NURBS surface; with another value the
// surface stays as loaded.
constexpr int kNurbsDecomposedType = 1;
// Binary chunks of DXF groups 310.
constexpr unsigned kChunkSize = 127;
// A fixed fill, so that writing unchanged geometry twice gives equal bytes, which the comparison
// in subEntityData relies on.
constexpr unsigned char kPadding = 0xCC;

// A polyline has no modeler body of its own, so the surface keeps the ACIS block of these kinds in
// m_polylineBodies.
bool carriesOwnAcis(int number) {
  return number == k2dPolyline || number == k3dPolyline;
}

// The implementation object of these kinds is itself modeler geometry, so modelerOf reaches the
// body by a cast and no map entry is needed.
bool carriesEntityAcis(int number) {
  return number == kRegion || number == k3dSolid || number == kBody ||
         number == QVDbSurfaceImpl::kPlaneSurfaceSubEntity;
}

const QVDbModelerGeometryImpl* modelerOf(const QVDbEntity* entity) {
  return dynamic_cast<const QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(entity));
}

// A new entity for an ACIS record of the kind.
QVDbEntity* newAcisEntity(int number) {
  switch (number) {
    case kRegion:
      return new QVDbRegion;
    case k3dSolid:
      return new QVDb3dSolid;
    case kBody:
      return new QVDbBody;
    // Stands for the plane surface: readAcisRecord calls this only for kinds that
    // carriesEntityAcis accepts, and the other three have their own cases.
    default:
      return new QVDbPlaneSurface;
  }
}

// Tries the classes in turn because each has its own setASMBody. A plane surface from
// newAcisEntity is taken by the QVDbSurface branch.
QVDB::ErrorStatus setBody(QVDbEntity* entity, const QVDbModelerGeometryImpl& body) {
  if (auto* region = dynamic_cast<QVDbRegion*>(entity))
    return region->setASMBody(&body);
  if (auto* solid = dynamic_cast<QVDb3dSolid*>(entity))
    return solid->setASMBody(&body);
  if (auto* other = dynamic_cast<QVDbBody*>(entity))
    return other->setASMBody(&body);
  if (auto* surface = dynamic_cast<QVDbSurface*>(entity))
    return surface->setASMBody(&body);
  return QVDB::eNotApplicable;
}

// The ACIS block of a polyline record; a block that does not read is a
// failure, never an exception out of the surface's load.
QVDB::ErrorStatus readPolylineAcis(QVDbModelerGeometryImpl& body, QVDbDwgFiler* filer) {
  // Only std::logic_error becomes a status here; exceptions of other families still pass through
  // to the caller.
  try {
    return body.readAcisData(filer);
  } catch (const std::logic_error&) {
    return QVDB::eDwgObjectImproperlyRead;
  }
}

// Differs from the DWG overload only in the status, and readAcisRecord answers eInvalidOpenState
// for either one.
QVDB::ErrorStatus readPolylineAcis(QVDbModelerGeometryImpl& body, QVDbDxfFiler* filer) {
  try {
    return body.readAcisData(filer);
  } catch (const std::logic_error&) {
    return QVDB::eBadDxfSequence;
  }
}

// Whole 16-bit words of the bits written, padded.
void cutToWords(QVDB::BinaryData& data, std::uint64_t bits) {
  // Rounds up to 16-bit words: 17 bits give 2 * (32 / 16) = 4 bytes. If the stream left 3 bytes,
  // the fourth becomes padding; if it left more than 4, the rest is cut off.
  const unsigned bytes = static_cast<unsigned>(2 * ((bits + 15) / 16));
  const unsigned had = data.size();
  data.resize(bytes, kPadding);
  for (unsigned i = std::min(had, bytes); i < bytes; ++i)
    data[i] = kPadding;
}

// Centre, radius and normal, as circles and arcs file them.
template <class Round>
void writeRound(QVDbDwgFiler& s, const Round& round) {
  // The order is the file layout and must stay the same as in readRound.
  s.WritePoint3d(round.center());
  s.WriteDouble(round.radius());
  s.WriteVector3d(round.normal());
}

// Sets each value as soon as it is read. The && chain stops at the first failure, so values before
// it stay set in the entity and no later bits are consumed.
template <class Round, class Then>
bool readRound(QVDbDwgFiler& s, Round& round, Then& then) {
  QVGePoint3d center;
  double radius = 0.0;
  QVGeVector3d normal;
  return then(s.readPoint3d(&center)) && then(round.setCenter(center)) && then(s.readDouble(&radius)) &&
         then(round.setRadius(radius)) && then(s.readVector3d(&normal)) && then(round.setNormal(normal));
}

// Packs the values of one kind without any header; the caller adds kind and size. The order of the
// writes in each case is the layout readGeometry expects, so the two must change together. An
// entity whose class does not fit the number is refused before anything is written.
QVDB::ErrorStatus writeGeometry(QVDbDwgFiler& s, const QVDbEntity& entity, int number) {
  switch (number) {
    case kArc: {
      const auto* arc = dynamic_cast<const QVDbArc*>(&entity);
      if (arc == nullptr)
        return QVDB::eNullEntityPointer;
      writeRound(s, *arc);
      s.WriteDouble(arc->startAngle());
      s.WriteDouble(arc->endAngle());
      return QVDB::eOk;
    }
    case kCircle: {
      const auto* circle = dynamic_cast<const QVDbCircle*>(&entity);
      if (circle == nullptr)
        return QVDB::eNullEntityPointer;
      writeRound(s, *circle);
      return QVDB::eOk;
    }
    case kLine: {
      const auto* line = dynamic_cast<const QVDbLine*>(&entity);
      if (line == nullptr)
        return QVDB::eNullEntityPointer;
      s.WritePoint3d(line->startPoint());
      s.WritePoint3d(line->endPoint());
      s.WriteVector3d(line->normal());
      return QVDB::eOk;
    }
    case kEllipse: {
      const auto* ellipse = dynamic_cast<const QVDbEllipse*>(&entity);
      if (ellipse == nullptr)
        return QVDB::eNullEntityPointer;
      QVGePoint3d center;
      QVGeVector3d normal;
      QVGeVector3d major;
      double ratio = 0.0;
      double start = 0.0;
      double end = 0.0;
      ellipse->get(center, normal, major, ratio, start, end);
      s.WritePoint3d(center);
      s.WriteVector3d(normal);
      s.WriteVector3d(major);
      s.WriteDouble(ratio);
      s.WriteDouble(start);
      s.WriteDouble(end);
      return QVDB::eOk;
    }
    case kPoint: {
      const auto* point = dynamic_cast<const QVDbPoint*>(&entity);
      if (point == nullptr)
        return QVDB::eNullEntityPointer;
      s.WritePoint3d(point->position());
      return QVDB::eOk;
    }
    case kSpline: {
      const auto* spline = dynamic_cast<const QVDbSpline*>(&entity);
      if (spline == nullptr)
        return QVDB::eNullEntityPointer;
      return QVDbSplineImpl::getImpl(spline)->dwgOutFieldsImpl(&s);
    }
    case kLwPolyline: {
      const auto* polyline = dynamic_cast<const QVDbPolyline*>(&entity);
      if (polyline == nullptr)
        return QVDB::eNullEntityPointer;
      return QVDbPolylineImpl::getImpl(polyline)->dwgOutFieldsImpl(&s, false);
    }
    case QVDbSurfaceImpl::kHelixSubEntity: {
      const auto* helix = dynamic_cast<const QVDbHelix*>(&entity);
      if (helix == nullptr)
        return QVDB::eNullEntityPointer;
      return QVDbHelixImpl::getImpl(helix)->dwgOutFieldsImpl(&s);
    }
    // A kind without a case writes no bits and succeeds, so its record is filed with a size of 0.
    default:
      return QVDB::eOk;
  }
}

// The values of the kind from `s` into `entity`; the first failing read or
// setter ends it.
QVDB::ErrorStatus readGeometry(QVDbDwgFiler& s, QVDbEntity* entity, int number) {
  // No entity could be made for the kind. Nothing is consumed, and the caller has to step over the
  // data by their size.
  if (entity == nullptr)
    return QVDB::eOk;
  QVDB::ErrorStatus status = QVDB::eOk;
  // Remembers the first failing status and returns whether all went well so far, so a chain joined
  // by && stops there and `status` still tells why.
  auto then = [&status](QVDB::ErrorStatus next) {
    if (status == QVDB::eOk)
      status = next;
    return status == QVDB::eOk;
  };
  switch (number) {
    case kArc: {
      auto* arc = dynamic_cast<QVDbArc*>(entity);
      if (arc == nullptr)
        return QVDB::eInvalidInput;
      double start = 0.0;
      double end = 0.0;
      // The last setter stands outside the condition because nothing follows it; its status is
      // still recorded by `then`.
      if (readRound(s, *arc, then) && then(s.readDouble(&start)) && then(arc->setStartAngle(start)) &&
          then(s.readDouble(&end)))
        then(arc->setEndAngle(end));
      return status;
    }
    case kCircle: {
      auto* circle = dynamic_cast<QVDbCircle*>(entity);
      if (circle == nullptr)
        return QVDB::eInvalidInput;
      readRound(s, *circle, then);
      return status;
    }
    case kLine: {
      auto* line = dynamic_cast<QVDbLine*>(entity);
      if (line == nullptr)
        return QVDB::eInvalidInput;
      QVGePoint3d start;
      QVGePoint3d end;
      QVGeVector3d normal;
      if (then(s.readPoint3d(&start)) && then(line->setStartPoint(start)) && then(s.readPoint3d(&end)) &&
          then(line->setEndPoint(end)) && then(s.readVector3d(&normal)))
        then(line->setNormal(normal));
      return status;
    }
    case kEllipse: {
      auto* ellipse = dynamic_cast<QVDbEllipse*>(entity);
      if (ellipse == nullptr)
        return QVDB::eInvalidInput;
      QVGePoint3d center;
      QVGeVector3d normal;
      QVGeVector3d major;
      double ratio = 0.0;
      double start = 0.0;
      double end = 0.0;
      // All six values are read before the one call that sets them, so a failing read leaves the
      // ellipse as it was.
      if (then(s.readPoint3d(&center)) && then(s.readVector3d(&normal)) && then(s.readVector3d(&major)) &&
          then(s.readDouble(&ratio)) && then(s.readDouble(&start)) && then(s.readDouble(&end)))
        then(ellipse->set(center, normal, major, ratio, start, end));
      return status;
    }
    case kPoint: {
      auto* point = dynamic_cast<QVDbPoint*>(entity);
      if (point == nullptr)
        return QVDB::eInvalidInput;
      QVGePoint3d position;
      if (then(s.readPoint3d(&position)))
        then(point->setPosition(position));
      return status;
    }
    case kSpline: {
      auto* spline = dynamic_cast<QVDbSpline*>(entity);
      if (spline == nullptr)
        return QVDB::eInvalidInput;
      return QVDbSplineImpl::getImpl(spline)->dwgInFieldsImpl(&s);
    }
    case kLwPolyline: {
      auto* polyline = dynamic_cast<QVDbPolyline*>(entity);
      if (polyline == nullptr)
        return QVDB::eInvalidInput;
      return QVDbPolylineImpl::getImpl(polyline)->dwgInFieldsImpl(&s, false);
    }
    case QVDbSurfaceImpl::kHelixSubEntity: {
      auto* helix = dynamic_cast<QVDbHelix*>(entity);
      if (helix == nullptr)
        return QVDB::eInvalidInput;
      return QVDbHelixImpl::getImpl(helix)->dwgInFieldsImpl(&s);
    }
    default:
      return QVDB::eOk;
  }
}

}  // namespace

// Reports the version the stream was made with, overwriting what the base answered. Field code
// that asks the filer for its version therefore packs and unpacks for that version.
QVDB::ErrorStatus QVDwgSurfaceStream::dwgVersion(QVDB::AcDbDwgVersion& version,
                                                 QVDB::MaintenanceReleaseVersion& maintenance) const {
  QVDwgStream::dwgVersion(version, maintenance);
  version = static_cast<QVDB::AcDbDwgVersion>(m_version);
  return QVDB::eOk;
}

// Makes a new object from a DWG type number; the caller owns it. A null result has two meanings,
// told apart by the status: eWrongSubentityType when a class number has no entry in the database,
// or there is no database, and eOk when the class was looked up but gives no object. readSubEntity
// fails on the first and only warns on the second.
QVDbObject* GetObjectByTypeTmp(unsigned short type, QVDbDatabase* db, QVDB::ErrorStatus* status) {
  if (status != nullptr)
    *status = QVDB::eOk;
  QVRxClass* cls = nullptr;
  if (type >= kFirstClassNumber) {
    const QVProxyClass* entry = db != nullptr ? QVDbDatabaseImpl::getImpl(db)->classAt(type) : nullptr;
    if (entry == nullptr) {
      if (status != nullptr)
        *status = QVDB::eWrongSubentityType;
      return nullptr;
    }
    cls = dwgClassMapDesc(entry->name());
  } else {
    cls = dwgClassMapDesc(type);
  }
  // A class start-up only describes makes no objects.
  if (cls == nullptr || isPlaceholderClass(cls))
    return nullptr;
  // Held as the base type first, so that an object which turns out not to be a QVDbObject is freed
  // on return.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* object = dynamic_cast<QVDbObject*>(made.get());
  if (object != nullptr)
    made.release();
  return object;
}

// ============================================================ the surface

QVDbSurfaceImpl::QVDbSurfaceImpl() = default;

QVDbSurfaceImpl::~QVDbSurfaceImpl() = default;

QVDbSurfaceImpl* QVDbSurfaceImpl::getImpl(const QVDbSurface* surface) {
  return dynamic_cast<QVDbSurfaceImpl*>(QVDbObjectImpl::getImpl(surface));
}

// Reads the entity part, the modeler part, then the U and V densities, the same order dwgOutFields
// writes. It stops at the first failure, because the position of the later fields depends on the
// earlier ones.
QVDB::ErrorStatus QVDbSurfaceImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbModelerGeometryImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  short density = 0;
  status = filer->readInt16(&density);
  if (status != QVDB::eOk)
    return status;
  // The filer knows only signed 16-bit values; the cast brings back the upper half of the range. A
  // density of 40000 is filed as -25536 and reads back as 40000.
  m_uIsolineDensity = static_cast<unsigned short>(density);
  status = filer->readInt16(&density);
  if (status != QVDB::eOk)
    return status;
  m_vIsolineDensity = static_cast<unsigned short>(density);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSurfaceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status == QVDB::eOk)
    status = QVDbModelerGeometryImpl::dwgOutFields(filer);
  // The densities follow whatever the parts before answered, so that the
  // record keeps its shape; the first failing status is the answer.
  filer->WriteInt16(static_cast<short>(m_uIsolineDensity));
  filer->WriteInt16(static_cast<short>(m_vIsolineDensity));
  return status;
}

QVDB::ErrorStatus QVDbSurfaceImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbModelerGeometryImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Data without this subclass marker are accepted, and the densities keep the values they had.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 71:
        m_uIsolineDensity = static_cast<unsigned short>(filer->ReadInt16());
        break;
      case 72:
        m_vIsolineDensity = static_cast<unsigned short>(filer->ReadInt16());
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSurfaceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbModelerGeometryImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt16(71, static_cast<short>(m_uIsolineDensity));
  filer->WriteInt16(72, static_cast<short>(m_vIsolineDensity));
  return QVDB::eOk;
}

void QVDbSurfaceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSurface::desc();
  // The name comes from the registered class; the constant steps in when there is no class
  // descriptor.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDbModelerGeometryImpl::WriteXmlDump(filer);
  filer.WriteUInt16(m_uIsolineDensity, L"NumU", -1, false);
  filer.WriteUInt16(m_vIsolineDensity, L"NumV", -1, false);
}

QVDB::ErrorStatus QVDbSurfaceImpl::subClose() {
  const QVDB::ErrorStatus status = QVDbModelerGeometryImpl::subClose();
  if (status != QVDB::eOk)
    return status;
  // A new revision GUID is given only to a new object that has an id, is not erased and is not
  // flagged kHandOverKept. A failing base close returns before this point.
  if (!objectId().isNull() && !isErased() && flag(kNewObject) && !flag(kHandOverKept))
    updateRevisionGuid();
  return QVDB::eOk;
}

// Turns a surface back into a NURBS surface when its round-trip record says it was one. The record
// must open with group 102 naming kNurbsRecord and hold the decomposed type 1; in all other cases
// the surface is left as the base conversion made it. The new object takes its geometry from this
// surface, and the kept text, bytes and checksum flag from the record.
void QVDbSurfaceImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbModelerGeometryImpl::convertOnLoad(object, type, version);
  auto* surface = dynamic_cast<QVDbSurface*>(object);
  if (surface == nullptr)
    return;
  QVDbXrecord* record = QVDB::RoundTrip::findXrecord(object);
  if (record == nullptr)
    return;
  QVDbDatabase* db = database();
  const ResBufChain chain = rbChainOf(*record, db);
  const resbuf* item = chain.get();
  // Only the first item can identify the record; the same name further down does not count.
  const QVDB::String* name = item != nullptr && item->restype == 102 ? ResBufHelper::getString(item) : nullptr;
  if (name == nullptr || *name != kNurbsRecord)
    return;
  bool typeSeen = false;
  bool checksum = false;
  int decomposed = 0;
  QVDB::String text;
  QVDB::BinaryData data;
  // Groups of other codes say nothing the conversion needs.
  for (item = item->next; item != nullptr; item = item->next) {
    if (item->restype == 1) {
      if (const QVDB::String* value = ResBufHelper::getString(item))
        text = *value;
    } else if (item->restype == 102) {
      const QVDB::String* value = ResBufHelper::getString(item);
      if (value != nullptr && *value == kDecomposedType)
        typeSeen = true;
      else if (value != nullptr && *value == kDecomposedChecksum)
        checksum = true;
    } else if (item->restype == 90) {
      // Group 90 counts only after the type marker. The sequence 102 kDecomposedType, 90 = 1 leads
      // to a conversion; 90 = 1 ahead of the marker leaves `decomposed` at 0 and does not.
      if (typeSeen)
        decomposed = ResBufHelper::getInt32(item);
    } else if (item->restype == 310) {
      if (const QVDB::BinaryData* value = ResBufHelper::getBinaryData(item))
        data = *value;
    }
  }
  // The database is needed because it takes ownership of the new object.
  if (!typeSeen || decomposed != kNurbsDecomposedType || db == nullptr)
    return;
  QVRxClass* cls = QVDbNurbSurface::desc();
  std::unique_ptr<QVRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* nurbs = dynamic_cast<QVDbNurbSurface*>(made.get());
  if (nurbs == nullptr)
    return;
  // Released only once the cast has succeeded, so that an object of another class is freed by the
  // pointer. From the next call on the database owns it.
  made.release();
  QVDbDatabaseImpl::getImpl(db)->takeOwnership(nurbs);
  QVDbNurbSurfaceImpl* impl = QVDbNurbSurfaceImpl::getImpl(nurbs);
  impl->convertFrom(surface, version, nurbs);
  impl->madeFromDecomposedData = true;
  impl->checksumFlag = checksum;
  impl->roundTripData.clear();
  for (unsigned char byte : data)
    impl->roundTripData.push_back(byte);
  impl->roundTripText = text;
  impl->subClose();
}

// The two maps are not copied: their keys are addresses of the source's entities and would match
// none of this surface's. copySubEntity fills them anew for each copy it makes.
void QVDbSurfaceImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbModelerGeometryImpl::deepCopy(source);
  if (const auto* surface = dynamic_cast<const QVDbSurfaceImpl*>(source)) {
    m_uIsolineDensity = surface->m_uIsolineDensity;
    m_vIsolineDensity = surface->m_vIsolineDensity;
  }
}

QVDB::ErrorStatus QVDbSurfaceImpl::subTransformBy(const QVGeMatrix3d& transform) {
  return QVDbModelerGeometryImpl::subTransformByImpl(transform);
}

QVDB::ErrorStatus QVDbSurfaceImpl::subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  // A transformed copy is refused for matrices that scale unevenly or shear, before the base makes
  // anything. subTransformBy has no such test and leaves the decision to the base.
  if (!transform.isUniScaledOrtho())
    return QVDB::eCannotScaleNonUniformly;
  return QVDbModelerGeometryImpl::subGetTransformedCopy(transform, copy);
}

// ============================================================ sub-entities

int QVDbSurfaceImpl::subEntityNumber(const QVDbEntity* entity) {
  if (entity == nullptr)
    return kNoSubEntity;
  QVRxClass* cls = entity->isA();
  if (cls == nullptr)
    return kNoSubEntity;
  // These two are recognised by class name and get fixed numbers of this class, so no class table
  // is needed to write or read them.
  if (cls->name() == L"AcDbHelix")
    return kHelixSubEntity;
  if (cls->name() == L"AcDbPlaneSurface")
    return kPlaneSurfaceSubEntity;
  return getDwgType(cls);
}

// The number a polyline was read with wins over the one its class gives. A record of kind 15 is
// held as a QVDbPolyline, whose class stands for kind 77; without the map it would be filed as
// plain values instead of its ACIS block.
int QVDbSurfaceImpl::recordNumber(const QVDbEntity* entity) const {
  const auto kept = m_polylineBodies.find(entity);
  if (kept != m_polylineBodies.end())
    return kept->second.number;
  return subEntityNumber(entity);
}

// The polyline is made empty: the body is only tested for null and gives it no vertices. The shape
// stays in the body that keepPolyline files under the new address. The caller owns the result.
QVDbEntity* QVDbSurfaceImpl::buildEntity(const QVDbModelerGeometryImpl* body, int number) {
  if (body == nullptr)
    return nullptr;
  if (number == k3dPolyline)
    return new QVDb3dPolyline;
  return new QVDbPolyline;
}

// The result is never null, but its lifetime differs. A kept body lives as long as its map entry;
// otherwise `made` owns the body and must outlive the use of the pointer.
const QVDbModelerGeometryImpl* QVDbSurfaceImpl::polylineBody(const QVDbEntity* entity,
                                                             std::unique_ptr<QVDbModelerGeometryImpl>& made) const {
  const auto kept = m_polylineBodies.find(entity);
  if (kept != m_polylineBodies.end())
    return kept->second.body.get();
  made = std::make_unique<QVDbModelerGeometryImpl>();
  // A 3D polyline made in memory files the wire body of its vertices; one
  // that makes none, and a 2D polyline, file an empty body.
  if (const auto* polyline = dynamic_cast<const QVDb3dPolyline*>(entity)) {
    QVDbModelerGeometryImpl* target = made.get();
    try {
      // A conversion may fail half way, so both failure paths clean the body rather than file a
      // partial one.
      if (convert3d2SAT(polyline, target) != QVDB::eOk)
        made->cleanBody();
    } catch (const std::runtime_error&) {
      made->cleanBody();
    }
  }
  return made.get();
}

// The caller gets ownership of the polyline, while the body stays with this surface. Before the
// polyline is deleted its entry has to be dropped through forgetSubEntity.
QVDbEntity* QVDbSurfaceImpl::keepPolyline(std::shared_ptr<QVDbModelerGeometryImpl> body, int number) {
  QVDbEntity* made = buildEntity(body.get(), number);
  if (made != nullptr)
    m_polylineBodies[made] = PolylineBody{number, std::move(body)};
  return made;
}

// Gives the packed values in whole 16-bit words, or empty data with the failing status; partly
// written values are never handed out.
QVDB::ErrorStatus QVDbSurfaceImpl::writeSubEntityData(const QVDbEntity& entity, int number, QVDB::BinaryData& data,
                                                      QVDB::AcDbDwgVersion version) const {
  data.clear();
  QVDwgSurfaceStream s(version);
  s.OpenW(&data);
  const QVDB::ErrorStatus status = writeGeometry(s, entity, number);
  // The position counts bits and is taken while the stream is still open. It is the true length,
  // which cutToWords needs to know where the padding starts.
  const std::uint64_t bits = static_cast<std::uint64_t>(s.tell());
  s.Close();
  if (status != QVDB::eOk) {
    data.clear();
    return status;
  }
  cutToWords(data, bits);
  return QVDB::eOk;
}

void QVDbSurfaceImpl::forgetSubEntity(const QVDbEntity* entity) {
  m_keptData.erase(entity);
  m_polylineBodies.erase(entity);
}

// Drops the old entity's entries before it is freed. If they stayed, a later entity at the same
// address would be filed with a foreign body or foreign bytes.
void QVDbSurfaceImpl::replaceSubEntity(std::unique_ptr<QVDbEntity>& slot, QVDbEntity* entity) {
  if (entity != slot.get())
    forgetSubEntity(slot.get());
  slot.reset(entity);
}

// Stores two versions of the data: the bytes as read, and the bytes this code writes for the
// entity just loaded. The second is the reference by which subEntityData later sees whether the
// entity has changed. If the entity cannot be written, nothing is stored.
void QVDbSurfaceImpl::keepSubEntityData(const QVDbEntity* entity, int number, QVDB::BinaryData read,
                                        QVDB::AcDbDwgVersion version) {
  if (entity == nullptr)
    return;
  KeptData kept;
  kept.read = std::move(read);
  if (writeSubEntityData(*entity, number, kept.made, version) == QVDB::eOk)
    m_keptData[entity] = std::move(kept);
}

// Writes the entity afresh and compares the result with the reference made at load. Say 40 bytes
// were read and the reference has 38: if the fresh 38 bytes equal it, the original 40 go out,
// otherwise the fresh ones. An unchanged sub-entity so keeps even those bits that this code would
// write differently.
QVDB::ErrorStatus QVDbSurfaceImpl::subEntityData(const QVDbEntity& entity, int number, QVDB::BinaryData& data,
                                                 QVDB::AcDbDwgVersion version) const {
  const QVDB::ErrorStatus status = writeSubEntityData(entity, number, data, version);
  const auto kept = m_keptData.find(&entity);
  if (status == QVDB::eOk && kept != m_keptData.end() && kept->second.made.size() == data.size() &&
      std::equal(data.begin(), data.end(), kept->second.made.begin()))
    data = kept->second.read;
  return status;
}

QVDB::ErrorStatus QVDbSurfaceImpl::readSubEntityData(QVDbDwgFiler* filer, QVDbEntity*& entity, int number) {
  return readGeometry(*filer, entity, number);
}

// Succeeds without reading. In DXF the values come as binary chunks, which readSubEntity gathers
// and passes to the overload taking BinaryData.
QVDB::ErrorStatus QVDbSurfaceImpl::readSubEntityData(QVDbDxfFiler*, QVDbEntity*&, int) { return QVDB::eOk; }

// Fills `entity` in spite of the const reference, which the cast below removes. After a failure it
// may hold some of the new values.
QVDB::ErrorStatus QVDbSurfaceImpl::readSubEntityData(const QVDbEntity& entity, int number, QVDB::BinaryData& data,
                                                     QVDB::AcDbDwgVersion version) const {
  QVDwgSurfaceStream s(version);
  s.OpenR(&data);
  QVDbEntity* target = const_cast<QVDbEntity*>(&entity);
  try {
    return readGeometry(s, target, number);
  } catch (const std::exception&) {
    // Data shorter than its kind's values.
    return QVDB::eDwgObjectImproperlyRead;
  }
}

QVDB::ErrorStatus QVDbSurfaceImpl::takeSubEntityData(const QVDbEntity& entity, int number,
                                                     const QVDB::BinaryData& data, QVDB::AcDbDwgVersion version) {
  // A copy of its own, because the stream is opened on a non-const buffer and the bytes are moved
  // into the map afterwards.
  QVDB::BinaryData read = data;
  const QVDB::ErrorStatus status = readSubEntityData(entity, number, read, version);
  if (status == QVDB::eOk)
    keepSubEntityData(&entity, number, std::move(read), version);
  return status;
}

QVDbEntity* QVDbSurfaceImpl::newGeometricEntity(int number, QVDbDatabase* db, QVDB::ErrorStatus& known) const {
  known = QVDB::eOk;
  // Tested ahead of the range check and the class lookup, since this number is a constant of this
  // class and not an entry of the class table.
  if (number == kHelixSubEntity)
    return new QVDbHelix;
  // The lookup takes 16 bits. Without this test 65537 would wrap to 1 and make an object of some
  // other kind.
  if (number <= 0 || number > 0xFFFF) {
    known = QVDB::eWrongSubentityType;
    return nullptr;
  }
  // An object that is no entity is freed here, and the result is null with `known` still eOk.
  std::unique_ptr<QVDbObject> object(GetObjectByTypeTmp(static_cast<unsigned short>(number), db, &known));
  auto* made = dynamic_cast<QVDbEntity*>(object.get());
  if (made != nullptr)
    object.release();
  return made;
}

// Takes the body from the polyline map or from the entity, depending on the kind. The body made
// for a polyline without an entry lives only until the write returns.
template <class Filer>
QVDB::ErrorStatus QVDbSurfaceImpl::writeAcisRecord(Filer* filer, const QVDbEntity* entity, int number,
                                                   bool allowEmpty) const {
  if (carriesOwnAcis(number)) {
    std::unique_ptr<QVDbModelerGeometryImpl> made;
    return polylineBody(entity, made)->writeAcisData(filer, allowEmpty);
  }
  const QVDbModelerGeometryImpl* body = modelerOf(entity);
  if (body == nullptr)
    return QVDB::eNullEntityPointer;
  return body->writeAcisData(filer, allowEmpty);
}

template <class Filer>
QVDB::ErrorStatus QVDbSurfaceImpl::readAcisRecord(Filer* filer, QVDbEntity*& entity, int number) {
  // Shared because a polyline's body moves on into m_polylineBodies; for the other kinds it only
  // serves to hand the data to setBody.
  auto scratch = std::make_shared<QVDbModelerGeometryImpl>();
  if (carriesOwnAcis(number)) {
    if (readPolylineAcis(*scratch, filer) != QVDB::eOk) {
      Log::Get("core")->error(Msg::kSurfaceAsProxyLog);
      return QVDB::eInvalidOpenState;
    }
    // An empty body is a valid record without an entity: `entity` keeps what the caller put there,
    // and the answer is eOk.
    if (!scratch->empty())
      entity = keepPolyline(std::move(scratch), number);
    return QVDB::eOk;
  }
  // The entity is handed out only after both the read and setBody succeed; until then an early
  // return frees it.
  std::unique_ptr<QVDbEntity> made(newAcisEntity(number));
  QVDB::ErrorStatus status = scratch->readAcisData(filer);
  if (status == QVDB::eOk)
    status = setBody(made.get(), *scratch);
  if (status != QVDB::eOk)
    return status;
  entity = made.release();
  return QVDB::eOk;
}

// Writes the kind, then one of three forms: nothing for no entity, an ACIS block, or a 32-bit size
// in bits followed by the bytes. readSubEntity depends on exactly this layout.
QVDB::ErrorStatus QVDbSurfaceImpl::writeSubEntity(QVDbDwgFiler* filer, const QVDbEntity* entity,
                                                  bool allowEmpty) const {
  const int number = recordNumber(entity);
  filer->WriteInt32(number);
  if (entity == nullptr || number == kNoSubEntity)
    return QVDB::eOk;
  if (carriesOwnAcis(number) || carriesEntityAcis(number))
    return writeAcisRecord(filer, entity, number, allowEmpty);
  QVDB::BinaryData data;
  // The data are empty when the values could not be written. The size of 0 that follows still
  // completes the record, so the fields after it stay readable.
  subEntityData(*entity, number, data, filer->DwgVersion());
  // The size includes the padding: 38 bytes are filed as 304 bits.
  filer->WriteInt32(static_cast<std::int32_t>(data.size() * 8));
  if (!data.empty())
    filer->WriteBytes(data.data(), data.size());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSurfaceImpl::readSubEntity(QVDbDwgFiler* filer, QVDbEntity*& entity) {
  std::int32_t number = 0;
  QVDB::ErrorStatus status = filer->readInt32(&number);
  if (status != QVDB::eOk || number == kNoSubEntity)
    return status;
  if (carriesOwnAcis(number) || carriesEntityAcis(number))
    return readAcisRecord(filer, entity, number);

  // The surface's own database comes first; the filer's serves while the surface is not yet in
  // one.
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  QVDB::ErrorStatus known = QVDB::eOk;
  // An unknown class is noted in `known` but acted on only after the size has been read, because
  // the size is needed to step over the data.
  std::unique_ptr<QVDbEntity> made(newGeometricEntity(number, db, known));
  std::int32_t bits = 0;
  status = filer->readInt32(&bits);
  if (status != QVDB::eOk)
    return status;
  // The size decides where the next field starts: it must lie in the record.
  if (bits < 0 || !filer->bitsCover(static_cast<std::uint64_t>(bits), 1)) {
    Log::Get("core")->error(Msg::kSubEntitySizeBeyondDataLog, static_cast<long long>(bits),
                            static_cast<unsigned long long>(filer->bitsLeft()));
    return QVDB::eDwgObjectImproperlyRead;
  }
  const long start = filer->tell();
  if (known != QVDB::eOk) {
    Log::Get("core")->error(Msg::kSubEntityClassUnknownLog, static_cast<int>(number));
    // Leaves the filer at the field after the record even on failure: data starting at bit 1000
    // with 304 bits end at 1304.
    filer->seek(start + bits, QVDB::kSeekFromStart);
    return known;
  }
  // The class is known but gives no entity. The read below then consumes nothing, the last seek
  // skips the data, and the caller gets null with eOk.
  if (!made)
    Log::Get("core")->warn(Msg::kSubEntityKeptNoneLog, static_cast<int>(number));
  QVDbEntity* target = made.get();
  status = readSubEntityData(filer, target, number);
  if (status != QVDB::eOk)
    return status;
  // Goes back and reads the same stretch as raw bytes, to be kept for writing. A size that is not
  // a whole number of bytes cannot be held this way, and such an entity is later written from its
  // values.
  if (made && bits % 8 == 0) {
    QVDB::BinaryData read(static_cast<unsigned>(bits / 8), 0);
    filer->seek(start, QVDB::kSeekFromStart);
    if (!read.empty())
      filer->ReadBytes(read.data(), read.size());
    keepSubEntityData(made.get(), number, std::move(read), filer->DwgVersion());
  }
  // The values may end before the padding does, so the position comes from the size and not from
  // where the reader stopped.
  filer->seek(start + bits, QVDB::kSeekFromStart);
  entity = made.release();
  return QVDB::eOk;
}

// Same layout as the DWG form, but the caller chooses the group codes of kind and size, since one
// surface may hold several sub-entities.
QVDB::ErrorStatus QVDbSurfaceImpl::writeSubEntity(QVDbDxfFiler* filer, int typeGroup, const QVDbEntity* entity,
                                                  bool allowEmpty, int sizeGroup) const {
  const int number = recordNumber(entity);
  filer->WriteInt32(typeGroup, number);
  if (entity == nullptr || number == kNoSubEntity)
    return QVDB::eOk;
  if (carriesOwnAcis(number) || carriesEntityAcis(number))
    return writeAcisRecord(filer, entity, number, allowEmpty);
  QVDB::BinaryData data;
  subEntityData(*entity, number, data, filer->DwgVersion());
  filer->WriteInt32(sizeGroup, static_cast<int>(data.size() * 8));
  // The last chunk takes the remainder: 300 bytes go out as 127, 127 and 46. Empty data write no
  // chunk at all.
  for (unsigned at = 0; at < data.size(); at += kChunkSize)
    filer->WriteBinaryChunk(310, data.data() + at, std::min(kChunkSize, data.size() - at));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSurfaceImpl::readSubEntity(QVDbDxfFiler* filer, QVDbEntity*& entity, int sizeGroup) {
  // The caller has already moved to the kind's group; only its value is read here.
  const int number = filer->ReadInt32();
  if (number == kNoSubEntity)
    return QVDB::eOk;
  if (carriesOwnAcis(number) || carriesEntityAcis(number))
    return readAcisRecord(filer, entity, number);
  if (filer->nextItem() != sizeGroup)
    return QVDB::eBadDxfSequence;
  const int bits = filer->ReadInt32();
  QVDB::BinaryData data;
  for (;;) {
    // The first item of another group ends the data and is pushed back, because it belongs to
    // whoever reads next.
    if (filer->nextItem() != 310) {
      filer->pushBackItem();
      break;
    }
    QVDB::BinaryData chunk;
    filer->ReadBinaryChunk(chunk);
    for (unsigned char byte : chunk)
      data.push_back(byte);
  }
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  QVDB::ErrorStatus known = QVDB::eOk;
  std::unique_ptr<QVDbEntity> made(newGeometricEntity(number, db, known));
  // No repositioning is needed here, unlike in DWG, as the chunks have been consumed already.
  if (known != QVDB::eOk) {
    Log::Get("core")->error(Msg::kSubEntityClassUnknownLog, number);
    return known;
  }
  // The values are read if the size fits into the gathered bytes, and the bytes are kept only if
  // it matches them exactly. With a size of 304, 38 bytes are read and kept, while 40 bytes are
  // only read. A size beyond the bytes leaves the entity as constructed.
  if (made) {
    // The data are a DWG record of the file's version; a record shorter
    // than its size names is read as far as it goes.
    if (bits >= 0 && static_cast<std::uint64_t>(bits) <= 8ull * data.size() &&
        readSubEntityData(*made, number, data, filer->DwgVersion()) == QVDB::eOk &&
        static_cast<std::uint64_t>(bits) == 8ull * data.size())
      keepSubEntityData(made.get(), number, data, filer->DwgVersion());
  } else {
    Log::Get("core")->warn(Msg::kSubEntityKeptNoneLog, number);
  }
  entity = made.release();
  return QVDB::eOk;
}

// Follows the same three forms as the DWG and DXF writers, inside a child element. Without a child
// filer nothing is written.
void QVDbSurfaceImpl::writeSubEntity(IQVXmlDBFiler& filer, const QVDbEntity* entity, bool allowEmpty,
                                     const QVDB::String& name) const {
  IQVXmlDBFiler* child = filer.AddChildFiler(kSubEntityElement);
  if (child == nullptr)
    return;
  if (!name.isEmpty())
    child->WriteString(std::wstring(name.c_str(), name.length()), L"type", -1, true);
  std::int32_t number = recordNumber(entity);
  child->WriteInt32(number, L"DwgType", -1, false);
  if (entity == nullptr || number == kNoSubEntity)
    return;
  if (carriesOwnAcis(number)) {
    std::unique_ptr<QVDbModelerGeometryImpl> made;
    // The XML overload of writeAcisData needs a non-const body, hence the cast here and in the
    // next branch.
    const_cast<QVDbModelerGeometryImpl*>(polylineBody(entity, made))->writeAcisData(*child, allowEmpty);
    return;
  }
  if (carriesEntityAcis(number)) {
    if (const QVDbModelerGeometryImpl* body = modelerOf(entity))
      const_cast<QVDbModelerGeometryImpl*>(body)->writeAcisData(*child, allowEmpty);
    return;
  }
  QVDB::BinaryData data;
  // XML has one fixed version for the packed values, independent of any DWG version.
  subEntityData(*entity, number, data, static_cast<QVDB::AcDbDwgVersion>(kXmlDataVersion));
  child->WriteUInt32(data.size() * 8, L"BitDataSize", -1, false);
  child->WriteBytes(data.data(), data.size(), L"Data", -1, false);
}

// Goes through the normal record code so that reading also fills this surface's maps: the copy of
// a polyline gets its body and kind, that of a curve its kept bytes. The caller owns the copy. The
// result is null for a null entity, for a record without an entity, and when reading fails.
QVDbEntity* QVDbSurfaceImpl::copySubEntity(const QVDbSurfaceImpl& from, const QVDbEntity* entity) {
  if (entity == nullptr)
    return nullptr;
  // The record the source would file, read back as this surface's own.
  QVDB::BinaryData data;
  QVDwgSurfaceStream out;
  out.OpenW(&data);
  from.writeSubEntity(&out, entity, true);
  out.Close();
  // Made with the same default version as the writing stream; the two must agree, or the values
  // would be unpacked by another layout.
  QVDwgSurfaceStream in;
  in.OpenR(&data);
  // Must start as null, since readSubEntity can succeed without assigning it.
  QVDbEntity* copy = nullptr;
  try {
    if (readSubEntity(&in, copy) != QVDB::eOk) {
      delete copy;
      return nullptr;
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  return copy;
}
