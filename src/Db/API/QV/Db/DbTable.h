// QVDbTable ("AcDbTable", DXF "ACAD_TABLE"): a block reference whose block
// shows a table. The cell grid, its overrides and its content live in the
// implementation; its filing and registration come with the table's filing.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Db/CellData.h>
#include <QV/Db/CellRange.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDataLink.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/TableEnums.h>
#include <QV/Db/Value.h>
#include <QV/Db/Visibility.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GePoint3dArray.h>

// Named here only through a pointer, so a forward declaration is enough. Code that builds or reads
// the linked data must include its definition itself.
class QVDbLinkedTableData;
class QVDbTableTemplate;
// Used only by reference in this class, so the incomplete type will do. Keep the keyword struct:
// compilers that encode class and struct differently in symbol names would otherwise fail to link
// the functions that take it.
struct QVGridProperty;

// Declares no data members, so everything an instance holds is reached through its base. Calls
// address a table at four levels: the table as a whole, a kind of row (RowType), a cell (row,
// column), or one content within a cell (row, column, content). The same name is often overloaded
// across these levels, so the number and types of the arguments decide what a call touches.
class QVDbTable : public QVDbBlockReference {
 public:
  // There is no constructor taking a QVDbObjectImpl, as the symbol tables have, so a class derived
  // from this one cannot pass up an implementation of its own.
  QVDbTable();
  // Not implemented.
  QVDbTable(const QVDbLinkedTableData* source, QVDB::TableCopyOption option);
  ~QVDbTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  // Virtual, so a derived class that does not override it makes its objects report the table's
  // class. desc() is static and answers without an object.
  QVRxClass* isA() const override;
  // The table's own close processing, then the block reference's.
  QVDB::ErrorStatus subClose() override;
  QVDB::ErrorStatus audit(QVDbAuditInfo* info) override;
  // Not implemented: a table is neither moved, turned nor told of erasures
  // this way.
  void erased(const QVDbObject* object, bool erasing = true) override;
  // The const on the by-value id is not part of the signature. It binds only the function's own
  // body, and the override matches the base with or without it.
  void objectClosed(const QVDbObjectId id) override;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal) override;
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position) override;
  QVDB::ErrorStatus setRotation(double rotation) override;

  // Rows, columns and contents are counted from 0. The counts are those of
  // the cell grid, which follows the content only once rebuilt from it;
  // the cell getters read the content. The operations the table does not
  // implement yet log and throw.
  virtual QVDbObjectId tableStyle() const;
  // The layout of the virtual functions follows from the declarations from here to the last
  // virtual getCellExtents. Adding, removing or reordering one means rebuilding all code that
  // calls or derives from this class.
  virtual QVDB::ErrorStatus setTableStyle(const QVDbObjectId& id);
  virtual QVGeVector3d direction() const;
  virtual QVDB::ErrorStatus setDirection(const QVGeVector3d& direction);
  // With 3 rows the valid row indexes are 0, 1 and 2. Since the count comes from the grid, a loop
  // bounded by it right after a content change may not match the content until the grid is
  // rebuilt.
  virtual int numRows() const;
  virtual QVDB::ErrorStatus setNumRows(int rows);
  virtual int numColumns() const;
  virtual QVDB::ErrorStatus setNumColumns(int columns);
  virtual double width() const;
  virtual QVDB::ErrorStatus setWidth(double width);
  virtual double columnWidth(int column) const;
  virtual QVDB::ErrorStatus setColumnWidth(int column, double width);
  // Takes no column. An int converts to double without complaint, so setColumnWidth(2) compiles
  // and means a width of 2, while setColumnWidth(2, 5.0) means column 2 with width 5.
  virtual QVDB::ErrorStatus setColumnWidth(double width);
  virtual double height() const;
  virtual QVDB::ErrorStatus setHeight(double height);
  virtual double rowHeight(int row) const;
  virtual QVDB::ErrorStatus setRowHeight(int row, double height);
  // Same trap as the one-argument column width: setRowHeight(4) is a height of 4, not a request
  // about row 4.
  virtual QVDB::ErrorStatus setRowHeight(double height);
  virtual double minimumColumnWidth(int column) const;
  virtual double minimumRowHeight(int row) const;
  virtual double minimumTableWidth() const;
  virtual double minimumTableHeight() const;
  virtual double horzCellMargin() const;
  virtual QVDB::ErrorStatus setHorzCellMargin(double margin);
  virtual double vertCellMargin() const;
  virtual QVDB::ErrorStatus setVertCellMargin(double margin);
  virtual QVDB::FlowDirection flowDirection() const;
  virtual QVDB::ErrorStatus setFlowDirection(QVDB::FlowDirection direction);
  virtual bool isTitleSuppressed() const;
  virtual QVDB::ErrorStatus suppressTitleRow(bool suppress);
  virtual bool isHeaderSuppressed() const;
  virtual QVDB::ErrorStatus suppressHeaderRow(bool suppress);
  // The argument is a kind of row as rowType() reports it, not a row index. For row 4,
  // alignment(rowType(4)) asks about its kind of row, while alignment(4, 0) asks about its first
  // cell. The other getters that take a RowType pair with their cell overloads in the same way.
  virtual QVDB::CellAlignment alignment(QVDB::RowType row) const;
  // The value comes first and the rows last, as in the other setters at row-type level. The cell
  // overload puts row and column first and the value last.
  virtual QVDB::ErrorStatus setAlignment(QVDB::CellAlignment alignment, int rows);
  virtual bool isBackgroundColorNone(QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setBackgroundColorNone(bool none, int rows);
  virtual QVCmColor backgroundColor(QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setBackgroundColor(const QVCmColor& color, int rows);
  virtual QVCmColor contentColor(QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setContentColor(const QVCmColor& color, int rows);
  virtual void getDataType(QVValue::DataType& type, QVValue::UnitType& unit, QVDB::RowType row) const;
  // The const is part of the signature. An override that leaves it out declares a new function,
  // and calls through the base keep reaching this one.
  virtual QVDB::ErrorStatus setDataType(QVValue::DataType type, QVValue::UnitType unit) const;
  virtual QVDB::ErrorStatus setDataType(QVValue::DataType type, QVValue::UnitType unit, int rows) const;
  virtual QVDbObjectId textStyle(QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setTextStyle(const QVDbObjectId& id, int rows);
  virtual double textHeight(QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setTextHeight(double height, int rows);
  // Grid lines are addressed in three ways: by line type and row type here, by cell and
  // CellEdgeMask further down, and by cell and GridLineType among the non-virtual functions. The
  // two cell forms differ only in the type of the last argument, so keep it typed; a plain int
  // matches neither getter.
  virtual QVDB::LineWeight gridLineWeight(QVDB::GridLineType line, QVDB::RowType row) const;
  // Both lines and rows are plain ints, so the compiler cannot notice them swapped. Lines come
  // before rows, the same order as in the getter.
  virtual QVDB::ErrorStatus setGridLineWeight(QVDB::LineWeight weight, int lines, int rows);
  virtual QVCmColor gridColor(QVDB::GridLineType line, QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setGridColor(const QVCmColor& color, int lines, int rows);
  virtual QVDB::Visibility gridVisibility(QVDB::GridLineType line, QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setGridVisibility(QVDB::Visibility visibility, int lines, int rows);
  virtual void tableStyleOverrides(QVGeIntArray& overrides) const;
  virtual void clearTableStyleOverrides(int options);
  virtual QVDB::CellType cellType(int row, int column) const;
  virtual QVDB::ErrorStatus setCellType(int row, int column, QVDB::CellType type);
  virtual void getCellExtents(int row, int column, bool outside, QVGePoint3dArray& points) const;
  virtual QVGePoint3d attachmentPoint(int row, int column) const;
  virtual QVDB::CellAlignment alignment(int row, int column) const;
  virtual QVDB::ErrorStatus setAlignment(int row, int column, QVDB::CellAlignment alignment);
  virtual bool isBackgroundColorNone(int row, int column) const;
  virtual QVDB::ErrorStatus setBackgroundColorNone(int row, int column, bool none);
  virtual QVCmColor backgroundColor(int row, int column) const;
  virtual QVDB::ErrorStatus setBackgroundColor(int row, int column, const QVCmColor& color);
  virtual QVCmColor contentColor(int row, int column) const;
  virtual QVDB::ErrorStatus setContentColor(int row, int column, const QVCmColor& color);
  virtual void cellStyleOverrides(int row, int column, QVGeIntArray& overrides) const;
  virtual QVDB::ErrorStatus deleteCellContent(int row, int column);
  // The step from a row index to the getters that take a RowType.
  virtual QVDB::RowType rowType(int row) const;
  // Hands out a bare pointer, where textString returns a String of its own. A caller that keeps
  // the text past the next change to the table should take the String.
  virtual const wchar_t* textStringConst(int row, int column) const;
  virtual QVDB::String textString(int row, int column) const;
  // Gives the text through the last argument and a status as the result, so a failure can be told
  // from a cell whose text is empty.
  virtual QVDB::ErrorStatus textString(int row, int column, QVValue::FormatOption option, QVDB::String& text) const;
  virtual QVDB::ErrorStatus setTextString(int row, int column, const wchar_t* text);
  virtual QVDbObjectId fieldId(int row, int column) const;
  virtual QVDB::ErrorStatus setFieldId(int row, int column, const QVDbObjectId& id);
  virtual QVDB::ErrorStatus setFieldId(int row, int column, const QVDbObjectId& id, QVDB::CellOption option);
  virtual QVDbObjectId textStyle(int row, int column) const;
  virtual QVDB::ErrorStatus setTextStyle(int row, int column, const QVDbObjectId& id);
  virtual double textHeight(int row, int column) const;
  virtual QVDB::ErrorStatus setTextHeight(int row, int column, double height);
  virtual QVDB::RotationAngle textRotation(int row, int column) const;
  virtual QVDB::ErrorStatus setTextRotation(int row, int column, QVDB::RotationAngle angle);
  virtual bool isAutoScale(int row, int column) const;
  virtual QVDB::ErrorStatus setAutoScale(int row, int column, bool autoScale);
  virtual QVDbObjectId blockTableRecordId(int row, int column) const;
  virtual QVDB::ErrorStatus setBlockTableRecordId(int row, int column, const QVDbObjectId& id, bool autoScale);
  virtual double blockScale(int row, int column) const;
  virtual QVDB::ErrorStatus setBlockScale(int row, int column, double scale);
  virtual double blockRotation(int row, int column) const;
  virtual QVDB::ErrorStatus setBlockRotation(int row, int column, double rotation);
  // The text argument is a reference to the caller's pointer, so the call can replace the pointer
  // itself. Do not pass the only pointer to memory that still has to be freed.
  virtual QVDB::ErrorStatus getBlockAttributeValue(int row, int column, const QVDbObjectId& definition,
                                                   wchar_t*& text) const;
  virtual QVDB::ErrorStatus setBlockAttributeValue(int row, int column, const QVDbObjectId& definition,
                                                   const wchar_t* text);
  // The content index sits between the column and the definition. This setter is virtual, while
  // the matching getter with a content index is not, so a derived class can override only the
  // setter.
  virtual QVDB::ErrorStatus setBlockAttributeValue(int row, int column, int content,
                                                   const QVDbObjectId& definition, const wchar_t* text);
  virtual QVCmColor gridColor(int row, int column, QVDB::CellEdgeMask edge) const;
  // The edges are a short, so several mask values can be combined in one call. An int argument
  // also converts to short and lands here: combining GridLineType values as integers therefore
  // reaches this overload unless the result is cast back to GridLineType.
  virtual QVDB::ErrorStatus setGridColor(int row, int column, short edges, const QVCmColor& color);
  virtual QVDB::Visibility gridVisibility(int row, int column, QVDB::CellEdgeMask edge) const;
  virtual QVDB::ErrorStatus setGridVisibility(int row, int column, short edges, QVDB::Visibility visibility);
  virtual QVDB::LineWeight gridLineWeight(int row, int column, QVDB::CellEdgeMask edge) const;
  virtual QVDB::ErrorStatus setGridLineWeight(int row, int column, short edges, QVDB::LineWeight weight);
  // The size stands between the index and the count, and int and double convert into each other.
  // insertColumns(2, 10.0, 3) asks for three columns of width 10, whereas insertColumns(2, 3,
  // 10.0) still compiles and asks for ten of width 3.
  virtual QVDB::ErrorStatus insertColumns(int column, double width, int count);
  virtual QVDB::ErrorStatus deleteColumns(int column, int count);
  virtual QVDB::ErrorStatus insertRows(int row, double height, int count);
  virtual QVDB::ErrorStatus deleteRows(int row, int count);
  // Both row bounds come first, then both column bounds. Rows 1 to 2 and columns 0 to 3 are
  // mergeCells(1, 2, 0, 3). Written corner by corner as (1, 0, 2, 3), it would mean rows 1 to 0
  // and columns 2 to 3, and the compiler cannot tell.
  virtual QVDB::ErrorStatus mergeCells(int minRow, int maxRow, int minColumn, int maxColumn);
  virtual QVDB::ErrorStatus unmergeCells(int minRow, int maxRow, int minColumn, int maxColumn);
  // The four bounds default to null, so a caller who needs just the yes or no omits them. An
  // implementation must test each pointer before writing through it.
  virtual bool isMergedCell(int row, int column, int* minRow = nullptr, int* maxRow = nullptr,
                            int* minColumn = nullptr, int* maxColumn = nullptr) const;
  virtual QVDB::ErrorStatus generateLayout();
  // The default for force is taken from the static type of the caller's pointer, not from the
  // override that runs. An override that declares another default would behave differently
  // depending on how it is called.
  virtual QVDB::ErrorStatus recomputeTableBlock(bool force = true);
  // Not const, unlike select and selectSubRegion, so it cannot be called on a const table. Row and
  // column are outputs; the bool is the answer.
  virtual bool hitTest(const QVGePoint3d& point, const QVGeVector3d& view, double width, double height,
                       int& row, int& column);
  virtual QVDB::ErrorStatus select(const QVGePoint3d& point, const QVGeVector3d& view,
                                   const QVGeVector3d& direction, double width, double height,
                                   bool allowOutside, bool inPickFirst, int& row, int& column,
                                   QVDbFullSubentPathArray* paths = nullptr) const;
  // The four bounds are outputs, in the order of mergeCells: both rows, then both columns. The
  // optional paths argument follows them.
  virtual QVDB::ErrorStatus selectSubRegion(const QVGePoint3d& first, const QVGePoint3d& second,
                                            const QVGeVector3d& view, const QVGeVector3d& direction,
                                            double width, double height, QVDB::SelectType type, bool include,
                                            bool inPickFirst, int& minRow, int& maxRow, int& minColumn,
                                            int& maxColumn, QVDbFullSubentPathArray* paths = nullptr) const;
  virtual bool reselectSubRegion(QVDbFullSubentPathArray& paths) const;
  virtual QVDB::ErrorStatus getSubSelection(int& minRow, int& maxRow, int& minColumn, int& maxColumn) const;
  virtual QVDB::ErrorStatus setSubSelection(int minRow, int maxRow, int minColumn, int maxColumn);
  virtual void clearSubSelection();
  virtual bool hasSubSelection() const;
  virtual QVDB::ErrorStatus setRegen();
  virtual QVDB::ErrorStatus suppressInvisibleGrid(bool suppress);
  // Here the outside flag comes after the two outputs; in the overload that fills a point array it
  // comes before the output.
  virtual QVDB::ErrorStatus getCellExtents(int row, int column, double& width, double& height, bool outside) const;

  // Beyond the virtual slots.
  QVDB::ErrorStatus setSize(int rows, int columns);
  bool isRegenerateTableSuppressed() const;
  // Returns nothing, so a caller that suppresses regeneration for a batch of edits must read
  // isRegenerateTableSuppressed() first if it wants to restore the earlier state afterwards.
  void suppressRegenerateTable(bool suppress);
  double rotation() const;
  void getIndicatorSize(double& width, double& height) const;
  QVCellRange cellRange() const;
  QVDB::ErrorStatus clearCellOverrides(int row, int column);
  QVDB::ErrorStatus getDataType(int row, int column, QVValue::DataType& type, QVValue::UnitType& unit) const;
  QVDB::ErrorStatus setDataType(int row, int column, QVValue::DataType type, QVValue::UnitType unit);
  QVValue value(int row, int column) const;
  QVDB::ErrorStatus resetValue(int row, int column);
  const wchar_t* format(int row, int column) const;
  QVDB::ErrorStatus setFormat(int row, int column, const wchar_t* format);
  QVDB::GridLineStyle gridLineStyle(int row, int column, QVDB::GridLineType line) const;
  QVDB::ErrorStatus setGridLineStyle(int row, int column, QVDB::GridLineType lines, QVDB::GridLineStyle style);
  QVDB::LineWeight gridLineWeight(int row, int column, QVDB::GridLineType line) const;
  // Chosen only when the lines argument really has the type GridLineType. An int goes to the
  // virtual overload that takes edges as a short.
  QVDB::ErrorStatus setGridLineWeight(int row, int column, QVDB::GridLineType lines, QVDB::LineWeight weight);
  QVDbObjectId gridLinetype(int row, int column, QVDB::GridLineType line) const;
  QVDB::ErrorStatus setGridLinetype(int row, int column, QVDB::GridLineType lines, const QVDbObjectId& id);
  QVCmColor gridColor(int row, int column, QVDB::GridLineType line) const;
  QVDB::ErrorStatus setGridColor(int row, int column, QVDB::GridLineType lines, const QVCmColor& color);
  QVDB::Visibility gridVisibility(int row, int column, QVDB::GridLineType line) const;
  QVDB::ErrorStatus setGridVisibility(int row, int column, QVDB::GridLineType lines, QVDB::Visibility visibility);
  double gridDoubleLineSpacing(int row, int column, QVDB::GridLineType line) const;
  QVDB::ErrorStatus setGridDoubleLineSpacing(int row, int column, QVDB::GridLineType lines, double spacing);
  QVDB::ErrorStatus getGridProperty(int row, int column, QVDB::GridLineType line, QVGridProperty& property) const;
  QVDB::ErrorStatus setGridProperty(int row, int column, QVDB::GridLineType lines, const QVGridProperty& property);
  QVDB::ErrorStatus setGridProperty(const QVCellRange& range, QVDB::GridLineType lines,
                                    const QVGridProperty& property);
  // A plain integer as third argument selects this overload and is read as a content index; a
  // value of type GridLineType selects the next one.
  int getOverride(int row, int column, int content) const;
  int getOverride(int row, int column, QVDB::GridLineType line) const;
  QVDB::ErrorStatus setOverride(int row, int column, int content, QVDB::CellProperty property);
  // QVDB::GridProperty is not the global struct QVGridProperty that setGridProperty takes.
  QVDB::ErrorStatus setOverride(int row, int column, QVDB::GridLineType line, QVDB::GridProperty property);
  QVDB::ErrorStatus removeAllOverrides(int row, int column);
  // One function serves both directions: canInsert(3, true) asks about rows and canInsert(3,
  // false) about columns.
  bool canInsert(int index, bool row) const;
  QVDB::ErrorStatus insertRowsAndInherit(int row, int inheritFrom, int count);
  QVDB::ErrorStatus insertColumnsAndInherit(int column, int inheritFrom, int count);
  // The count comes before the flag. canDelete(2, 3, true) asks about rows 2, 3 and 4. With the
  // last two swapped, canDelete(2, true, 3) still compiles: true becomes a count of 1 and 3
  // becomes true, so it asks about row 2 alone.
  bool canDelete(int index, int count, bool row) const;
  bool isEmpty(int row, int column) const;
  QVCellRange getMergeRange(int row, int column) const;
  bool isMergeAllEnabled(int row, int column) const;
  QVDB::ErrorStatus enableMergeAll(int row, int column, bool enable);
  bool isContentEditable(int row, int column) const;
  bool isFormatEditable(int row, int column) const;
  QVDB::CellState cellState(int row, int column) const;
  QVDB::ErrorStatus setCellState(int row, int column, QVDB::CellState state);
  // A cell with 2 contents has the content indexes 0 and 1; these are what the overloads with a
  // content argument expect.
  int numContents(int row, int column) const;
  // Returns an int rather than an ErrorStatus, so the status checks used around the other content
  // functions do not fit its result.
  int createContent(int row, int column, int index);
  QVDB::ErrorStatus moveContent(int row, int column, int from, int to);
  QVDB::ErrorStatus deleteContent(int row, int column);
  // Names one content; without the last argument the call addresses the whole cell. A loop that
  // deletes by index should run from the highest index down, so that no index still to be visited
  // can have shifted.
  QVDB::ErrorStatus deleteContent(int row, int column, int content);
  QVDB::ErrorStatus deleteContent(const QVCellRange& range);
  CellContentType contentType(int row, int column) const;
  CellContentType contentType(int row, int column, int content) const;
  QVValue value(int row, int column, int content) const;
  QVValue value(int row, int column, int content, QVValue::FormatOption option) const;
  QVDB::ErrorStatus setValue(int row, int column, const QVValue& value);
  QVDB::ErrorStatus setValue(int row, int column, int content, const QVValue& value);
  // The parse option governs a value on its way in, as the format option of value() and
  // textString() does on the way out.
  QVDB::ErrorStatus setValue(int row, int column, int content, const QVValue& value, QVValue::ParseOption option);
  QVDB::String dataFormat(int row, int column) const;
  QVDB::String dataFormat(int row, int column, int content) const;
  QVDB::ErrorStatus setDataFormat(int row, int column, const wchar_t* format);
  QVDB::ErrorStatus setDataFormat(int row, int column, int content, const wchar_t* format);
  QVDB::String textString(int row, int column, int content) const;
  QVDB::ErrorStatus textString(int row, int column, int content, QVValue::FormatOption option,
                               QVDB::String& text) const;
  QVDB::ErrorStatus setTextString(int row, int column, int content, const wchar_t* text);
  bool hasFormula(int row, int column, int content) const;
  // Returns the text without a status; hasFormula() is the way to ask first whether the content
  // has a formula.
  QVDB::String getFormula(int row, int column, int content) const;
  QVDB::ErrorStatus setFormula(int row, int column, int content, const wchar_t* formula);
  // Reading goes down to a single content, but both setFieldId overloads address a cell and take
  // no content index.
  QVDbObjectId fieldId(int row, int column, int content) const;
  QVDbObjectId blockTableRecordId(int row, int column, int content) const;
  QVDB::ErrorStatus setBlockTableRecordId(int row, int column, int content, const QVDbObjectId& id, bool autoScale);
  QVDB::ErrorStatus getBlockAttributeValue(int row, int column, int content, const QVDbObjectId& definition,
                                           wchar_t*& text) const;
  int getCustomData(int row, int column) const;
  QVDB::ErrorStatus setCustomData(int row, int column, int data);
  // Keyed values and the single int per cell share the name getCustomData; the number of arguments
  // decides which is meant.
  QVDB::ErrorStatus getCustomData(int row, int column, const wchar_t* key, QVValue* data) const;
  QVDB::ErrorStatus setCustomData(int row, int column, const wchar_t* key, const QVValue* data);
  QVDB::String cellStyle(int row, int column) const;
  QVDB::ErrorStatus setCellStyle(int row, int column, const wchar_t* name);
  double margin(int row, int column, QVDB::CellMargin margin) const;
  QVDB::ErrorStatus setMargin(int row, int column, QVDB::CellMargin margin, double value);
  QVGePoint3d attachmentPoint(int row, int column, int content) const;
  QVCmColor contentColor(int row, int column, int content) const;
  QVDB::ErrorStatus setContentColor(int row, int column, int content, const QVCmColor& color);
  QVDB::ErrorStatus getDataType(int row, int column, int content, QVValue::DataType& type,
                                QVValue::UnitType& unit) const;
  QVDB::ErrorStatus setDataType(int row, int column, int content, QVValue::DataType type, QVValue::UnitType unit);
  QVDbObjectId textStyle(int row, int column, int content) const;
  QVDB::ErrorStatus setTextStyle(int row, int column, int content, const QVDbObjectId& id);
  double textHeight(int row, int column, int content) const;
  QVDB::ErrorStatus setTextHeight(int row, int column, int content, double height);
  double rotation(int row, int column, int content) const;
  // Turns one content. The overload with just an angle is the block reference's rotation of the
  // whole entity, so the three indexes must not be dropped.
  QVDB::ErrorStatus setRotation(int row, int column, int content, double rotation);
  bool isAutoScale(int row, int column, int content) const;
  QVDB::ErrorStatus setAutoScale(int row, int column, int content, bool autoScale);
  double scale(int row, int column, int content) const;
  QVDB::ErrorStatus setScale(int row, int column, int content, double scale);
  QVDB::CellContentLayout contentLayout(int row, int column) const;
  QVDB::ErrorStatus setContentLayout(int row, int column, QVDB::CellContentLayout layout);
  const wchar_t* getColumnName(int column) const;
  QVDB::ErrorStatus setColumnName(int column, const wchar_t* name);
  const wchar_t* getToolTip(int row, int column) const;
  QVDB::ErrorStatus setToolTip(int row, int column, const wchar_t* tip);
  bool isLinked(int row, int column) const;
  QVDbObjectId getDataLink(int row, int column) const;
  QVDB::ErrorStatus getDataLink(int row, int column, QVDbDataLink*& link, QVDB::OpenMode mode) const;
  // Takes the range by pointer, whereas setDataLink takes it by reference. The ids come back in
  // the caller's array, separate from the int result.
  int getDataLink(const QVCellRange* range, QVDbObjectIdArray& ids) const;
  QVDB::ErrorStatus setDataLink(int row, int column, const QVDbObjectId& id, bool update);
  QVDB::ErrorStatus setDataLink(const QVCellRange& range, const QVDbObjectId& id, bool update);
  QVCellRange getDataLinkRange(int row, int column) const;
  QVDB::ErrorStatus removeDataLink(int row, int column);
  // Without a cell the call is about the table as a whole, so losing the row and column arguments
  // widens its reach. The two updateDataLink overloads differ in the same way.
  QVDB::ErrorStatus removeDataLink();
  QVDB::ErrorStatus updateDataLink(int row, int column, QVDB::UpdateDirection direction, QVDB::UpdateOption option);
  QVDB::ErrorStatus updateDataLink(QVDB::UpdateDirection direction, QVDB::UpdateOption option);
  bool isBreakEnabled() const;
  QVDB::ErrorStatus enableBreak(bool enable);
  QVDB::TableBreakOption breakOption() const;
  QVDB::ErrorStatus setBreakOption(QVDB::TableBreakOption option);
  QVDB::TableBreakFlowDirection breakFlowDirection() const;
  QVDB::ErrorStatus setBreakFlowDirection(QVDB::TableBreakFlowDirection direction);
  double breakSpacing() const;
  QVDB::ErrorStatus setBreakSpacing(double spacing);
  double breakHeight(int index) const;
  QVDB::ErrorStatus setBreakHeight(int index, double height);
  QVGeVector3d breakOffset(int index) const;
  QVDB::ErrorStatus setBreakOffset(int index, const QVGeVector3d& offset);
  QVCellRange getSubSelection() const;
  // Passing a range object avoids the four loose ints of the virtual overload, whose order is easy
  // to mix up.
  QVDB::ErrorStatus setSubSelection(const QVCellRange& range);
  using QVDbBlockReference::copyFrom;
  // Declaring copyFrom in this class hides every inherited overload of that name. The using
  // declaration above brings them back, so removing it would break callers that copy from another
  // object.
  QVDB::ErrorStatus copyFrom(const QVDbLinkedTableData* source, QVDB::TableCopyOption option);
  QVDB::ErrorStatus copyFrom(const QVDbLinkedTableData* source, QVDB::TableCopyOption option,
                             const QVCellRange& from, const QVCellRange& to, QVCellRange* result);
  // Differs from the previous overload only in the type of the source, so a literal nullptr as
  // source is ambiguous and does not compile.
  QVDB::ErrorStatus copyFrom(const QVDbTable* source, QVDB::TableCopyOption option, const QVCellRange& from,
                             const QVCellRange& to, QVCellRange* result);
  // Both ranges have the same type, so only their order tells the source from the target: from
  // first, then to.
  QVDB::ErrorStatus fill(const QVCellRange& from, const QVCellRange& to, QVDB::TableFillOption option);
  // The template comes back through a reference to the caller's pointer, which can overwrite what
  // the pointer held before.
  QVDB::ErrorStatus createTemplate(QVDbTableTemplate*& tableTemplate, QVDB::TableCopyOption option);

  // The class registered under "AcDbTable", looked up by name.
  static QVRxClass* desc();
  // Static and without arguments, so it fits a plain function pointer and can create a table for
  // code that knows only QVRxObject.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // Overloads the form without arguments, so taking the address of rxInit needs a target type that
  // says which of the two is meant.
  static void rxInit(void (*)());
  static void rxUninit();
};
