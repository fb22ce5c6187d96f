// QVDbDimAssocImpl: the associativity object's data: the dimension, the
// rotated dimension type, the trans-spatial flag and four slots of owned
// point references, with its DWG, DXF and XML forms. The association flags
// are not stored; they follow from the filled slots.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>

#include <array>
#include <cstdint>

#include "Objects/DbObjectImpl.h"

class QVDbDimAssoc;
class QVDbOSnapPointerRef;

class QVDbDimAssocImpl : public QVDbObjectImpl {
 public:
  static constexpr int kSlots = 4;

  QVDbDimAssocImpl() = default;
  ~QVDbDimAssocImpl() override;

  static QVDbDimAssocImpl* getImpl(const QVDbDimAssoc* assoc);

  // A failure of the common fields is returned first.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // References beyond the flags, of another class or path groups before
  // the first reference are left out with a warning; the object stays.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  int assocFlag() const;
  // runtime_error "Invalid point type" outside the slots.
  bool assocFlag(int index) const;
  QVDB::ErrorStatus setAssocFlag(int index, bool value);
  QVDbOSnapPointerRef* pointRef(int index) const;
  QVDB::ErrorStatus setPointRef(int index, QVDbOSnapPointerRef* ref);

  QVDbObjectId m_dimId;
  std::uint8_t m_rotatedDimType = 1;
  bool m_transSpatial = false;

 private:
  void clearSlots();

  std::array<QVDbOSnapPointerRef*, kSlots> m_pointRefs{};
};
