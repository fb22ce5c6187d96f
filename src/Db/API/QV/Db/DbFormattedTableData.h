// QVDbFormattedTableData ("AcDbFormattedTableData"): the layer of the table
// data that gives cells their look. A format value counts only where its
// record marks it overridden; otherwise the lookup moves outward (content,
// cell, row, the table style's cell style) and ends at a fixed default.
// Setters mark a value overridden only where it differs from what the record
// would inherit. It also holds the merged cell ranges and the flow
// direction.
#pragma once

#include <QV/Db/CellRange.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbLinkedTableData.h>

// The grid property set of the operations that are not implemented.
struct QVGridProperty {
  std::uint32_t m_propMask = 0;
};

class QVDbFormattedTableData : public QVDbLinkedTableData {
 public:
  QVDbFormattedTableData();
  // Adopts `impl`, made by a derived class.
  explicit QVDbFormattedTableData(QVDbObjectImpl* impl);
  ~QVDbFormattedTableData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  virtual QVDB::ErrorStatus insertRowAndInherit(int row, int inheritFrom, int count);
  virtual QVDB::ErrorStatus insertColumnAndInherit(int column, int inheritFrom, int count);
  // Appends the range as it is.
  virtual QVDB::ErrorStatus merge(const QVCellRange& range);
  virtual QVDB::ErrorStatus unmerge(const QVCellRange& range);
  virtual bool isMerged(int row, int column) const;
  // All four -1 when no range holds the cell or it reaches past the table.
  virtual QVCellRange getMergeRange(int row, int column) const;
  virtual bool isFormatEditable(int row, int column) const;
  // The getters of a property at an address without record throw
  // logic_error "eInvalidInput" ("eInvlaidInput" for a rotation at row,
  // column or table level); textStyle answers the null id.
  virtual double rotation(int row, int column) const;
  virtual double rotation(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setRotation(int row, int column, double value);
  virtual QVDB::ErrorStatus setRotation(int row, int column, int content, double value);
  virtual double scale(int row, int column) const;
  virtual double scale(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setScale(int row, int column, double value);
  virtual QVDB::ErrorStatus setScale(int row, int column, int content, double value);
  virtual bool isAutoScale(int row, int column) const;
  virtual bool isAutoScale(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setAutoScale(int row, int column, bool value);
  virtual QVDB::ErrorStatus setAutoScale(int row, int column, int content, bool value);
  virtual QVDB::CellAlignment alignment(int row, int column) const;
  virtual QVDB::ErrorStatus setAlignment(int row, int column, QVDB::CellAlignment value);
  virtual QVCmColor contentColor(int row, int column) const;
  virtual QVCmColor contentColor(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setContentColor(int row, int column, const QVCmColor& color);
  virtual QVDB::ErrorStatus setContentColor(int row, int column, int content, const QVCmColor& color);
  virtual QVDbObjectId textStyle(int row, int column) const;
  virtual QVDbObjectId textStyle(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setTextStyle(int row, int column, const QVDbObjectId& id);
  virtual QVDB::ErrorStatus setTextStyle(int row, int column, int content, const QVDbObjectId& id);
  virtual double textHeight(int row, int column) const;
  virtual double textHeight(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setTextHeight(int row, int column, double value);
  virtual QVDB::ErrorStatus setTextHeight(int row, int column, int content, double value);
  virtual QVCmColor backgroundColor(int row, int column) const;
  virtual QVDB::ErrorStatus setBackgroundColor(int row, int column, const QVCmColor& color);
  virtual QVDB::CellContentLayout contentLayout(int row, int column) const;
  virtual QVDB::ErrorStatus setContentLayout(int row, int column, QVDB::CellContentLayout layout);
  virtual QVDB::FlowDirection flowDirection() const;
  virtual QVDB::ErrorStatus setFlowDirection(QVDB::FlowDirection direction);
  // Throws runtime_error "eInvalidInput" at an address without record.
  virtual double margin(int row, int column, QVDB::CellMargin margin) const;
  virtual QVDB::ErrorStatus setMargin(int row, int column, QVDB::CellMargin margin, double value);
  virtual bool isMergeAllEnabled(int row, int column) const;
  virtual QVDB::ErrorStatus enableMergeAll(int row, int column, bool enable);
  // The grid getters take one line type and throw logic_error
  // "eInvalidInput" ("eInvlidInput" for the visibility) where the line is
  // missing; the setters take a set of types and skip those missing.
  virtual QVDB::GridLineStyle gridLineStyle(int row, int column, QVDB::GridLineType type) const;
  virtual QVDB::ErrorStatus setGridLineStyle(int row, int column, QVDB::GridLineType types,
                                             QVDB::GridLineStyle style);
  virtual QVDB::LineWeight gridLineWeight(int row, int column, QVDB::GridLineType type) const;
  virtual QVDB::ErrorStatus setGridLineWeight(int row, int column, QVDB::GridLineType types,
                                              QVDB::LineWeight weight);
  virtual QVDbObjectId gridLinetype(int row, int column, QVDB::GridLineType type) const;
  virtual QVDB::ErrorStatus setGridLinetype(int row, int column, QVDB::GridLineType types, const QVDbObjectId& id);
  virtual QVCmColor gridColor(int row, int column, QVDB::GridLineType type) const;
  virtual QVDB::ErrorStatus setGridColor(int row, int column, QVDB::GridLineType types, const QVCmColor& color);
  virtual QVDB::Visibility gridVisibility(int row, int column, QVDB::GridLineType type) const;
  virtual QVDB::ErrorStatus setGridVisibility(int row, int column, QVDB::GridLineType types,
                                              QVDB::Visibility visibility);
  virtual double gridDoubleLineSpacing(int row, int column, QVDB::GridLineType type) const;
  virtual QVDB::ErrorStatus setGridDoubleLineSpacing(int row, int column, QVDB::GridLineType types, double spacing);
  virtual QVDB::ErrorStatus getGridProperty(int row, int column, QVDB::GridLineType type,
                                            QVGridProperty& property) const;
  virtual QVDB::ErrorStatus setGridProperty(int row, int column, QVDB::GridLineType types,
                                            const QVGridProperty& property);
  virtual QVDB::ErrorStatus setGridProperty(const QVCellRange& range, QVDB::GridLineType types,
                                            const QVGridProperty& property);
  // The record's m_cellOverrides; 0 where there is no record.
  virtual int getOverride(int row, int column, int content) const;
  // The line's m_propFlag; 0 where there is none.
  virtual int getOverride(int row, int column, QVDB::GridLineType type) const;
  virtual QVDB::ErrorStatus setOverride(int row, int column, int content, QVDB::CellProperty property);
  virtual QVDB::ErrorStatus setOverride(int row, int column, QVDB::GridLineType type, QVDB::GridProperty property);
  virtual QVDB::ErrorStatus removeAllOverrides(int row, int column);
  // Content 0 becomes a field content; option 1 gives the field the cell's
  // format string.
  using QVDbLinkedTableData::setFieldId;
  virtual QVDB::ErrorStatus setFieldId(int row, int column, const QVDbObjectId& id, QVDB::CellOption option);
  virtual QVDB::ErrorStatus setFieldId(int row, int column, int content, const QVDbObjectId& id,
                                       QVDB::CellOption option);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
