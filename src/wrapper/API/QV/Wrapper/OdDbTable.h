// OdDbTable: the facade's wrapper of the engine's QVDbTable. Rows and
// columns are passed on unchanged; enumerations are the engine's.
#pragma once

#include <QV/Db/CmColor.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbEnums.h>

class OdDbTable : public OdDbBlockReference {
  OD_WRAPPER_CLASS(OdDbTable, OdDbBlockReference)

 public:
  virtual OdDb::LineWeight gridLineWeight(unsigned int row, unsigned int column, OdDb::CellEdgeMask edge) const;
  virtual OdDb::Visibility gridVisibility(unsigned int row, unsigned int column, OdDb::CellEdgeMask edge) const;
  // The merged range's first and last row and column come back through the
  // pointers given; the answer is the engine's.
  virtual bool isMergedCell(unsigned int row, unsigned int column, unsigned int* minRow = nullptr,
                            unsigned int* maxRow = nullptr, unsigned int* minColumn = nullptr,
                            unsigned int* maxColumn = nullptr) const;
  virtual OdDb::FlowDirection flowDirection() const;
  virtual QVGeVector3d direction() const;
  virtual double height() const;
  virtual unsigned int numRows() const;
  virtual unsigned int numColumns() const;
  virtual double columnWidth(unsigned int column) const;
  virtual double rowHeight(unsigned int row) const;
  virtual OdDb::CellAlignment alignment(unsigned int row, unsigned int column) const;
  virtual OdDb::CellType cellType(unsigned int row, unsigned int column) const;
  virtual OdDbObjectId textStyle(OdDb::RowType row) const;
  virtual OdDbObjectId textStyle(unsigned int row, unsigned int column) const;
  virtual QVCmColor contentColor(unsigned int row, unsigned int column) const;
  virtual double textHeight(unsigned int row, unsigned int column) const;
  virtual OdDb::RotationAngle textRotation(unsigned int row, unsigned int column) const;

  bool isContentEditable(unsigned int row, unsigned int column) const;
  bool isFormatEditable(unsigned int row, unsigned int column) const;
  double scale(unsigned int row, unsigned int column, unsigned int content) const;
  // An option outside 0, 1, 2, 4 and 8 throws before the engine is asked.
  OdString textString(int row, int column, OdValue::FormatOption option) const;
};

using OdDbTablePtr = OdSmartPtr<OdDbTable>;
