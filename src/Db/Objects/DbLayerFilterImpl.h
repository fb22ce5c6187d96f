// QVDbLayerFilterImpl: the layer names of a layer filter, in file order.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>

#include "Dictionaries/DbFilterImpl.h"

class QVDbLayerFilter;

class QVDbLayerFilterImpl : public QVDbFilterImpl {
 public:
  QVDbLayerFilterImpl() = default;
  ~QVDbLayerFilterImpl() override;

  static QVDbLayerFilterImpl* getImpl(const QVDbLayerFilter* filter);

  // A count the data cannot hold is eDwgObjectImproperlyRead, the names
  // unchanged.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Replaces the names with those of the 8 groups of "AcDbLayerFilter".
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVArray<QVDB::String>& layers() { return m_layers; }
  const QVArray<QVDB::String>& layers() const { return m_layers; }

 private:
  QVArray<QVDB::String> m_layers;
};
