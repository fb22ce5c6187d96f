// QVDbPlaceHolder: the database object "ACDBPLACEHOLDER", which holds no data
// of its own; placeholders stand as entries of dictionaries, such as those of
// plot-style names.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbPlaceHolder : public QVDbObject {
 public:
  QVDbPlaceHolder();
  ~QVDbPlaceHolder() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The subclass data is dropped.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Files of AC1014 and older carry a subclass marker.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
