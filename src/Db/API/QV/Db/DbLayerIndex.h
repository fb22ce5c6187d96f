// QVDbLayerIndex: the block index that groups a block's entities by layer,
// one entry per layer naming the layer and the id buffer that lists its
// entities. Computing, rebuilding and iterating it are not implemented; the
// entries travel through filing.
#pragma once

#include <QV/Db/DbIndex.h>

class QVDbBlockTableRecord;
class QVDbLayerTable;

class QVDbLayerIndex : public QVDbIndex {
 public:
  QVDbLayerIndex();
  // Adopts `impl`.
  explicit QVDbLayerIndex(QVDbObjectImpl* impl);
  ~QVDbLayerIndex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  QVDbFilteredBlockIterator* newIterator(const QVDbFilter* filter) const override;
  QVDB::ErrorStatus rebuildFull(QVDbIndexUpdateData* data) override;
  QVDB::ErrorStatus rebuildModified(QVDbBlockChangeIterator* changes) override;
  QVDB::ErrorStatus compute(QVDbLayerTable* layers, QVDbBlockTableRecord* block);

  // "AcDbLayerIndex" (DXF "LAYER_INDEX"), registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
