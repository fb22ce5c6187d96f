// QVDbMaterialImpl: the stored state of a material; so far its name.
#pragma once

#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

class QVDbMaterialImpl : public QVDbObjectImpl {
 public:
  QVDbMaterialImpl() = default;
  ~QVDbMaterialImpl() override;

  static QVDbMaterialImpl* getImpl(const QVDbObject* material);

  // The key under which the owning dictionary holds the material, else the
  // stored name.
  virtual QVDB::String name() const;

  QVDB::String m_name;
};
