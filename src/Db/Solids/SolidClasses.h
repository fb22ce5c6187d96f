// What the solid, body and surface classes share: their registration values
// and the typed access to their implementations.
#pragma once

#include <QV/Base/DwgVersion.h>

#include "Objects/DbObjectImpl.h"

class QVDbObject;

// The built-in classes (3D solid, body) register as the curves do.
inline constexpr auto kSolidClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
inline constexpr unsigned kSolidClassFlags = 387;
// The surfaces register by name under this application, from AC1021's
// version on.
inline constexpr int kSurfaceClassVersion = 26;
inline constexpr wchar_t kSurfaceAppName[] = L"ObjectDBX Classes";

[[noreturn]] void throwWrongSolidImpl();

// The quiet "not implemented" of the surfaces' own operations: logic_error
// "The method <method> is not implemented.", nothing logged.
[[noreturn]] void surfaceMethodNotImplemented(const char* method);

// The implementation of an object as the class of its kind; logic_error
// "Object is not initialized." when it is of another kind.
template <class Impl>
Impl* solidImplOf(const QVDbObject* object) {
  auto* impl = dynamic_cast<Impl*>(QVDbObjectImpl::getImpl(object));
  if (impl == nullptr)
    throwWrongSolidImpl();
  return impl;
}
