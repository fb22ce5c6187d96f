#include <QV/Db/DbEvalExpr.h>

#include "Blocks/DbEvalExprImpl.h"
#include "Blocks/DynBlockClasses.h"

#include <stdexcept>

namespace {

constexpr wchar_t kExprClassName[] = L"AcDbEvalExpr";
constexpr wchar_t kConnectableClassName[] = L"QVDbEvalConnectable";
// No value yet (the result-type code of none).
constexpr int kNoneType = 5000;

}  // namespace

QVDbEvalVariant::QVDbEvalVariant(resbuf* source) : resbuf(), m_pSource(source) {
  restype = kNoneType;
  resval.rint64 = 0;
  next = nullptr;
}

// ------------------------------------------------------------ expression

QVDbEvalExpr::QVDbEvalExpr() : QVDbObject(new QVDbEvalExprImpl) {}

QVDbEvalExpr::QVDbEvalExpr(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbEvalExpr::~QVDbEvalExpr() = default;

QVRxObject* QVDbEvalExpr::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbObject>(this, desc(), protocol);
}

QVRxClass* QVDbEvalExpr::isA() const { return desc(); }

unsigned long QVDbEvalExpr::nodeId() const {
  const auto* impl = dynamic_cast<const QVDbEvalExprImpl*>(QVDbObjectImpl::getImpl(this));
  return impl == nullptr ? 0 : impl->nodeId();
}

QVRxClass* QVDbEvalExpr::desc() { return dwgClassMapDesc(kExprClassName); }

QVRxObject* QVDbEvalExpr::pseudoConstructor() {
  throw std::runtime_error("QVDbEvalExpr::pseudoConstructor should be never called!");
}

void QVDbEvalExpr::rxInit() {
  newQVRxClass(kExprClassName, QVDbObject::desc(), &QVDbEvalExpr::pseudoConstructor, qvdynblock::kDwgVersion,
               qvdynblock::kMaintenance, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbEvalExpr::rxInit(void (*)()) { rxInit(); }

void QVDbEvalExpr::rxUninit() { deleteQVRxClass(desc()); }

// ----------------------------------------------------------- connectable

QVDbEvalConnectable::QVDbEvalConnectable() : QVDbEvalExpr(new QVDbEvalExprImpl) {}

QVDbEvalConnectable::QVDbEvalConnectable(QVDbObjectImpl* impl) : QVDbEvalExpr(impl) {}

QVDbEvalConnectable::~QVDbEvalConnectable() = default;

QVRxObject* QVDbEvalConnectable::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbEvalExpr>(this, desc(), protocol);
}

QVRxClass* QVDbEvalConnectable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbEvalConnectable::getConnectionNames(QVArray<QVDB::String>&) const {
  return QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbEvalConnectable::hasConnectionNamed(const QVDB::String&) const { return QVDB::eKeyNotFound; }

QVDB::ErrorStatus QVDbEvalConnectable::getConnectionValue(const QVDB::String&, QVDbEvalVariant&) const {
  return QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbEvalConnectable::setConnectionValue(const QVDB::String&, const QVDbEvalVariant*) {
  return QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbEvalConnectable::connectTo(const QVDB::String&, unsigned long, const QVDB::String&) {
  return QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbEvalConnectable::disconnectFrom(const QVDB::String&, unsigned long, const QVDB::String&) {
  return QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbEvalConnectable::connectionAllowed(const QVDB::String&, unsigned long,
                                                         const QVDB::String&) const {
  return QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbEvalConnectable::getConnectedObjects(const QVDB::String&, QVArray<unsigned long>&) const {
  return QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbEvalConnectable::getConnectedNames(const QVDB::String&, unsigned long,
                                                         QVArray<QVDB::String>&) const {
  return QVDB::eKeyNotFound;
}

QVRxClass* QVDbEvalConnectable::desc() { return dwgClassMapDesc(kConnectableClassName); }

QVRxObject* QVDbEvalConnectable::pseudoConstructor() {
  throw std::runtime_error("QVDbEvalConnectable::pseudoConstructor should be never called!");
}

void QVDbEvalConnectable::rxInit() {
  newQVRxClass(kConnectableClassName, dwgClassMapDesc(kExprClassName), &QVDbEvalConnectable::pseudoConstructor, 0,
               0, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbEvalConnectable::rxInit(void (*)()) { rxInit(); }

void QVDbEvalConnectable::rxUninit() { deleteQVRxClass(desc()); }
