// The DXF loading placeholders. Each reads the groups that decide its
// record's class, makes the real entity, binds its own id to it and hands
// the whole record to it from the start.
#include <QV/Db/DbDxfBase.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/InitApp.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"

#include <cstddef>
#include <stdexcept>

namespace {

// From R13 on records are read through placeholders.
constexpr int kFirstPlaceholderVersion = 17;

// Each placeholder class is registered under its name and found again by it in desc(), so rxInit,
// desc and rxUninit have to use the same constant.
constexpr wchar_t kBaseName[] = L"QVDbDxfBase";
constexpr wchar_t kDimensionName[] = L"QVDbDxfDimension";
constexpr wchar_t kInsertName[] = L"QVDbDxfInsert";
constexpr wchar_t kPolylineName[] = L"QVDbDxfPolyline";
constexpr wchar_t kVertexName[] = L"QVDbDxfVertex";

// An entity of the registered class of that name; null while the class is
// not registered, so that its records are skipped until it is.
QVDbEntity* makeEntity(const wchar_t* className) {
  // A placeholder class is refused like a missing one: the result has to be a real entity that can
  // read the record itself, not another object that would look for its kind again.
  QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(className));
  if (cls == nullptr || isPlaceholderClass(cls))
    return nullptr;
  QVRxObject* made = cls->create();
  // What create() returned belongs to this function until the cast succeeds. An object that is no
  // entity is deleted here, and a null one falls through the same path.
  auto* entity = dynamic_cast<QVDbEntity*>(made);
  if (entity == nullptr)
    delete made;
  return entity;
}

// Sets object in both cases, to null on failure, so a createObject that returns this result never
// leaves an old pointer behind.
bool make(const wchar_t* className, QVRxObject*& object) {
  QVDbEntity* entity = makeEntity(className);
  object = entity;
  return entity != nullptr;
}

// The groups up to the end of the current part of the record; the last
// group 70 among them is kept.
void passPart(QVDbDxfFiler* filer, short& last70, bool& has70) {
  // Here atEOF() ends the loop at the end of the part, not of the file; the AtSubclassData calls
  // made after this one then test the marker that follows.
  while (!filer->atEOF()) {
    if (filer->nextItem() == 70) {
      last70 = filer->ReadInt16();
      has70 = true;
    }
  }
}

// Without a marker of its kind a record tells its kind by its flags: every
// group 70 to the end of the record, the last one winning, also those
// passed over before.
void flagsOfRecord(QVDbDxfFiler* filer, short& flags, short last70, bool has70) {
  // A group 70 in an earlier part has been consumed and cannot be met again, so its value is the
  // starting one. With 8 passed before and no further group 70 the flags are 8; with a later 1
  // they are 1.
  if (has70)
    flags = last70;
  while (!filer->atEndOfObject())
    if (filer->nextItem() == 70)
      flags = filer->ReadInt16();
}

// A subclass marker that tells the kind, and the flags it stands for.
struct KindMarker {
  // The flags have to lead the createObject of the same class back to the marker's kind. 192, for
  // instance, is 128 + 64, the pair of bits that QVDbDxfVertex tests for a polyface mesh vertex.
  const wchar_t* marker;
  short flags;
};

// The flags of the first marker the record holds, else those of its groups 70.
template <std::size_t N>
void flagsOfKind(QVDbDxfFiler* filer, const KindMarker (&markers)[N], short& flags, short last70, bool has70) {
  // The rows are tried in table order and the first hit ends the search, so flags given in groups
  // 70 do not count once a marker is found.
  for (const KindMarker& row : markers) {
    if (filer->AtSubclassData(QVDB::String(row.marker))) {
      flags = row.flags;
      return;
    }
  }
  flagsOfRecord(filer, flags, last70, has70);
}

// The common step of the queryX methods: the object itself for its own class, else what that class
// answers for the protocol, else null, upon which the caller asks its parent class. A class that
// is not registered has a null descriptor and answers nothing.
template <class T>
QVRxObject* queryOf(const T* self, const QVRxClass* protocol, QVRxClass* own) {
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<T*>(self);
  return own->getX(protocol);
}

// The parent descriptor is looked up at the time of the call, so QVDbDxfBase::rxInit has to run
// before the rxInit of the derived placeholders.
void registerKind(const wchar_t* name, QVPseudoConstructor constructor) {
  newQVRxClass(QVDB::String(name), QVDbDxfBase::desc(), constructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

}  // namespace

QVDbDxfBase::QVDbDxfBase() = default;

QVDbDxfBase::~QVDbDxfBase() = default;

QVRxObject* QVDbDxfBase::queryX(const QVRxClass* protocol) const {
  if (QVRxObject* found = queryOf(this, protocol, desc()))
    return found;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbDxfBase::isA() const { return desc(); }

// Reads the record twice: dxfInFields goes through it only as far as needed to learn the kind,
// createObject makes the entity of that kind, and after going back to the start the entity reads
// everything itself. The status returned at the end is the entity's own.
QVDB::ErrorStatus QVDbDxfBase::dxfIn(QVDbDxfFiler* filer) {
  auto* ascii = dynamic_cast<QVDbAsciiDxfFiler*>(filer);
  const long position = filer->tell();
  QVDbAsciiDxfFiler::Mark mark{position, 0};
  // An ASCII filer also counts lines, so its place is kept as a mark of position and line; going
  // back by position alone would leave the line count ahead of the text.
  if (ascii != nullptr)
    mark = ascii->mark();
  if (filer->DwgVersion() < kFirstPlaceholderVersion)
    QV_NOT_IMPLEMENTED("dxfIn");
  const QVDB::ErrorStatus status = dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVRxObject* made = nullptr;
  // Reached for a kind out of range as well as for a class that is not registered. Nothing has
  // been bound yet, so the id still stands for the placeholder.
  if (!createObject(made) || made == nullptr)
    return QVDB::eBadDxfSequence;
  m_pRealEntity = static_cast<QVDbEntity*>(made);
  // The entity is handed to the database before its fields are read, so it has an owner even when
  // that read fails.
  if (QVDbDatabase* db = database())
    QVDbDatabaseImpl::getImpl(db)->takeOwnership(m_pRealEntity);
  // From here on the id opens the real entity. This comes before its dxfIn, so that whatever looks
  // the id up during the read meets the entity and not the placeholder.
  if (auto* stub = static_cast<QVDbStub*>(objectId()))
    stub->bindObject(m_pRealEntity);
  if (ascii != nullptr)
    ascii->restore(mark);
  else
    filer->seek(position, QVDB::kSeekFromStart);
  return m_pRealEntity->dxfIn(filer);
}

// Collects what comes before the kind's own marker: the owner and the last group 70. The derived
// classes call this first and then go on from the part where it stops.
QVDB::ErrorStatus QVDbDxfBase::dxfInFields(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 67:
        filer->ReadInt16();
        break;
      case 70:
        m_last70 = filer->ReadInt16();
        m_has70 = true;
        break;
      // The handle is read in any case, but an owner can only be set on a placeholder that has an
      // id. If the group occurs more than once, the last one stays.
      case 330: {
        const QVDbObjectId owner = filer->ReadObjectId();
        if (!objectId().isNull())
          setOwnerId(owner);
        break;
      }
      default:
        break;
    }
  }
  // The common entity part is passed over so that the derived classes can test for their own
  // markers next. A group 70 inside it still counts as a flag candidate.
  if (filer->AtSubclassData(QVDB::String(L"AcDbEntity")))
    passPart(filer, m_last70, m_has70);
  return QVDB::eOk;
}

QVRxClass* QVDbDxfBase::desc() { return dwgClassMapDesc(QVDB::String(kBaseName)); }

// The base knows no kind of its own, so creating an object through its class descriptor throws;
// only the derived placeholders can be created.
QVRxObject* QVDbDxfBase::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kDxfBaseConstructor); }

void QVDbDxfBase::rxInit() {
  newQVRxClass(QVDB::String(kBaseName), QVDbEntity::desc(), &QVDbDxfBase::pseudoConstructor, 0, 0, 0,
               QVDB::String(), QVDB::String(), 0);
}

void QVDbDxfBase::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ DIMENSION

QVRxObject* QVDbDxfDimension::queryX(const QVRxClass* protocol) const {
  if (QVRxObject* found = queryOf(this, protocol, desc()))
    return found;
  return QVDbDxfBase::queryX(protocol);
}

QVRxClass* QVDbDxfDimension::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDxfDimension::dxfInFields(QVDbDxfFiler* filer) {
  QVDbDxfBase::dxfInFields(filer);
  if (!filer->AtSubclassData(QVDB::String(L"AcDbDimension")))
    return QVDB::eOk;
  // Only the first group 70 of the dimension part is taken, unlike in polylines and vertices,
  // where the last one wins.
  while (!filer->atEOF()) {
    if (filer->nextItem() == 70) {
      m_value = filer->ReadInt16();
      break;
    }
  }
  return QVDB::eOk;
}

bool QVDbDxfDimension::createObject(QVRxObject*& object) {
  static const wchar_t* const kKinds[] = {L"AcDbRotatedDimension",     L"AcDbAlignedDimension",
                                          L"AcDb2LineAngularDimension", L"AcDbDiametricDimension",
                                          L"AcDbRadialDimension",       L"AcDb3PointAngularDimension",
                                          L"AcDbOrdinateDimension"};
  // The low four bits hold the kind and index kKinds; higher bits are dropped. 33 is 32 + 1 and
  // gives 1, the aligned dimension; 38 gives 6, the ordinate one. 7 to 15 have no entry, and dxfIn
  // then reports eBadDxfSequence.
  const unsigned kind = static_cast<unsigned>(m_value) & 15u;
  object = nullptr;
  if (kind >= sizeof kKinds / sizeof kKinds[0])
    return false;
  return make(kKinds[kind], object);
}

QVRxClass* QVDbDxfDimension::desc() { return dwgClassMapDesc(QVDB::String(kDimensionName)); }
QVRxObject* QVDbDxfDimension::pseudoConstructor() { return new QVDbDxfDimension; }
void QVDbDxfDimension::rxInit() { registerKind(kDimensionName, &QVDbDxfDimension::pseudoConstructor); }
void QVDbDxfDimension::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ INSERT

QVRxObject* QVDbDxfInsert::queryX(const QVRxClass* protocol) const {
  if (QVRxObject* found = queryOf(this, protocol, desc()))
    return found;
  return QVDbDxfBase::queryX(protocol);
}

QVRxClass* QVDbDxfInsert::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDxfInsert::dxfInFields(QVDbDxfFiler* filer) {
  QVDbDxfBase::dxfInFields(filer);
  // The marker alone decides between the single and the multiple insert. With neither of them
  // m_value stays as it was.
  if (filer->AtSubclassData(QVDB::String(L"AcDbBlockReference")))
    m_value = 0;
  else if (filer->AtSubclassData(QVDB::String(L"AcDbMInsertBlock")))
    m_value = 1;
  return QVDB::eOk;
}

bool QVDbDxfInsert::createObject(QVRxObject*& object) {
  return make(m_value != 0 ? L"AcDbMInsertBlock" : L"AcDbBlockReference", object);
}

QVRxClass* QVDbDxfInsert::desc() { return dwgClassMapDesc(QVDB::String(kInsertName)); }
QVRxObject* QVDbDxfInsert::pseudoConstructor() { return new QVDbDxfInsert; }
void QVDbDxfInsert::rxInit() { registerKind(kInsertName, &QVDbDxfInsert::pseudoConstructor); }
void QVDbDxfInsert::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ POLYLINE

QVRxObject* QVDbDxfPolyline::queryX(const QVRxClass* protocol) const {
  if (QVRxObject* found = queryOf(this, protocol, desc()))
    return found;
  return QVDbDxfBase::queryX(protocol);
}

QVRxClass* QVDbDxfPolyline::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDxfPolyline::dxfInFields(QVDbDxfFiler* filer) {
  QVDbDxfBase::dxfInFields(filer);
  static const KindMarker kMarkers[] = {
      {L"AcDb2dPolyline", 0}, {L"AcDb3dPolyline", 8}, {L"AcDbPolyFaceMesh", 64}, {L"AcDbPolygonMesh", 16}};
  flagsOfKind(filer, kMarkers, m_value, m_last70, m_has70);
  return QVDB::eOk;
}

// The bits are tested in a fixed order, and other bits are ignored: 9 is 8 + 1 and makes a 3D
// polyline, 80 is 64 + 16 and makes a polyface mesh. Without any of the three the record is a 2D
// polyline.
bool QVDbDxfPolyline::createObject(QVRxObject*& object) {
  if (m_value & 64)
    return make(L"AcDbPolyFaceMesh", object);
  if (m_value & 16)
    return make(L"AcDbPolygonMesh", object);
  if (m_value & 8)
    return make(L"AcDb3dPolyline", object);
  return make(L"AcDb2dPolyline", object);
}

QVRxClass* QVDbDxfPolyline::desc() { return dwgClassMapDesc(QVDB::String(kPolylineName)); }
QVRxObject* QVDbDxfPolyline::pseudoConstructor() { return new QVDbDxfPolyline; }
void QVDbDxfPolyline::rxInit() { registerKind(kPolylineName, &QVDbDxfPolyline::pseudoConstructor); }
void QVDbDxfPolyline::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ VERTEX

QVRxObject* QVDbDxfVertex::queryX(const QVRxClass* protocol) const {
  if (QVRxObject* found = queryOf(this, protocol, desc()))
    return found;
  return QVDbDxfBase::queryX(protocol);
}

QVRxClass* QVDbDxfVertex::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDxfVertex::dxfInFields(QVDbDxfFiler* filer) {
  QVDbDxfBase::dxfInFields(filer);
  // The general vertex part stands before the marker of the kind and has to be passed first, or
  // the markers below would not be met.
  if (filer->AtSubclassData(QVDB::String(L"AcDbVertex")))
    passPart(filer, m_last70, m_has70);
  static const KindMarker kMarkers[] = {{L"AcDbPolygonMeshVertex", 64},
                                        {L"AcDbPolyFaceMeshVertex", 192},
                                        {L"AcDb3dPolylineVertex", 32},
                                        {L"AcDbFaceRecord", 128},
                                        {L"AcDb2dVertex", 0}};
  flagsOfKind(filer, kMarkers, m_value, m_last70, m_has70);
  return QVDB::eOk;
}

// Bit 128 is tested first because 64 means something else beside it: 192 is a vertex of a polyface
// mesh, 128 alone a face record, and 64 alone a vertex of a polygon mesh.
bool QVDbDxfVertex::createObject(QVRxObject*& object) {
  if (m_value & 128)
    return make((m_value & 64) ? L"AcDbPolyFaceMeshVertex" : L"AcDbFaceRecord", object);
  if (m_value & 64)
    return make(L"AcDbPolygonMeshVertex", object);
  if (m_value & 32)
    return make(L"AcDb3dPolylineVertex", object);
  return make(L"AcDb2dVertex", object);
}

QVRxClass* QVDbDxfVertex::desc() { return dwgClassMapDesc(QVDB::String(kVertexName)); }
QVRxObject* QVDbDxfVertex::pseudoConstructor() { return new QVDbDxfVertex; }
void QVDbDxfVertex::rxInit() { registerKind(kVertexName, &QVDbDxfVertex::pseudoConstructor); }
void QVDbDxfVertex::rxUninit() { deleteQVRxClass(desc()); }
