// QVDbCellStyleMapImpl: the cell styles of a cell style map, in list order;
// each carries its own id, class and name.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/CellStyle.h>

#include "Objects/DbObjectImpl.h"

class QVDbCellStyleMap;

class QVDbCellStyleMapImpl : public QVDbObjectImpl {
 public:
  QVDbCellStyleMapImpl() = default;
  ~QVDbCellStyleMapImpl() override;

  static QVDbCellStyleMapImpl* getImpl(const QVDbCellStyleMap* map);

  // A style count the data cannot hold, or a style whose grid lines it
  // cannot, is eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Without the subclass data (files up to AC1021) nothing is read. A block
  // before the first "CELLSTYLE" has no style to go to: it is read, logged
  // and dropped.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The second, third and first style, then the others in order: the order
  // in which a table style files its standard styles.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVArray<QVCellStyle> m_cellStyles;
};
