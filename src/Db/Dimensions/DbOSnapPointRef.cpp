/*
 * Holds a reference to a snapped point and its entities, reads it from DWG, and writes it to DWG,
 * DXF and XML. A QVDbOSnapPointerRef can own a further one through m_lastPointRef, which makes a
 * singly linked chain: the DWG reader builds it, the writers walk it from the head, and the
 * destructor frees it. For DWG and DXF, one helper handles the fields of a single link while the
 * caller's loop follows the chain. Class descriptors are looked up by name in the module registry,
 * so the base class has to be registered before the derived one.
 */
#include <QV/Db/DbOSnapPointRef.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <stdexcept>

namespace {

constexpr wchar_t kPointRefClass[] = L"PointRef";
constexpr wchar_t kOSnapClass[] = L"QVDbOSnapPointerRef";
constexpr wchar_t kXmlName[] = L"QvDbOSnapPointerRef";
constexpr char kAbstractConstructor[] = "QVDbPointRef::pseudoConstructor should be never called!";
// The least a chained reference takes in a DWG stream: its mode byte.
constexpr std::uint64_t kLeastReferenceBits = 8;

// The registry is asked before the descriptor is fetched, so a name that is not registered gives
// null. queryX and rxUninit both test for that null.
QVRxClass* registered(const wchar_t* name) {
  return QVDbCoreModule::isRegistered(name) ? QVDbCoreModule::classMapDesc(name) : nullptr;
}

}  // namespace

// ============================================================ the base

QVDbPointRef::~QVDbPointRef() = default;

// Tries this class first, then an extension attached to its descriptor, then the parent class. The
// answer can be this very object with its const cast away, so the caller gets no new object to
// own. While the class is not registered the result is null and the parent is not asked.
QVRxObject* QVDbPointRef::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPointRef*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbPointRef::isA() const { return desc(); }

QVRxClass* QVDbPointRef::desc() { return registered(kPointRefClass); }

// The registry entry needs a constructor function even for a class that cannot be created, so this
// one throws instead of returning null.
QVRxObject* QVDbPointRef::pseudoConstructor() { throw std::runtime_error(kAbstractConstructor); }

void QVDbPointRef::rxInit() {
  newQVRxClass(kPointRefClass, QVRxObject::desc(), &QVDbPointRef::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbPointRef::rxUninit() {
  if (QVRxClass* own = desc())
    deleteQVRxClass(own);
}

// ============================================================ object snap references

const wchar_t* const QVDbOSnapPointerRef::s_OSnapPointerRefStr = L"AcDbOsnapPointRef";

QVDbOSnapPointerRef::~QVDbOSnapPointerRef() {
  // The chain is taken apart link by link, so that its length costs no stack.
  QVDbOSnapPointerRef* next = m_lastPointRef;
  m_lastPointRef = nullptr;
  while (next != nullptr) {
    QVDbOSnapPointerRef* after = next->m_lastPointRef;
    // The link is cleared before the delete so that the nested destructor finds an empty chain.
    // With A owning B and B owning C, destroying A remembers C, cuts it off B, deletes B and then
    // deletes C.
    next->m_lastPointRef = nullptr;
    delete next;
    next = after;
  }
}

QVRxObject* QVDbOSnapPointerRef::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbOSnapPointerRef*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbPointRef::queryX(protocol);
}

QVRxClass* QVDbOSnapPointerRef::isA() const { return desc(); }

QVRxClass* QVDbOSnapPointerRef::desc() { return registered(kOSnapClass); }

QVRxObject* QVDbOSnapPointerRef::pseudoConstructor() { return new QVDbOSnapPointerRef; }

void QVDbOSnapPointerRef::rxInit() {
  // The parent descriptor is looked up at this moment and is null if QVDbPointRef::rxInit has not
  // run yet.
  newQVRxClass(kOSnapClass, QVDbPointRef::desc(), &QVDbOSnapPointerRef::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbOSnapPointerRef::rxUninit() {
  if (QVRxClass* own = desc())
    deleteQVRxClass(own);
}

// Decides whether a second entity belongs to the reference. The DWG reader and writer both ask it,
// so a change to the set of modes also changes the stream layout, and the two sides have to keep
// agreeing.
bool QVDbOSnapPointerRef::hasIntersectEntity() const {
  return m_osnapMode == kOsModeIntersection || m_osnapMode == kOsModeApint;
}

QVDB::ErrorStatus QVDbOSnapPointerRef::evalPoint(QVGePoint3d&) { QV_NOT_IMPLEMENTED("evalPoint"); }

QVDB::ErrorStatus QVDbOSnapPointerRef::getEntities(QVDbFullSubentPathArray&, bool) const {
  QV_NOT_IMPLEMENTED("getEntities");
}

bool QVDbOSnapPointerRef::isGeomErased() const { QV_NOT_IMPLEMENTED("isGeomErased"); }

bool QVDbOSnapPointerRef::isXrefObj(QVDbObjectIdArray&, QVDbObjectIdArray&, bool) const {
  QV_NOT_IMPLEMENTED("isXrefObj");
}

QVDB::ErrorStatus QVDbOSnapPointerRef::updateXrefSubentPath() { QV_NOT_IMPLEMENTED("updateXrefSubentPath"); }

QVDB::ErrorStatus QVDbOSnapPointerRef::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVDB::ErrorStatus QVDbOSnapPointerRef::updateDueToMirror(bool) { QV_NOT_IMPLEMENTED("updateDueToMirror"); }

// ============================================================ DWG

QVDB::ErrorStatus QVDbOSnapPointerRef::dwgInOwn(QVDbDwgFiler* filer, bool& chained) {
  const QVDB::String name = filer->ReadString();
  // Another name is read all the same.
  QV_ASSERT(name == s_OSnapPointerRefStr);
  // The mode must be stored before the rest is read, because hasIntersectEntity uses it to tell
  // whether a second entity follows the point.
  m_osnapMode = static_cast<OSnapMode>(filer->ReadUInt8());
  QVDB::ErrorStatus status = m_mainEntity.dwgIn(filer);
  if (status != QVDB::eOk)
    return status;
  m_nearParam = filer->ReadDouble();
  m_point = filer->ReadPoint3d();
  if (hasIntersectEntity()) {
    status = m_intersectEntity.dwgIn(filer);
    if (status != QVDB::eOk)
      return status;
  }
  // The flag is the last field of a link and says whether another link follows directly in the
  // stream. It is left untouched when an entity fails to read, so the caller must check the status
  // first.
  chained = filer->ReadBool();
  return QVDB::eOk;
}

// Reads links in a loop instead of by recursion, so a long chain does not deepen the stack. The
// first failing link ends the read with its status.
QVDB::ErrorStatus QVDbOSnapPointerRef::dwgInFields(QVDbDwgFiler* filer) {
  QVDbOSnapPointerRef* current = this;
  for (;;) {
    bool chained = false;
    const QVDB::ErrorStatus status = current->dwgInOwn(filer, chained);
    if (status != QVDB::eOk)
      return status;
    if (!chained)
      return QVDB::eOk;
    // A set flag is believed only if the data can still hold the smallest possible link. Without
    // this test a damaged flag near the end of the data would start a link that has no bytes
    // behind it.
    if (!filer->bitsCover(1, kLeastReferenceBits)) {
      Log::Get("core")->error(QVDB::DbMessages::kPointRefChainBeyondDataLog);
      return QVDB::eDwgObjectImproperlyRead;
    }
    auto* next = new QVDbOSnapPointerRef;
    // The new link is attached before its fields are read. If that read fails, the link already
    // has an owner and is freed with the head of the chain.
    current->m_lastPointRef = next;
    current = next;
  }
}

void QVDbOSnapPointerRef::dwgOutOwn(QVDbDwgFiler* filer) const {
  filer->WriteString(QVDB::String(s_OSnapPointerRefStr));
  // Only the low byte of the mode fits this field, so 0x0102 would be written as 2. The DXF field
  // takes a short instead.
  filer->WriteUInt8(static_cast<unsigned char>(m_osnapMode & 0xFF));
  m_mainEntity.dwgOut(filer);
  filer->WriteDouble(m_nearParam);
  filer->WritePoint3d(m_point);
  if (hasIntersectEntity())
    m_intersectEntity.dwgOut(filer);
  filer->WriteBool(m_lastPointRef != nullptr);
}

// Writes the links head first. Each one ends with the flag announcing the next, which is the order
// dwgInFields expects.
QVDB::ErrorStatus QVDbOSnapPointerRef::dwgOutFields(QVDbDwgFiler* filer) const {
  for (const QVDbOSnapPointerRef* ref = this; ref != nullptr; ref = ref->m_lastPointRef)
    ref->dwgOutOwn(filer);
  return QVDB::eOk;
}

// ============================================================ DXF and XML

void QVDbOSnapPointerRef::dxfOutOwn(QVDbDxfFiler* filer) const {
  filer->WriteString(1, QVDB::String(s_OSnapPointerRefStr));
  filer->WriteInt16(72, static_cast<short>(m_osnapMode));
  m_mainEntity.dxfOut(filer, 0);
  filer->WriteDouble(40, m_nearParam);
  filer->WritePoint3d(10, m_point);
  if (hasIntersectEntity())
    m_intersectEntity.dxfOut(filer, 1);
  // Tells whether another reference follows: a chain of three writes 1, 1 and 0.
  filer->WriteInt16(75, m_lastPointRef != nullptr ? 1 : 0);
}

QVDB::ErrorStatus QVDbOSnapPointerRef::dxfOutFields(QVDbDxfFiler* filer) const {
  for (const QVDbOSnapPointerRef* ref = this; ref != nullptr; ref = ref->m_lastPointRef)
    ref->dxfOutOwn(filer);
  return QVDB::eOk;
}

void QVDbOSnapPointerRef::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* parent = &filer;
  // Each chained reference nests inside the one before it.
  for (QVDbOSnapPointerRef* ref = this; ref != nullptr; ref = ref->m_lastPointRef) {
    // A null child filer ends the dump here, and the remaining links are left out without an error
    // being reported.
    IQVXmlDBFiler* child = parent->AddChildFiler(kXmlName);
    if (child == nullptr)
      return;
    child->WriteString(std::wstring(s_OSnapPointerRefStr), L"OSnapPointerRefStr", -1, false);
    std::uint8_t mode = static_cast<std::uint8_t>(ref->m_osnapMode & 0xFF);
    child->WriteUInt8(mode, L"OSnapMode", -1, false);
    ref->m_mainEntity.WriteXmlDump(*child);
    double nearParam = ref->m_nearParam;
    child->WriteDouble(nearParam, L"NearSnap", -1, false);
    QVGePoint3d point = ref->m_point;
    QVDB::WriteXmlDump(*child, point, L"OSnapPoint", -1);
    if (ref->hasIntersectEntity())
      ref->m_intersectEntity.WriteXmlDump(*child);
    bool hasLast = ref->m_lastPointRef != nullptr;
    child->WriteBool(hasLast, L"HasLastPointerRef", -1, false);
    // The next link is added below this child, so a chain of three gives three nested levels and
    // not three siblings.
    parent = child;
  }
}
