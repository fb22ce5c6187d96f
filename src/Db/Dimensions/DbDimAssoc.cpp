/*
 * Links a dimension to an association object kept in the dimension's extension dictionary, and
 * forwards flags, point references and settings to QVDbDimAssocImpl. post makes the link: it
 * stores this object under kAssocKey, records the dimension's id and registers the object as a
 * persistent reactor. removeDimExtDict and updateDimension find the dimension through the recorded
 * id, so post, setDimObjId or a file read has to supply it first. Class registration is keyed by
 * kClassName, which desc looks up.
 */
#include <QV/Db/DbDimAssoc.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbOSnapPointRef.h>

#include "Dimensions/DbDimAssocImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbDimAssoc";
constexpr wchar_t kDxfName[] = L"DIMASSOC";
constexpr wchar_t kAppName[] =
    L"AcDbDimAssoc|Product Desc:     Dimension associativity|Company:          Tarven DWG modules|WEB Address:"
    L"      -";
constexpr int kClassVersion = 19;
// post stores and removeDimExtDict removes under this key; if the two differed, the entry would
// stay behind.
constexpr wchar_t kAssocKey[] = L"ACAD_DIMASSOC";

QVDbDimAssocImpl* implOf(const QVDbDimAssoc* assoc) { return QVDbDimAssocImpl::getImpl(assoc); }

}  // namespace

QVDbDimAssoc::QVDbDimAssoc() : QVDbObject(new QVDbDimAssocImpl) {}

// The implementation must be a QVDbDimAssocImpl, as the accessors reach its fields through implOf.
QVDbDimAssoc::QVDbDimAssoc(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbDimAssoc::~QVDbDimAssoc() = default;

// Asks in order: this class, extensions on its descriptor, the base class. With no descriptor
// registered the result is null at once.
QVRxObject* QVDbDimAssoc::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDimAssoc*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbDimAssoc::isA() const { return desc(); }

void QVDbDimAssoc::modifiedGraphics(const QVDbObject*) { QV_NOT_IMPLEMENTED("modifiedGraphics"); }

QVDB::ErrorStatus QVDbDimAssoc::swapReferences(const QVDbIdMapping&) { QV_NOT_IMPLEMENTED("swapReferences"); }

QVDbObjectId QVDbDimAssoc::dimObjId() const { return implOf(this)->m_dimId; }

// Records the id only. Unlike post, it touches neither the dictionary nor the reactors of the
// dimension.
QVDB::ErrorStatus QVDbDimAssoc::setDimObjId(const QVDbObjectId& dimId) {
  implOf(this)->m_dimId = dimId;
  return QVDB::eOk;
}

// The word is worked out from the filled slots at each call; no separate flag value is stored.
int QVDbDimAssoc::assocFlag() { return implOf(this)->assocFlag(); }

// An index out of range throws here, while the setter below returns eInvalidInput for it.
bool QVDbDimAssoc::assocFlag(int index) const { return implOf(this)->assocFlag(index); }

QVDB::ErrorStatus QVDbDimAssoc::setAssocFlag(int index, bool value) { return implOf(this)->setAssocFlag(index, value); }

// Bit i controls slot i, and bits from kSlots upward are ignored. With flags 5, slots 0 and 2 get
// an empty reference if they have none, and slot 1 loses the one it has. References already
// present under a set bit are kept.
void QVDbDimAssoc::setAssocFlag(int flags) {
  for (int i = 0; i < QVDbDimAssocImpl::kSlots; ++i)
    implOf(this)->setAssocFlag(i, (flags & (1 << i)) != 0);
}

// The slot keeps ownership, so the caller must not delete the result, and it dies when the slot is
// cleared or replaced.
QVDbOSnapPointerRef* QVDbDimAssoc::pointRef(int index) const { return implOf(this)->pointRef(index); }

// On eOk the object takes ownership of the reference; on eInvalidInput the caller still owns it.
QVDB::ErrorStatus QVDbDimAssoc::setPointRef(int index, QVDbOSnapPointerRef* ref) {
  return implOf(this)->setPointRef(index, ref);
}

QVDbDimAssoc::RotatedDimType QVDbDimAssoc::rotatedDimType() const {
  return static_cast<RotatedDimType>(implOf(this)->m_rotatedDimType);
}

QVDB::ErrorStatus QVDbDimAssoc::setRotatedDimType(RotatedDimType type) {
  // Stored in one byte, so enumerator values have to fit 0 to 255.
  implOf(this)->m_rotatedDimType = static_cast<std::uint8_t>(type);
  return QVDB::eOk;
}

bool QVDbDimAssoc::isTransSpatial() const { return implOf(this)->m_transSpatial; }

QVDB::ErrorStatus QVDbDimAssoc::setTransSpatial(bool value) {
  implOf(this)->m_transSpatial = value;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimAssoc::post(QVDbObjectId dimId, QVDbObjectId& dimAssocId, bool) {
  // Opened for writing because both the extension dictionary and the reactor list may change
  // below.
  auto* dimension = dimId.openObject<QVDbDimension>(QVDB::kForWrite);
  if (dimension == nullptr)
    return QVDB::eNullObjectId;
  // Created only when absent, so entries that others keep in an existing dictionary survive.
  if (dimension->extensionDictionary().isNull())
    dimension->createExtensionDictionary();
  auto* dictionary = dimension->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return QVDB::eNotApplicable;
  // The caller's id is assigned before it is checked, so after eNotApplicable from the next test
  // it holds the unusable id.
  dimAssocId = dictionary->setAt(kAssocKey, this);
  if (dimAssocId.isNull() || !dimAssocId.isValid())
    return QVDB::eNotApplicable;
  // Recorded only once the dictionary has returned a valid id; an earlier failure leaves the
  // previous dimension id in place.
  implOf(this)->m_dimId = dimId;
  // The reactor needs the id that setAt returned, hence this comes last. Its status becomes the
  // result of the whole call.
  return dimension->addPersistentReactor(dimAssocId);
}

// Takes out the dictionary entry alone: the recorded dimension id is left unchanged, and the
// dictionary itself stays.
QVDB::ErrorStatus QVDbDimAssoc::removeDimExtDict() {
  auto* dimension = implOf(this)->m_dimId.openObject<QVDbDimension>(QVDB::kForWrite);
  if (dimension == nullptr)
    return QVDB::eNullObjectId;
  auto* dictionary = dimension->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return QVDB::eNotApplicable;
  return dictionary->remove(kAssocKey);
}

// Passes the first flag on to the block's recomputation and ignores the second. A dimension that
// does not open gives eNullObjectPointer here, but eNullObjectId in post and removeDimExtDict.
QVDB::ErrorStatus QVDbDimAssoc::updateDimension(bool update, bool) {
  auto* dimension = implOf(this)->m_dimId.openObject<QVDbDimension>(QVDB::kForRead);
  if (dimension == nullptr)
    return QVDB::eNullObjectPointer;
  return dimension->recomputeDimBlock(update);
}

bool QVDbDimAssoc::removeAssociativity(bool) {
  QVDbObjectIdArray geometry;
  getDimAssocGeomIds(geometry);
  return false;
}

QVDB::ErrorStatus QVDbDimAssoc::startCmdWatcher() { QV_NOT_IMPLEMENTED("startCmdWatcher"); }
QVDB::ErrorStatus QVDbDimAssoc::startOopsWatcher(bool) { QV_NOT_IMPLEMENTED("startOopsWatcher"); }
void QVDbDimAssoc::removeOopsWatcher() { QV_NOT_IMPLEMENTED("removeOopsWatcher"); }
QVDB::ErrorStatus QVDbDimAssoc::restoreAssocFromOopsWatcher() { QV_NOT_IMPLEMENTED("restoreAssocFromOopsWatcher"); }
bool QVDbDimAssoc::hasOopsWatcher() const { QV_NOT_IMPLEMENTED("hasOopsWatcher"); }
bool QVDbDimAssoc::isAllGeomErased() const { QV_NOT_IMPLEMENTED("isAllGeomErased"); }
QVDB::ErrorStatus QVDbDimAssoc::updateFillet(const QVDbObjectIdArray&) { QV_NOT_IMPLEMENTED("updateFillet"); }
QVDB::ErrorStatus QVDbDimAssoc::updateAssociativity(const QVDbObjectIdArray&) {
  QV_NOT_IMPLEMENTED("updateAssociativity");
}
QVDB::ErrorStatus QVDbDimAssoc::updateXrefSubentPath() { QV_NOT_IMPLEMENTED("updateXrefSubentPath"); }
QVDB::ErrorStatus QVDbDimAssoc::updateSubentPath(QVDbIdMapping&) { QV_NOT_IMPLEMENTED("updateSubentPath"); }
QVDB::ErrorStatus QVDbDimAssoc::setPointRefReactor(int, bool) { QV_NOT_IMPLEMENTED("setPointRefReactor"); }
bool QVDbDimAssoc::isPointBetweenRays(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&,
                                      const QVGeVector3d&) {
  QV_NOT_IMPLEMENTED("isPointBetweenRays");
}
QVDB::ErrorStatus QVDbDimAssoc::removePointRef(int) { QV_NOT_IMPLEMENTED("removePointRef"); }
QVDB::ErrorStatus QVDbDimAssoc::getDimAssocGeomIds(QVDbObjectIdArray&) const {
  QV_NOT_IMPLEMENTED("getDimAssocGeomIds");
}

#define QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(Kind)                                     \
  QVDB::ErrorStatus QVDbDimAssoc::updateDimension(Kind*, QVGePoint3d*, bool) {       \
    QV_NOT_IMPLEMENTED("updateDimension");                                           \
  }
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbRotatedDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbAlignedDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbRadialDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbRadialDimensionLarge)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbDiametricDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDb2LineAngularDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDb3PointAngularDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbOrdinateDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbArcDimension)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbLeader)
QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED(QVDbMLeader)
#undef QV_DIMASSOC_UPDATE_NOT_IMPLEMENTED

#define QV_DIMASSOC_LOCATION_NOT_IMPLEMENTED(Kind)                                                            \
  QVDB::ErrorStatus QVDbDimAssoc::updateDimLineAndTextLocation(Kind*, const QVGePoint3d*, const QVGePoint3d*) { \
    QV_NOT_IMPLEMENTED("updateDimLineAndTextLocation");                                                       \
  }
QV_DIMASSOC_LOCATION_NOT_IMPLEMENTED(QVDbRotatedDimension)
QV_DIMASSOC_LOCATION_NOT_IMPLEMENTED(QVDbAlignedDimension)
QV_DIMASSOC_LOCATION_NOT_IMPLEMENTED(QVDb2LineAngularDimension)
QV_DIMASSOC_LOCATION_NOT_IMPLEMENTED(QVDb3PointAngularDimension)
QV_DIMASSOC_LOCATION_NOT_IMPLEMENTED(QVDbArcDimension)
#undef QV_DIMASSOC_LOCATION_NOT_IMPLEMENTED

QVRxClass* QVDbDimAssoc::desc() { return dwgClassMapDesc(kClassName); }

// Factory handed to rxInit; the caller receives the new object as a raw pointer and nothing here
// keeps track of it.
QVRxObject* QVDbDimAssoc::pseudoConstructor() { return new QVDbDimAssoc; }

void QVDbDimAssoc::rxInit() {
  // The class name is the lookup key, while kDxfName is the separate name for DXF. QVDbObject's
  // descriptor is passed as the parent, so that class comes first in the start-up order.
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbDimAssoc::pseudoConstructor, kClassVersion, 0, 0, kDxfName,
               kAppName, 0);
}

// The descriptor is found by name, so this has to run while the class is still registered.
void QVDbDimAssoc::rxUninit() { deleteQVRxClass(desc()); }
