// QVDbBlockEndImpl: ENDBLK adds only its subclass marker to the common
// entity data; its DWG form is the entity's.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbBlockEndImpl : public QVDbEntityImpl {
 public:
  QVDbBlockEndImpl() = default;
  ~QVDbBlockEndImpl() override;

  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
