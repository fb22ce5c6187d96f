/*
 * Implements annotation scale contexts that work either on their own or on top of a scale object
 * in the database. A context keeps a name and units of its own plus the id of a scale; setters
 * write to both, while getters choose between them. The view context adds only its own class,
 * collection name and data type and inherits the rest. Each class is registered below its parent,
 * so the parents' rxInit has to run first.
 */
#include <QV/Db/DbAnnotationScale.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbTypedOpen.h>

#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Leaders/ClassQuery.h"

#include <cmath>

namespace {

constexpr wchar_t kContextName[] = L"QVDbObjectContext";
constexpr wchar_t kScaleName[] = L"QVDbAnnotationScale";
constexpr wchar_t kViewName[] = L"QVDbAnnotationScaleView";
constexpr wchar_t kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
constexpr wchar_t kViewCollection[] = L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";
// Drawing units of this size or smaller count as zero in getScale, which would otherwise divide by
// them.
constexpr double kZeroUnits = 1e-10;

void registerByName(const wchar_t* name, QVRxClass* parent, QVPseudoConstructor constructor) {
  newQVRxClass(name, parent, constructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

// The scale object of a valid id, for reading or writing through.
QVDbScale* scaleOf(const QVDbAnnotationScaleImpl* impl) {
  // A context not yet tied to a database scale gives null, and the callers then work with the
  // context's own values. The object is opened for write even for getters, because setters share
  // this helper.
  if (!impl->m_scaleId.isValid())
    return nullptr;
  return impl->m_scaleId.safeOpenObject<QVDbScale>(QVDB::kForWrite);
}

}  // namespace

// --- the abstract context

QVDbObjectContext::~QVDbObjectContext() = default;

QVRxObject* QVDbObjectContext::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbObjectContext::isA() const { return desc(); }

QVRxClass* QVDbObjectContext::desc() { return dwgClassMapDesc(kContextName); }

QVRxObject* QVDbObjectContext::pseudoConstructor() { QVDB::abstractClassCreated("QVDbObjectContext"); }

void QVDbObjectContext::rxInit() { registerByName(kContextName, QVRxObject::desc(), &pseudoConstructor); }

void QVDbObjectContext::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContext::rxUninit() { deleteQVRxClass(desc()); }

// --- annotation scale

QVDbAnnotationScale::QVDbAnnotationScale() : m_pImpl(new QVDbAnnotationScaleImpl) {}

// Takes ownership of the data object. Null is replaced by a fresh one, so the other methods use
// m_pImpl without a check.
QVDbAnnotationScale::QVDbAnnotationScale(QVDbAnnotationScaleImpl* impl)
    : m_pImpl(impl != nullptr ? impl : new QVDbAnnotationScaleImpl) {}

// The view context passes its own data type to this class, so the delete goes through a base
// pointer and that base needs a virtual destructor.
QVDbAnnotationScale::~QVDbAnnotationScale() { delete m_pImpl; }

QVRxObject* QVDbAnnotationScale::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObjectContext>(this, protocol);
}

QVRxClass* QVDbAnnotationScale::isA() const { return desc(); }

QVDB::String QVDbAnnotationScale::collectionName() const { return QVDB::String(kScalesCollection); }

// The context's own name wins over the scale's, the reverse of the units getters. With neither at
// hand the name is empty and the status is still eOk, so callers must test for an empty name
// themselves.
QVDB::ErrorStatus QVDbAnnotationScale::getName(QVDB::String& name) const {
  if (!m_pImpl->m_name.isEmpty()) {
    name = m_pImpl->m_name;
    return QVDB::eOk;
  }
  const QVDbScale* scale = scaleOf(m_pImpl);
  name = scale != nullptr ? scale->scaleName() : QVDB::String();
  return QVDB::eOk;
}

// A collection holding this context keeps it under the name it had when it was added; the key does
// not follow a rename.
QVDB::ErrorStatus QVDbAnnotationScale::setName(const QVDB::String& name) {
  m_pImpl->m_name = name;
  if (QVDbScale* scale = scaleOf(m_pImpl))
    scale->setScaleName(name);
  return QVDB::eOk;
}

// The identifier is the address of the id's stub, so it has meaning only within the running
// session and must not be stored. The collection turns it back into an id when it removes a
// context.
std::int64_t QVDbAnnotationScale::uniqueIdentifier() const {
  return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(static_cast<QVDbStub*>(m_pImpl->m_scaleId)));
}

QVDB::ErrorStatus QVDbAnnotationScale::getPaperUnits(double& units) const {
  const QVDbScale* scale = scaleOf(m_pImpl);
  // The scale object's value wins where there is one; the member serves contexts that are not tied
  // to a scale.
  units = scale != nullptr ? scale->paperUnits() : m_pImpl->m_paperUnits;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotationScale::setPaperUnits(double units) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(units > 0.0))
    return QVDB::eInvalidInput;
  m_pImpl->m_paperUnits = units;
  if (QVDbScale* scale = scaleOf(m_pImpl))
    scale->setPaperUnits(units);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotationScale::getDrawingUnits(double& units) const {
  const QVDbScale* scale = scaleOf(m_pImpl);
  units = scale != nullptr ? scale->drawingUnits() : m_pImpl->m_drawingUnits;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotationScale::setDrawingUnits(double units) {
  if (!(units > 0.0))
    return QVDB::eInvalidInput;
  m_pImpl->m_drawingUnits = units;
  if (QVDbScale* scale = scaleOf(m_pImpl))
    scale->setDrawingUnits(units);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotationScale::getScale(double& scale) const {
  if (m_pImpl->m_scaleId.isValid()) {
    // An id that opens to nothing or to another kind of object does not fail here; the ratio is
    // then worked out from the context's own units.
    auto* object = dynamic_cast<QVRxObject*>(m_pImpl->m_scaleId.openObject());
    if (object != nullptr && object->isKindOf(QVDbScale::desc())) {
      scale = static_cast<QVDbScale*>(object)->scale();
      return QVDB::eOk;
    }
  }
  if (std::fabs(m_pImpl->m_drawingUnits) <= kZeroUnits)
    return QVDB::eInvalidInput;
  // Paper over drawing: 1 paper unit for 50 drawing units gives 0.02.
  scale = m_pImpl->m_paperUnits / m_pImpl->m_drawingUnits;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbAnnotationScale::getIsTemporaryScale(bool& temporary) const {
  temporary = m_pImpl->m_isTemporary;
  return QVDB::eOk;
}

// Matches by identity of the scale object, not by name or ratio.
bool QVDbAnnotationScale::matchScaleId(std::int64_t id) const { return id == uniqueIdentifier(); }

QVRxClass* QVDbAnnotationScale::desc() { return dwgClassMapDesc(kScaleName); }

QVRxObject* QVDbAnnotationScale::pseudoConstructor() { return new QVDbAnnotationScale; }

void QVDbAnnotationScale::rxInit() { registerByName(kScaleName, QVDbObjectContext::desc(), &pseudoConstructor); }

void QVDbAnnotationScale::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotationScale::rxUninit() { deleteQVRxClass(desc()); }

// --- the view context

QVDbAnnotationScaleView::QVDbAnnotationScaleView() : QVDbAnnotationScale(new QVDbAnnotationScaleViewImpl) {}

// A null argument must become view data here, since the base constructor would replace it with
// plain scale data.
QVDbAnnotationScaleView::QVDbAnnotationScaleView(QVDbAnnotationScaleViewImpl* impl)
    : QVDbAnnotationScale(impl != nullptr ? impl : new QVDbAnnotationScaleViewImpl) {}

QVDbAnnotationScaleView::~QVDbAnnotationScaleView() = default;

QVRxObject* QVDbAnnotationScaleView::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotationScale>(this, protocol);
}

QVRxClass* QVDbAnnotationScaleView::isA() const { return desc(); }

QVDB::String QVDbAnnotationScaleView::collectionName() const { return QVDB::String(kViewCollection); }

QVRxClass* QVDbAnnotationScaleView::desc() { return dwgClassMapDesc(kViewName); }

QVRxObject* QVDbAnnotationScaleView::pseudoConstructor() { return new QVDbAnnotationScaleView; }

void QVDbAnnotationScaleView::rxInit() {
  registerByName(kViewName, QVDbAnnotationScale::desc(), &pseudoConstructor);
}

void QVDbAnnotationScaleView::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotationScaleView::rxUninit() { deleteQVRxClass(desc()); }
