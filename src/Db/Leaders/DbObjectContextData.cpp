/*
 * Gives context data records their public face: each call is passed on to the impl object, which
 * holds the fields. The root level keeps the version, the default flag and the context pointer,
 * and the scale level adds the id of a scale from which the context can be resolved. DWG filing
 * reaches the kind through virtual impl methods, while DXF filing is put together here, level by
 * level, from non-virtual steps. The root class has to be registered before the scale class, which
 * looks it up as its parent.
 */
#include <QV/Db/DbObjectContextData.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbScale.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbObjectContextDataImpl.h"

namespace {

constexpr wchar_t kRootClass[] = L"AcDbObjectContextData";
constexpr wchar_t kScaleClass[] = L"AcDbAnnotScaleObjectContextData";
constexpr wchar_t kScaleDxfName[] = L"ACDB_ANNOTSCALEOBJECTCONTEXTDATA_CLASS";
constexpr wchar_t kScaleMarker[] = L"AcDbAnnotScaleObjectContextData";

// Both helpers hand out a writable impl even for a const object, which is how the const context()
// of the scale level can store the pointer it resolves.
QVDbObjectContextDataImpl* rootOf(const QVDbObjectContextData* data) {
  return QVDbObjectContextDataImpl::getImpl(data);
}

QVDbAnnotScaleObjectContextDataImpl* scaleOf(const QVDbAnnotScaleObjectContextData* data) {
  return QVDbAnnotScaleObjectContextDataImpl::getImpl(data);
}

}  // namespace

// ============================================================ root level

QVDbObjectContextData::QVDbObjectContextData() : QVDbObject(new QVDbObjectContextDataImpl) {}

QVDbObjectContextData::QVDbObjectContextData(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbObjectContextData::~QVDbObjectContextData() = default;

QVRxObject* QVDbObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbObjectContextData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbObjectContextData::dwgInFields(QVDbDwgFiler* filer) {
  // The impl pass is virtual and starts with the object's own part, so reading that part here as
  // well would consume it twice and shift every later field.
  return rootOf(this)->dwgInContextData(filer);
}

QVDB::ErrorStatus QVDbObjectContextData::dwgOutFields(QVDbDwgFiler* filer) const {
  rootOf(this)->dwgOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  // Without the root marker nothing is read and the answer is still eOk, so the fields keep their
  // values and a derived level goes on to look for its own marker.
  if (!filer->AtSubclassData(QVDB::String(kRootClass)))
    return QVDB::eOk;
  return rootOf(this)->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  // The object's groups have to come first. The step after them is non-virtual and picked by the
  // static type from rootOf, so it writes the root level even when the impl is of a derived kind.
  const QVDB::ErrorStatus status = QVDbObject::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return rootOf(this)->dxfOutFieldsEx(filer);
}

QVDbObjectContext* QVDbObjectContextData::context() const { return rootOf(this)->m_pContext; }

void QVDbObjectContextData::setContext(const QVDbObjectContext& context) {
  // Only the pointer is kept and nothing here deletes it, so the context must outlive its use by
  // this record.
  rootOf(this)->m_pContext = const_cast<QVDbObjectContext*>(&context);
}

bool QVDbObjectContextData::isDefaultContextData() const { return rootOf(this)->m_isDefault; }

void QVDbObjectContextData::setIsDefault(bool isDefault) { rootOf(this)->m_isDefault = isDefault; }

QVDB::ErrorStatus QVDbObjectContextData::dwgOutContextData(QVDbDwgFiler* filer) const {
  // Writes from the version on, through the virtual impl method, so a derived kind's fields
  // follow. The object's part is left out, unlike in dwgOutFields.
  rootOf(this)->dwgOutContextData(filer);
  return QVDB::eOk;
}

void QVDbObjectContextData::xmlOutContextData(IQVXmlDBFiler& filer) { rootOf(this)->xmlOutContextData(filer); }

QVRxClass* QVDbObjectContextData::desc() { return dwgClassMapDesc(kRootClass); }

QVRxObject* QVDbObjectContextData::pseudoConstructor() { QVDB::abstractClassCreated("QVDbObjectContextData"); }

void QVDbObjectContextData::rxInit() {
  newQVRxClass(kRootClass, QVRxObject::desc(), &pseudoConstructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextData::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================ scale level

QVDbAnnotScaleObjectContextData::QVDbAnnotScaleObjectContextData()
    : QVDbObjectContextData(new QVDbAnnotScaleObjectContextDataImpl) {}

// For derived kinds that bring their own impl. It must derive from
// QVDbAnnotScaleObjectContextDataImpl, because scaleOf casts to that type without a check.
QVDbAnnotScaleObjectContextData::QVDbAnnotScaleObjectContextData(QVDbObjectImpl* impl)
    : QVDbObjectContextData(impl) {}

QVDbAnnotScaleObjectContextData::~QVDbAnnotScaleObjectContextData() = default;

QVRxObject* QVDbAnnotScaleObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContextData>(this, protocol);
}

QVRxClass* QVDbAnnotScaleObjectContextData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbAnnotScaleObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  // The root level comes before the scale level in the file, so it is read first. Its failure ends
  // the read before the scale id is touched.
  const QVDB::ErrorStatus status = QVDbObjectContextData::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kScaleMarker))
    return QVDB::eOk;
  return scaleOf(this)->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbAnnotScaleObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObject::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The qualified name is needed: the scale impl declares a dxfOutFieldsEx of its own that hides
  // the root one. Root and scale groups are thus written once each, in the order dxfInFields
  // expects.
  scaleOf(this)->QVDbObjectContextDataImpl::dxfOutFieldsEx(filer);
  return scaleOf(this)->dxfOutFieldsEx(filer);
}

QVDB::ErrorStatus QVDB::dxfOutCommonLevels(const QVDbAnnotScaleObjectContextData* data, QVDbDxfFiler* filer) {
  QVDbAnnotScaleObjectContextDataImpl* impl = scaleOf(data);
  if (data->QVDbObject::dxfOutFields(filer) == QVDB::eOk)
    impl->QVDbObjectContextDataImpl::dxfOutFieldsEx(filer);
  return impl->dxfOutFieldsEx(filer);
}

QVDbObjectContext* QVDbAnnotScaleObjectContextData::context() const {
  QVDbAnnotScaleObjectContextDataImpl* data = scaleOf(this);
  // A held pointer is returned as it is. Only a null pointer with a non-null scale id leads to a
  // lookup, whose result is stored for the next call; if it finds nothing, the pointer stays null
  // and the next call tries again.
  if (data->m_pContext != nullptr || data->m_scaleId.isNull())
    return data->m_pContext;
  if (const QVDbScale* scale = data->openScale())
    data->m_pContext = data->contextOfScale(scale);
  return data->m_pContext;
}

void QVDbAnnotScaleObjectContextData::setContext(const QVDbObjectContext& context) {
  QVDbObjectContextData::setContext(context);
  // The id is set along with the pointer because the id is what gets filed; with the pointer
  // alone, a saved record would still name the former scale.
  scaleOf(this)->m_scaleId = QVDB::idOfContext(context.uniqueIdentifier());
}

QVDB::ErrorStatus QVDbAnnotScaleObjectContextData::getScale(double& scale) const {
  const QVDbScale* held = scaleOf(this)->openScale();
  // On failure the caller's variable is left unchanged, so the status has to be checked before the
  // value is used.
  if (held == nullptr)
    return QVDB::eNullObjectPointer;
  scale = held->scale();
  return QVDB::eOk;
}

QVDbObjectId QVDbAnnotScaleObjectContextData::scaleId() const { return scaleOf(this)->m_scaleId; }

QVRxClass* QVDbAnnotScaleObjectContextData::desc() { return dwgClassMapDesc(kScaleClass); }

QVRxObject* QVDbAnnotScaleObjectContextData::pseudoConstructor() { return new QVDbAnnotScaleObjectContextData; }

void QVDbAnnotScaleObjectContextData::rxInit() {
  // The parent is looked up at the moment of this call, so the root class's rxInit must have run
  // before.
  QVDB::registerContextDataClass(kScaleClass, QVDbObjectContextData::desc(), kScaleDxfName, &pseudoConstructor);
}

void QVDbAnnotScaleObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotScaleObjectContextData::rxUninit() { deleteQVRxClass(desc()); }
