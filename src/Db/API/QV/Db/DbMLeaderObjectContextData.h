// The geometry of a multileader for one further annotation scale: leader
// roots and lines, content and layout sizes. Users work on the
// implementation (QVDbMLeaderObjectContextDataImpl), the record a
// multileader also holds for its own geometry.
#pragma once

#include <QV/Db/DbObjectContextData.h>

class QVDbMLeaderObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  QVDbMLeaderObjectContextData();
  explicit QVDbMLeaderObjectContextData(QVDbObjectImpl* impl);
  ~QVDbMLeaderObjectContextData() override;

  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The object part, the common fields, then the record.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The common levels, then the record without its frame; a common level
  // that fails gives its status.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
