/*
 * Keeps one runtime type object per C++ type and places it below the class registered under
 * kClassName. Desc<T>::value() builds the object on first use through makeType; the constructor
 * looks the parent class up by name, so rxInit has to run before the first value() call.
 * Desc<T>::del() undoes this for one type, and rxUninit removes the parent entry.
 */
#include <QV/Base/RxValueType.h>

#include <QV/Base/AnsiString.h>
#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClassImpl.h>
#include <QV/Base/RxValueTypePOD.h>
#include <QV/Base/RxValueTypeVoid.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

constexpr wchar_t kClassName[] = L"QVRxValueType";
// The DWG version of every value type's description.
constexpr int kValueTypeVersion = 32766;

// The one type object per T, until del().
template <class T>
QVRxValueType* gTypeObject = nullptr;

// The platform's type code of T ("d" for double), as its type information
// spells it.
template <class T>
QVDB::String typeName() {
  return QVDB::String(AnsiString(typeid(T).name()));
}

template <class T>
QVRxValueType* makeType() {
  return new QVRxValueTypePOD<T>(typeName<T>().c_str(), sizeof(T));
}

// Void needs its own version because sizeof(void) is not valid C++; its size is given as 0.
template <>
QVRxValueType* makeType<void>() {
  return new QVRxValueTypeVoid(L"void", 0);
}

}  // namespace

QVRxValueType::QVRxValueType(const wchar_t* name, unsigned size, QVRxMemberCollectionConstructor*, void*)
    : QVRxClass(), m_size(size) {
  QVRxClass* parent = dwgClassMapDesc(kClassName);
  // A null name becomes an empty one, because init runs for unnamed types too; only named ones go
  // on to newQVRxClass.
  const QVDB::String className(name ? name : L"");
  QVRxClassImpl::getImpl(this)->init(parent, nullptr, className, QVDB::String(), QVDB::String(),
                                     static_cast<QVDB::AcDbDwgVersion>(kValueTypeVersion), QVDB::kMRelease0, 0, 0);
  if (name != nullptr)
    newQVRxClass(className, parent, nullptr, kValueTypeVersion, 0, 0, QVDB::String(), QVDB::String(), 0);
}

QVRxValueType::~QVRxValueType() = default;

QVRxObject* QVRxValueType::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  // An exact match wins, then whatever getX finds for the protocol, and the base class is asked
  // last.
  if (protocol == own)
    return const_cast<QVRxValueType*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxClass::queryX(protocol);
}

QVRxClass* QVRxValueType::isA() const { return desc(); }

const IQVRxNonBlittableType* QVRxValueType::nonBlittable() const { return nullptr; }

template <class T>
const QVRxValueType& QVRxValueType::Desc<T>::value() {
  if (gTypeObject<T> == nullptr)
    gTypeObject<T> = makeType<T>();
  return *gTypeObject<T>;
}

template <class T>
void QVRxValueType::Desc<T>::del() {
  // Bound by reference so that the reset at the end reaches gTypeObject and a later value() builds
  // a new object.
  QVRxValueType*& type = gTypeObject<T>;
  if (type == nullptr)
    return;
  // Has to come before the delete, since it is handed the object itself.
  deleteQVRxClass(type);
  delete type;
  type = nullptr;
}

// The members are defined in this source, so a further T needs its own line here before other
// sources can link to it.
template struct QVRxValueType::Desc<void>;
template struct QVRxValueType::Desc<bool>;
template struct QVRxValueType::Desc<short>;
template struct QVRxValueType::Desc<unsigned short>;
template struct QVRxValueType::Desc<int>;
template struct QVRxValueType::Desc<unsigned int>;
template struct QVRxValueType::Desc<long>;
template struct QVRxValueType::Desc<unsigned long>;
template struct QVRxValueType::Desc<long long>;
template struct QVRxValueType::Desc<unsigned long long>;
template struct QVRxValueType::Desc<double>;

QVRxClass* QVRxValueType::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVRxValueType::pseudoConstructor() {
  throw std::runtime_error(std::string("QVRxValueType") + QVDB::BaseMessages::kPseudoConstructorCalled);
}

void QVRxValueType::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVRxValueType::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVRxValueType::rxInit(void (*)()) { rxInit(); }

void QVRxValueType::rxUninit() { deleteQVRxClass(desc()); }
