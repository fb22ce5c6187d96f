// QVProxyClassImpl: the data of a class record beyond those of any runtime
// class.
#pragma once

#include <QV/Base/RxClassImpl.h>

class QVProxyClassImpl : public QVRxClassImpl {
 public:
  QVProxyClassImpl() = default;
  ~QVProxyClassImpl() override = default;

  unsigned m_numObjects = 1;
  bool m_wasAProxy = true;
  bool m_isAnEntity = false;
};
