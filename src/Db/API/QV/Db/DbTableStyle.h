// QVDbTableStyle: a table style ("AcDbTableStyle", DXF "TABLESTYLE"), kept
// in the dictionary "ACAD_TABLESTYLE", whose key is its name: the cell
// properties tables take where they do not override them. Its rows are the
// cell styles "_DATA", "_TITLE" and "_HEADER", found by name; the table as a
// whole has the cell style "Table". Row masks are bit sets of QVDB::RowType,
// grid masks of QVDB::GridLineType.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/Value.h>
#include <QV/Db/Visibility.h>

class QVDbDatabase;
class QVDbTableTemplate;
struct QVGridProperty;

namespace QVDB {
// How a template's cell styles merge into a style's; the template
// operations that take it are not implemented.
enum MergeCellStyleOption : int;
}  // namespace QVDB

class QVDbTableStyle : public QVDbObject {
 public:
  QVDbTableStyle();
  // Adopts `impl`.
  explicit QVDbTableStyle(QVDbObjectImpl* impl);
  ~QVDbTableStyle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented; reading goes through the implementation.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;

  // The key under which the owning dictionary holds the style: logic_error
  // "QVDbTableStyle::getName: eOwnerNotSet" without an owner and
  // "...: eInvalidOwnerObject" when it is no dictionary; else the
  // dictionary's answer. The text belongs to the caller (freed with
  // QVFree... as the dictionary hands it out).
  using QVDbObject::getName;
  virtual QVDB::ErrorStatus getName(wchar_t*& name) const;
  // Not implemented.
  virtual QVDB::ErrorStatus getName(QVDB::String& name) const;
  virtual QVDB::ErrorStatus setName(const wchar_t* name);
  virtual const wchar_t* description() const;
  virtual QVDB::ErrorStatus setDescription(const wchar_t* description);
  // eInvalidInput for more than 255 characters.
  virtual QVDB::ErrorStatus setDescription(const QVDB::String& description);
  // Not implemented.
  virtual unsigned bitFlags() const;
  virtual QVDB::ErrorStatus setBitFlags(unsigned flags);
  // Bit 16 of the table cell style's merge flags.
  virtual QVDB::FlowDirection flowDirection() const;
  // eInvalidInput above 1.
  virtual QVDB::ErrorStatus setFlowDirection(QVDB::FlowDirection direction);
  // The table cell style's left and top margins.
  virtual double horzCellMargin() const;
  virtual QVDB::ErrorStatus setHorzCellMargin(double margin);
  virtual double vertCellMargin() const;
  virtual QVDB::ErrorStatus setVertCellMargin(double margin);
  virtual bool isTitleSuppressed() const;
  virtual QVDB::ErrorStatus suppressTitleRow(bool on);
  virtual bool isHeaderSuppressed() const;
  virtual QVDB::ErrorStatus suppressHeaderRow(bool on);

  // --- by row type: the defaults of an absent row are null, 0.0, top left,
  // the default colour, false, -3 and visible.
  virtual QVDbObjectId textStyle(QVDB::RowType row) const;
  // Not implemented.
  virtual QVDB::ErrorStatus setTextStyle(QVDbObjectId id, int rows);
  // A text style of a fixed height answers that height.
  virtual double textHeight(QVDB::RowType row) const;
  // Not implemented.
  virtual QVDB::ErrorStatus setTextHeight(double height, int rows);
  virtual QVDB::CellAlignment alignment(QVDB::RowType row) const;
  // Not implemented.
  virtual QVDB::ErrorStatus setAlignment(QVDB::CellAlignment alignment, int rows);
  virtual QVCmColor color(QVDB::RowType row) const;
  // Not implemented.
  virtual QVDB::ErrorStatus setColor(const QVCmColor& color, int rows);
  virtual QVCmColor backgroundColor(QVDB::RowType row) const;
  // eInvalidInput for masks above 7.
  virtual QVDB::ErrorStatus setBackgroundColor(const QVCmColor& color, int rows);
  virtual bool isBackgroundColorNone(QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setBackgroundColorNone(bool none, int rows);
  // Not implemented.
  virtual QVDB::ErrorStatus getDataType(QVValue::DataType& type, QVValue::UnitType& unit) const;
  virtual QVDB::ErrorStatus getDataType(QVValue::DataType& type, QVValue::UnitType& unit, QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setDataType(QVValue::DataType type, QVValue::UnitType unit);
  virtual QVDB::ErrorStatus setDataType(QVValue::DataType type, QVValue::UnitType unit, int rows);
  virtual const wchar_t* format() const;
  virtual const wchar_t* format(QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setFormat(const wchar_t* format);
  virtual QVDB::ErrorStatus setFormat(const wchar_t* format, int rows);
  virtual QVDB::LineWeight gridLineWeight(QVDB::GridLineType line, QVDB::RowType row) const;
  // eInvalidInput for grid masks of 64 or more or row masks above 7.
  virtual QVDB::ErrorStatus setGridLineWeight(QVDB::LineWeight weight, int lines, int rows);
  virtual QVCmColor gridColor(QVDB::GridLineType line, QVDB::RowType row) const;
  // Not implemented.
  virtual QVDB::ErrorStatus setGridColor(QVCmColor color, int lines, int rows);
  virtual QVDB::Visibility gridVisibility(QVDB::GridLineType line, QVDB::RowType row) const;
  virtual QVDB::ErrorStatus setGridVisibility(QVDB::Visibility visibility, int lines, int rows);
  // Puts the style into the database's table-style dictionary (made when
  // missing) under `name`; `id` its id. logic_error
  // "QVDbTableStyle::postTableStyleToDb: eInvalidInput" for a null or empty
  // name.
  virtual QVDB::ErrorStatus postTableStyleToDb(QVDbDatabase* db, const wchar_t* name, QVDbObjectId& id);

  // --- by cell style name: null, empty or "Table" name the table cell
  // style (but for textStyle), any other the first cell style of the name.
  QVDbObjectId textStyle(const wchar_t* cellStyle) const;
  double textHeight(const wchar_t* cellStyle) const;
  QVDB::CellAlignment alignment(const wchar_t* cellStyle) const;
  QVCmColor color(const wchar_t* cellStyle) const;
  QVCmColor backgroundColor(const wchar_t* cellStyle) const;
  double rotation(const wchar_t* cellStyle) const;
  double margin(QVDB::CellMargin margin, const wchar_t* cellStyle) const;
  QVDB::LineWeight gridLineWeight(QVDB::GridLineType line, const wchar_t* cellStyle) const;
  QVCmColor gridColor(QVDB::GridLineType line, const wchar_t* cellStyle) const;
  QVDB::Visibility gridVisibility(QVDB::GridLineType line, const wchar_t* cellStyle) const;
  QVDB::GridLineStyle gridLineStyle(QVDB::GridLineType line, const wchar_t* cellStyle) const;
  QVDbObjectId gridLinetype(QVDB::GridLineType line, const wchar_t* cellStyle) const;
  // "Table" is not special here; 0 when there is none.
  int cellStyleId(const QVDB::String& cellStyle) const;

  // The database's defaults (the style's own database when `db` is null):
  // its "Standard" text style, the ByBlock linetype and the sizes of its
  // MEASUREMENT. logic_error "QVDbTableStyleImpl::setDatabaseDefaults:
  // eNoDatabase" without any.
  void setDatabaseDefaults(QVDbDatabase* db);

  // Not implemented.
  bool isRenamable() const;
  QVDB::String createCellStyle();
  QVDB::ErrorStatus createCellStyle(const wchar_t* name);
  QVDB::ErrorStatus createCellStyle(const wchar_t* name, const wchar_t* fromStyle);
  QVDB::ErrorStatus renameCellStyle(const wchar_t* oldName, const wchar_t* newName);
  QVDB::ErrorStatus deleteCellStyle(const wchar_t* name);
  QVDB::ErrorStatus copyCellStyle(const wchar_t* source, const wchar_t* target);
  QVDB::ErrorStatus copyCellStyle(const QVDbTableStyle* style, const wchar_t* source, const wchar_t* target);
  QVDB::ErrorStatus getUniqueCellStyleName(const wchar_t* base, QVDB::String& name) const;
  bool isCellStyleInUse(const wchar_t* name) const;
  int numCellStyles() const;
  int getCellStyles(QVDB::String*& names) const;
  QVDB::ErrorStatus setTextStyle(const QVDbObjectId& id, const wchar_t* cellStyle);
  QVDB::ErrorStatus setTextHeight(double height, const wchar_t* cellStyle);
  QVDB::ErrorStatus setAlignment(QVDB::CellAlignment alignment, const wchar_t* cellStyle);
  QVDB::ErrorStatus setColor(const QVCmColor& color, const wchar_t* cellStyle);
  QVDB::ErrorStatus setBackgroundColor(const QVCmColor& color, const wchar_t* cellStyle);
  QVDB::ErrorStatus getDataType(QVValue::DataType& type, QVValue::UnitType& unit, const wchar_t* cellStyle) const;
  QVDB::ErrorStatus setDataType(QVValue::DataType type, QVValue::UnitType unit, const wchar_t* cellStyle);
  QVDB::String format(const wchar_t* cellStyle) const;
  QVDB::ErrorStatus setFormat(const wchar_t* format, const wchar_t* cellStyle);
  int cellClass(const wchar_t* cellStyle) const;
  QVDB::ErrorStatus setCellClass(int cellClass, const wchar_t* cellStyle);
  QVDB::ErrorStatus setRotation(double rotation, const wchar_t* cellStyle);
  bool isMergeAllEnabled(const wchar_t* cellStyle) const;
  QVDB::ErrorStatus enableMergeAll(bool on, const wchar_t* cellStyle);
  QVDB::ErrorStatus setMargin(QVDB::CellMargin margin, double value, const wchar_t* cellStyle);
  QVDB::ErrorStatus setGridLineWeight(QVDB::LineWeight weight, QVDB::GridLineType lines, const wchar_t* cellStyle);
  QVDB::ErrorStatus setGridColor(const QVCmColor& color, QVDB::GridLineType lines, const wchar_t* cellStyle);
  QVDB::ErrorStatus setGridVisibility(QVDB::Visibility visibility, QVDB::GridLineType lines,
                                      const wchar_t* cellStyle);
  double gridDoubleLineSpacing(QVDB::GridLineType line, const wchar_t* cellStyle) const;
  QVDB::ErrorStatus setGridDoubleLineSpacing(double spacing, QVDB::GridLineType lines, const wchar_t* cellStyle);
  QVDB::ErrorStatus setGridLineStyle(QVDB::GridLineStyle style, QVDB::GridLineType lines, const wchar_t* cellStyle);
  QVDB::ErrorStatus setGridLinetype(const QVDbObjectId& id, QVDB::GridLineType lines, const wchar_t* cellStyle);
  QVDB::ErrorStatus getGridProperty(QVGridProperty& property, QVDB::GridLineType line,
                                    const wchar_t* cellStyle) const;
  QVDB::ErrorStatus setGridProperty(const QVGridProperty& property, QVDB::GridLineType lines,
                                    const wchar_t* cellStyle);
  QVDbObjectId getTemplate() const;
  QVDB::ErrorStatus getTemplate(QVDbTableTemplate*& tableTemplate, QVDB::OpenMode mode);
  QVDB::ErrorStatus setTemplate(const QVDbObjectId& templateId, QVDB::MergeCellStyleOption option);
  QVDB::ErrorStatus setTemplate(QVDbTableTemplate* tableTemplate, QVDB::MergeCellStyleOption option,
                                QVDbObjectId& templateId);
  QVDB::ErrorStatus removeTemplate();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
