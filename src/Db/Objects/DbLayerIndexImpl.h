// QVDbLayerIndexImpl: the entries of a layer index in file order, each a
// layer name, the number of entities listed and the id buffer that lists
// them. Only file and id filers carry the entries.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/String.h>

#include "Objects/DbIndexImpl.h"

#include <cstdint>

class QVDbLayerIndex;

class QVDbLayerIndexImpl : public QVDbIndexImpl {
 public:
  struct Item {
    QVDB::String name;
    std::int32_t count = 0;
    QVDbHardOwnershipId idBuffer;
  };

  QVDbLayerIndexImpl() = default;
  ~QVDbLayerIndexImpl() override;

  static QVDbLayerIndexImpl* getImpl(const QVDbLayerIndex* index);

  // A count the data cannot hold is eDwgObjectImproperlyRead, the entries
  // unchanged.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Adds the entries read to those held: each 90 group closes an entry of
  // the name and id buffer last read.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The structured form also dumps each id buffer inside its entry.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Not implemented.
  QVDbFilteredBlockIterator* newIterator(const QVDbFilter* filter) const override;

  QVArray<Item>& items() { return m_items; }
  const QVArray<Item>& items() const { return m_items; }

 private:
  QVArray<Item> m_items;
};
