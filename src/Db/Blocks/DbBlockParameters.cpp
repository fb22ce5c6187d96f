/*
 * Registers four parameter classes at runtime and creates objects of the two concrete ones, linear
 * and lookup. Linear stands below the two-point class and lookup below the one-point class, and
 * both of these stand below QVDbBlockParameter. Each rxInit takes its parent's desc(), so the
 * parents have to be registered first: the general parameter, then the point classes, then the
 * concrete ones. The constructors pair each concrete object with its implementation, which the
 * base classes receive as a pointer.
 */
#include <QV/Db/DbBlockParameters.h>

#include "Blocks/DbBlockParametersImpl.h"
#include "Blocks/DynBlockClasses.h"

#include <stdexcept>

namespace {

constexpr wchar_t kOnePointClassName[] = L"AcDbBlock1PtParameter";
constexpr wchar_t kTwoPointClassName[] = L"AcDbBlock2PtParameter";
constexpr wchar_t kLinearClassName[] = L"AcDbBlockLinearParameter";
constexpr wchar_t kLinearDxfName[] = L"BLOCKLINEARPARAMETER";
// Spelled with a small "u", unlike the C++ class name. desc() finds the entry by this very string,
// so the two spellings must not be evened out here.
constexpr wchar_t kLookupClassName[] = L"AcDbBlockLookupParameter";
constexpr wchar_t kLookupDxfName[] = L"BLOCKLOOKUPPARAMETER";

}  // namespace

// ====================================================== one-point parameter

QVDbBlock1PtParameter::QVDbBlock1PtParameter(QVDbObjectImpl* impl) : QVDbBlockParameter(impl) {}

QVDbBlock1PtParameter::~QVDbBlock1PtParameter() = default;

QVRxObject* QVDbBlock1PtParameter::queryX(const QVRxClass* protocol) const {
  // The base named here has to agree with the parent given in rxInit, or queries and the class
  // entry would follow different class trees.
  return qvdynblock::queryX<QVDbBlockParameter>(this, desc(), protocol);
}

QVRxClass* QVDbBlock1PtParameter::isA() const { return desc(); }

QVRxClass* QVDbBlock1PtParameter::desc() { return dwgClassMapDesc(kOnePointClassName); }

QVRxObject* QVDbBlock1PtParameter::pseudoConstructor() {
  // A one-point parameter has no implementation of its own to start with: its constructor needs
  // one from a derived class, so creation through the entry throws.
  throw std::runtime_error("QVDbBlock1PtParameter::pseudoConstructor should be never called!");
}

void QVDbBlock1PtParameter::rxInit() {
  // QVDbBlockParameter::desc() is looked up at this moment, so that class has to be registered
  // already.
  newQVRxClass(kOnePointClassName, QVDbBlockParameter::desc(), &QVDbBlock1PtParameter::pseudoConstructor,
               qvdynblock::kDwgVersion, qvdynblock::kMaintenance, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbBlock1PtParameter::rxInit(void (*)()) { rxInit(); }

void QVDbBlock1PtParameter::rxUninit() { deleteQVRxClass(desc()); }

// ====================================================== two-point parameter

QVDbBlock2PtParameter::QVDbBlock2PtParameter(QVDbObjectImpl* impl) : QVDbBlockParameter(impl) {}

QVDbBlock2PtParameter::~QVDbBlock2PtParameter() = default;

QVRxObject* QVDbBlock2PtParameter::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbBlockParameter>(this, desc(), protocol);
}

QVRxClass* QVDbBlock2PtParameter::isA() const { return desc(); }

QVRxClass* QVDbBlock2PtParameter::desc() { return dwgClassMapDesc(kTwoPointClassName); }

QVRxObject* QVDbBlock2PtParameter::pseudoConstructor() {
  // As with the one-point class, only a derived class can supply the implementation.
  throw std::runtime_error("QVDbBlock2PtParameter::pseudoConstructor should be never called!");
}

void QVDbBlock2PtParameter::rxInit() {
  newQVRxClass(kTwoPointClassName, QVDbBlockParameter::desc(), &QVDbBlock2PtParameter::pseudoConstructor,
               qvdynblock::kDwgVersion, qvdynblock::kMaintenance, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbBlock2PtParameter::rxInit(void (*)()) { rxInit(); }

void QVDbBlock2PtParameter::rxUninit() { deleteQVRxClass(desc()); }

// ======================================================= linear parameter

QVDbBlockLinearParameter::QVDbBlockLinearParameter() : QVDbBlock2PtParameter(new QVDbBlockLinearParameterImpl) {}

// Lets a derived class bring its own implementation in place of the QVDbBlockLinearParameterImpl
// that the default constructor makes.
QVDbBlockLinearParameter::QVDbBlockLinearParameter(QVDbObjectImpl* impl) : QVDbBlock2PtParameter(impl) {}

QVDbBlockLinearParameter::~QVDbBlockLinearParameter() = default;

QVRxObject* QVDbBlockLinearParameter::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbBlock2PtParameter>(this, desc(), protocol);
}

QVRxClass* QVDbBlockLinearParameter::isA() const { return desc(); }

QVRxClass* QVDbBlockLinearParameter::desc() { return dwgClassMapDesc(kLinearClassName); }

// Makes a new object with a default implementation; the caller receives it as a bare pointer and
// has to take charge of it.
QVRxObject* QVDbBlockLinearParameter::pseudoConstructor() { return new QVDbBlockLinearParameter; }

// The DXF name lets DXF files load the parameter and gives its records a
// name of their own when written.
void QVDbBlockLinearParameter::rxInit() {
  newQVRxClass(kLinearClassName, QVDbBlock2PtParameter::desc(), &QVDbBlockLinearParameter::pseudoConstructor,
               qvdynblock::kDwgVersion, qvdynblock::kMaintenance, 0, kLinearDxfName, qvdynblock::kAppName, 0);
}

void QVDbBlockLinearParameter::rxInit(void (*)()) { rxInit(); }

// desc() finds the entry by its name, so this has to run while the class is still registered.
void QVDbBlockLinearParameter::rxUninit() { deleteQVRxClass(desc()); }

// ======================================================= lookup parameter

QVDbBlockLookUpParameter::QVDbBlockLookUpParameter() : QVDbBlock1PtParameter(new QVDbBlockLookupParameterImpl) {}

// The counterpart of the linear one: the implementation passed in is used and no default one is
// made.
QVDbBlockLookUpParameter::QVDbBlockLookUpParameter(QVDbObjectImpl* impl) : QVDbBlock1PtParameter(impl) {}

QVDbBlockLookUpParameter::~QVDbBlockLookUpParameter() = default;

QVRxObject* QVDbBlockLookUpParameter::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbBlock1PtParameter>(this, desc(), protocol);
}

QVRxClass* QVDbBlockLookUpParameter::isA() const { return desc(); }

QVRxClass* QVDbBlockLookUpParameter::desc() { return dwgClassMapDesc(kLookupClassName); }

QVRxObject* QVDbBlockLookUpParameter::pseudoConstructor() { return new QVDbBlockLookUpParameter; }

void QVDbBlockLookUpParameter::rxInit() {
  // Differs from the linear entry in the parent, the one-point class, and in the proxy flags,
  // kFiledProxyFlags where the linear one has 0.
  newQVRxClass(kLookupClassName, QVDbBlock1PtParameter::desc(), &QVDbBlockLookUpParameter::pseudoConstructor,
               qvdynblock::kDwgVersion, qvdynblock::kMaintenance, qvdynblock::kFiledProxyFlags, kLookupDxfName,
               qvdynblock::kAppName, 0);
}

void QVDbBlockLookUpParameter::rxInit(void (*)()) { rxInit(); }

void QVDbBlockLookUpParameter::rxUninit() { deleteQVRxClass(desc()); }
