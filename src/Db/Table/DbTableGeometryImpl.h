// QVDbTableGeometryImpl: the counts and the cell grid of a table geometry
// object. Every writer of the object keeps m_cells at m_numRows rows of
// m_numColumns records, which the filers walk by the counts.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/CellGeometry.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbTableGeometry;

class QVDbTableGeometryImpl : public QVDbObjectImpl {
 public:
  QVDbTableGeometryImpl() = default;
  ~QVDbTableGeometryImpl() override;

  static QVDbTableGeometryImpl* getImpl(const QVDbTableGeometry* geometry);

  // The cell count read is not used. Negative counts, or counts and
  // content counts that the data cannot hold, are eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The 92 reads the grid by the counts seen before it; the grid ends at
  // the counts the record holds last, whatever the order of its groups.
  // Negative counts, cells the data ends before, and a grid that would need
  // more made-up cells than kMostMadeUpCells are eBadDxfSequence.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // The grid at `rows` by `columns`: records in place keep their values, new
  // ones are defaults.
  void setGridSize(int rows, int columns);

  // Cells a DXF record's counts may add beyond those it holds (a record
  // whose counts follow its 92): more stand for damage, not for a table.
  static constexpr std::uint64_t kMostMadeUpCells = 1u << 16;

  std::int32_t m_numRows = 0;
  std::int32_t m_numColumns = 0;
  QVArray<QVArray<QVCellGeometry>> m_cells;
};
