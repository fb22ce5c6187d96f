// QVDbMInsertBlockImpl: the grid of a multiple insert (row and column
// spacing, rows, columns) on top of the block reference's data, its DWG, DXF
// and XML forms and the drawing of the grid.
#pragma once

#include <QV/Ge/GeScale3d.h>

#include "Blocks/DbBlockReferenceImpl.h"

#include <cstdint>

class QVDbMInsertBlock;

class QVDbMInsertBlockImpl : public QVDbBlockReferenceImpl {
 public:
  // At most this many copies are drawn, the first ones row by row: a grid
  // read from a file may ask for a thousand million.
  static constexpr unsigned kMaxDrawnCopies = 10000;

  QVDbMInsertBlockImpl();
  ~QVDbMInsertBlockImpl() override;

  static QVDbMInsertBlockImpl* getImpl(const QVDbMInsertBlock* insert);

  std::uint16_t rows() const { return m_rows; }
  std::uint16_t columns() const { return m_columns; }
  double rowSpacing() const { return m_rowSpacing; }
  double columnSpacing() const { return m_columnSpacing; }
  // As filed: no check of sign or range.
  void setRows(std::uint16_t rows) { m_rows = rows; }
  void setColumns(std::uint16_t columns) { m_columns = columns; }
  void setRowSpacing(double spacing) { m_rowSpacing = spacing; }
  void setColumnSpacing(double spacing) { m_columnSpacing = spacing; }
  // The stored factors, whatever annotation scale applies.
  QVGeScale3d scaleFactorsItl() const { return QVDbBlockReferenceImpl::scaleFactors(); }

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A name the drawing does not hold leaves the block null, with a warning.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // logic_error "eEmptyRecordName" for a nameless block with a file filer.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  // The block once per copy, neither attributes nor a clip boundary; false
  // when the block does not open. A grid with an X or Y scale of 0 has no
  // usable step and draws one copy.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The first copy's extents (block and attributes) stretched over the
  // copies drawn.
  QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const override;

 private:
  // The rows and columns drawn and the steps between them in the block's
  // own coordinates.
  struct Steps {
    unsigned rows = 1;
    unsigned columns = 1;
    double rowStep = 0.0;
    double columnStep = 0.0;
  };
  Steps steps() const;

  double m_rowSpacing = 0.0;
  double m_columnSpacing = 0.0;
  std::uint16_t m_rows = 0;
  std::uint16_t m_columns = 0;
};
