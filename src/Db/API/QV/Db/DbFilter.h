// QVDbFilter: the base of the objects that restrict what of a block
// reference is drawn: the spatial filter (a clip boundary) and the layer
// filter (a list of layer names). Its own filing is the "AcDbFilter"
// section every filter shares; the registry never makes a plain filter.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbFilter : public QVDbObject {
 public:
  QVDbFilter();
  // Adopts `impl`.
  explicit QVDbFilter(QVDbObjectImpl* impl);
  ~QVDbFilter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  virtual QVRxClass* indexClass() const;

  // "AcDbFilter", registered by name.
  static QVRxClass* desc();
  // Throws runtime_error: no plain filter is made by class.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
