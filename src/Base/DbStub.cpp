#include <QV/Base/DbStub.h>

#include <QV/Base/Hooks.h>

template <>
bool QVDbStub::getData<const QVDbStub*>(unsigned, const QVDbStub*&, bool) {
  QV_NOT_IMPLEMENTED("getData");
}
