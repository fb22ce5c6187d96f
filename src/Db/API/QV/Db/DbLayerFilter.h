// QVDbLayerFilter: the names of the layers that a filtered view of a block
// shows. The names change only through loading; the operations on them are
// not implemented.
#pragma once

#include <QV/Db/DbFilter.h>

class QVDbLayerFilter : public QVDbFilter {
 public:
  QVDbLayerFilter();
  // Adopts `impl`.
  explicit QVDbLayerFilter(QVDbObjectImpl* impl);
  ~QVDbLayerFilter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  QVRxClass* indexClass() const override;
  virtual bool isValid() const;
  QVDB::ErrorStatus add(const wchar_t* layer);
  QVDB::ErrorStatus remove(const wchar_t* layer);
  QVDB::ErrorStatus getAt(int index, const wchar_t*& layer) const;
  int layerCount() const;

  // "AcDbLayerFilter" (DXF "LAYER_FILTER"), registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
