/*
 * Gives the two abstract levels of the dynamic block classes, element and parameter, their runtime
 * class entries and passes their calls on to the implementation objects. Both find their entry
 * through desc(), which looks it up by the name rxInit registered, so isA() and queryX() depend on
 * rxInit having run. The element has to be registered before the parameter, whose entry takes
 * QVDbBlockElement::desc() as its parent.
 */
#include <QV/Db/DbBlockElement.h>

#include "Blocks/DbBlockElementImpl.h"
#include "Blocks/DynBlockClasses.h"

#include <stdexcept>

namespace {

constexpr wchar_t kElementClassName[] = L"AcDbBlockElement";
constexpr wchar_t kParameterClassName[] = L"AcDbBlockParameter";

}  // namespace

// ================================================================ element

QVDbBlockElement::QVDbBlockElement(QVDbObjectImpl* impl) : QVDbEvalConnectable(impl) {}

QVDbBlockElement::~QVDbBlockElement() = default;

QVRxObject* QVDbBlockElement::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbEvalConnectable>(this, desc(), protocol);
}

QVRxClass* QVDbBlockElement::isA() const { return desc(); }

bool QVDbBlockElement::loadInstanceData(const resbuf* data, bool) {
  // isA() and not desc(): an object of a derived class is checked against its own class name. The
  // data is only tested here, nothing of it is stored.
  QVRxClass* cls = isA();
  return cls != nullptr && qvdynblock::isInstanceData(cls->name(), data);
}

void QVDbBlockElement::updateConnections() {
  if (QVDbBlockElementImpl* impl = QVDbBlockElementImpl::getImpl(this))
    impl->updateConnections();
}

QVRxClass* QVDbBlockElement::desc() { return dwgClassMapDesc(kElementClassName); }

// The entry serves as a parent for other classes; creating an object through it throws instead of
// returning null.
QVRxObject* QVDbBlockElement::pseudoConstructor() {
  throw std::runtime_error("QVDbBlockElement::pseudoConstructor should be never called!");
}

void QVDbBlockElement::rxInit() {
  newQVRxClass(kElementClassName, QVDbEvalConnectable::desc(), &QVDbBlockElement::pseudoConstructor,
               qvdynblock::kDwgVersion, qvdynblock::kMaintenance, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbBlockElement::rxInit(void (*)()) { rxInit(); }

void QVDbBlockElement::rxUninit() { deleteQVRxClass(desc()); }

// ============================================================== parameter

QVDbBlockParameter::QVDbBlockParameter(QVDbObjectImpl* impl) : QVDbBlockElement(impl) {}

QVDbBlockParameter::~QVDbBlockParameter() = default;

QVRxObject* QVDbBlockParameter::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbBlockElement>(this, desc(), protocol);
}

QVRxClass* QVDbBlockParameter::isA() const { return desc(); }

void QVDbBlockParameter::getPropertyDescription(QVArray<QVDbBlkParamPropertyDescriptor>& descriptors) const {
  // getImpl gives null for an implementation of another type; the array then stays as the caller
  // passed it.
  if (const QVDbBlockParameterImpl* impl = QVDbBlockParameterImpl::getImpl(this))
    impl->getProperties(descriptors);
}

resbuf* QVDbBlockParameter::getPropertyValue(const QVDB::String& name, const QVGeMatrix3d& transform) const {
  const QVDbBlockParameterImpl* impl = QVDbBlockParameterImpl::getImpl(this);
  // Null comes back for an implementation of another type, and from the base implementation for
  // every name, so callers have to test the result.
  return impl == nullptr ? nullptr : impl->getPropertyValue(name, transform);
}

QVRxClass* QVDbBlockParameter::desc() { return dwgClassMapDesc(kParameterClassName); }

QVRxObject* QVDbBlockParameter::pseudoConstructor() {
  throw std::runtime_error("QVDbBlockParameter::pseudoConstructor should be never called!");
}

void QVDbBlockParameter::rxInit() {
  newQVRxClass(kParameterClassName, QVDbBlockElement::desc(), &QVDbBlockParameter::pseudoConstructor,
               qvdynblock::kDwgVersion, qvdynblock::kMaintenance, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbBlockParameter::rxInit(void (*)()) { rxInit(); }

void QVDbBlockParameter::rxUninit() { deleteQVRxClass(desc()); }
