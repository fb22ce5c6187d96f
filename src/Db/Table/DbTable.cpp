/*
 * Connects the public table entity to the implementation object that holds its data. A call finds
 * the QVDbTableImpl behind the table, then reads one of its fields or passes the work on. Cell
 * calls take one of two paths: a method of the impl, which gets row and column as unsigned, or the
 * impl's m_content, which gets the signed numbers of the caller. Edits go through the impl, except
 * for the cell style, while reads use both paths. Other bodies consist of QV_NOT_IMPLEMENTED with
 * the method's name. Registration at the end supplies the class descriptor that desc(), isA() and
 * queryX() depend on.
 */
#include <QV/Db/DbTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Table/DbTableImpl.h"

namespace {

// The key of the class in both directions: rxInit registers under it and desc() looks it up again,
// so both have to use this one constant. Drawing files also carry it as the class name of a table,
// which makes the spelling part of the file format.
constexpr wchar_t kClassName[] = L"AcDbTable";
// The entity type that DXF files write for a table. With another spelling the class would no
// longer match the tables of existing files.
constexpr wchar_t kDxfName[] = L"ACAD_TABLE";
// The application name that goes with the class; the CLASSES section of a DXF file lists it beside
// the DXF name and the class name.
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kClassVersion = 25;
constexpr int kProxyFlags = 0x401;

// The content's grid line of a cell edge: the right edge is the right
// vertical line, the others keep their bit; other bits are dropped.
QVDB::GridLineType lineOfEdge(QVDB::CellEdgeMask edge) {
  // These three can be copied unchanged because an edge bit and its grid line have the same value
  // in both enums. Renumbering either enum would make the cast below name a different line.
  int line = edge & (QVDB::kTopMask | QVDB::kBottomMask | QVDB::kLeftMask);
  // The right edge has different values in the two enums, so the mask above leaves it out and it
  // is added here in translated form. Copied like the others, its bit would be taken for another
  // line.
  if ((edge & QVDB::kRightMask) != 0)
    line |= QVDB::kVertRight;
  // Several edges stay combined: kTopMask | kRightMask becomes kTopMask | kVertRight, and a mask
  // without any of the four edges becomes 0. The result is therefore not always a single
  // enumerator.
  return static_cast<QVDB::GridLineType>(line);
}

// Takes a const table but returns a non-const impl, so const members of this class can call
// non-const methods of the impl and its content. The compiler does not guard constness past this
// point; a const member has to keep to reading by itself.
QVDbTableImpl* impl(const QVDbTable* table) { return QVDbTableImpl::getImpl(table); }

// Indexes reach the implementation unsigned; a negative one is out of range
// there.
unsigned at(int index) { return static_cast<unsigned>(index); }

}  // namespace

// Creates the impl and hands it to the base constructor. The impl(this) calls in this class count
// on the object behind the table being a QVDbTableImpl, and this is where that is established.
QVDbTable::QVDbTable() : QVDbBlockReference(new QVDbTableImpl) {}

QVDbTable::QVDbTable(const QVDbLinkedTableData*, QVDB::TableCopyOption) : QVDbTable() {
  QV_NOT_IMPLEMENTED("QVDbTable");
}

// Nothing is released here: the impl was given to the base class in the constructor, and this
// class keeps no pointer to it.
QVDbTable::~QVDbTable() = default;

// Answers in a fixed order: the class itself, then an extension attached to the class, then the
// base class. An extension registered for the table thus wins over whatever the block reference
// would answer for the same protocol.
QVRxObject* QVDbTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor there is nothing to compare with and no object to ask for extensions, so
  // the query ends here, before the call through own and without trying the base class.
  if (own == nullptr)
    return nullptr;
  // Descriptors are compared by address, which works because desc() looks up the one registered
  // under the class name.
  if (protocol == own)
    return const_cast<QVDbTable*>(this);
  // A null answer is not final; it only means that no extension is attached for this protocol, and
  // the search goes on in the base class.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  // A query for the block reference's own descriptor gets this far: it is not the table's
  // descriptor, so unless an extension answers it, the base class has to recognise itself.
  return QVDbBlockReference::queryX(protocol);
}

// Gives the same pointer that queryX compares with, looked up by name on each call instead of
// being kept in the object.
QVRxClass* QVDbTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbTable::subClose() { return impl(this)->subClose(); }

QVDB::ErrorStatus QVDbTable::audit(QVDbAuditInfo* info) {
  // The qualified name switches off virtual dispatch: QVDbObjectImpl's own audit runs, even if a
  // class between it and QVDbTableImpl overrides the method. Dropping the qualifier would change
  // which checks run on a table.
  return impl(this)->QVDbObjectImpl::audit(info);
}

void QVDbTable::erased(const QVDbObject*, bool) { QV_NOT_IMPLEMENTED("erased"); }

void QVDbTable::objectClosed(const QVDbObjectId) { QV_NOT_IMPLEMENTED("objectClosed"); }

QVDB::ErrorStatus QVDbTable::setNormal(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setNormal"); }

QVDB::ErrorStatus QVDbTable::setPosition(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setPosition"); }

QVDB::ErrorStatus QVDbTable::setRotation(double) { QV_NOT_IMPLEMENTED("setRotation"); }

// Gives the id as the impl stores it. The style is neither opened nor looked up, so the caller
// does that and deals with a null id.
QVDbObjectId QVDbTable::tableStyle() const {
  return impl(this)->m_tableStyleId;
}

QVDB::ErrorStatus QVDbTable::setTableStyle(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setTableStyle"); }

QVGeVector3d QVDbTable::direction() const {
  return impl(this)->m_direction;
}

QVDB::ErrorStatus QVDbTable::setDirection(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setDirection"); }

// This is the impl's own count, while height() walks the rows that m_content reports. Code that
// changes the number of rows has to keep the two equal, or the count and the height describe
// different tables.
int QVDbTable::numRows() const {
  return static_cast<int>(impl(this)->m_numRows);
}

QVDB::ErrorStatus QVDbTable::setNumRows(int) { QV_NOT_IMPLEMENTED("setNumRows"); }

// Like numRows(), this reads a field of the impl and does not ask m_content, although
// columnWidth() gets its widths from there.
int QVDbTable::numColumns() const {
  return static_cast<int>(impl(this)->m_numColumns);
}

QVDB::ErrorStatus QVDbTable::setNumColumns(int) { QV_NOT_IMPLEMENTED("setNumColumns"); }

double QVDbTable::width() const { QV_NOT_IMPLEMENTED("width"); }

QVDB::ErrorStatus QVDbTable::setWidth(double) { QV_NOT_IMPLEMENTED("setWidth"); }

// The index goes to m_content still signed, without passing through at(), so a negative column
// reaches the content as a negative number.
double QVDbTable::columnWidth(int column) const {
  return impl(this)->m_content.columnWidth(column);
}

QVDB::ErrorStatus QVDbTable::setColumnWidth(int, double) { QV_NOT_IMPLEMENTED("setColumnWidth"); }

QVDB::ErrorStatus QVDbTable::setColumnWidth(double) { QV_NOT_IMPLEMENTED("setColumnWidth"); }

// Adds up the row heights anew on each call; no total is stored, so the cost grows with the number
// of rows. Rows of 9, 6 and 6 units give 21, and a table without rows gives 0. Break spacing and
// break offsets have no part in the sum.
double QVDbTable::height() const {
  // A reference avoids copying the whole content, and its constness keeps the loop to read-only
  // calls even though impl() returns a non-const pointer.
  const QVDbTableContent& content = impl(this)->m_content;
  double sum = 0.0;
  // The limit comes from the same object as the heights, so each index passed to rowHeight is one
  // that the content itself counts as a row.
  for (int r = 0; r < content.numRows(); ++r)
    sum += content.rowHeight(r);
  return sum;
}

QVDB::ErrorStatus QVDbTable::setHeight(double) { QV_NOT_IMPLEMENTED("setHeight"); }

double QVDbTable::rowHeight(int row) const {
  return impl(this)->m_content.rowHeight(row);
}

QVDB::ErrorStatus QVDbTable::setRowHeight(int, double) { QV_NOT_IMPLEMENTED("setRowHeight"); }

QVDB::ErrorStatus QVDbTable::setRowHeight(double) { QV_NOT_IMPLEMENTED("setRowHeight"); }

double QVDbTable::minimumColumnWidth(int) const { QV_NOT_IMPLEMENTED("minimumColumnWidth"); }

double QVDbTable::minimumRowHeight(int) const { QV_NOT_IMPLEMENTED("minimumRowHeight"); }

double QVDbTable::minimumTableWidth() const { QV_NOT_IMPLEMENTED("minimumTableWidth"); }

double QVDbTable::minimumTableHeight() const { QV_NOT_IMPLEMENTED("minimumTableHeight"); }

double QVDbTable::horzCellMargin() const { QV_NOT_IMPLEMENTED("horzCellMargin"); }

// Takes no row or column, so it applies to the table as a whole; margin() reads one margin of one
// cell. The value is passed on unexamined, and the status returned is the impl's.
QVDB::ErrorStatus QVDbTable::setHorzCellMargin(double margin) {
  return impl(this)->setHorzCellMargin(margin);
}

double QVDbTable::vertCellMargin() const { QV_NOT_IMPLEMENTED("vertCellMargin"); }

QVDB::ErrorStatus QVDbTable::setVertCellMargin(double margin) {
  return impl(this)->setVertCellMargin(margin);
}

// The direction of the table itself. The direction in which the parts of a broken table follow
// each other is a separate value, read by breakFlowDirection().
QVDB::FlowDirection QVDbTable::flowDirection() const {
  return impl(this)->flowDirection();
}

QVDB::ErrorStatus QVDbTable::setFlowDirection(QVDB::FlowDirection direction) {
  return impl(this)->setFlowDirection(direction);
}

bool QVDbTable::isTitleSuppressed() const {
  return impl(this)->isTitleSuppressed();
}

// The argument states the wanted condition and does not toggle: true suppresses the title row,
// false brings it back. isTitleSuppressed() reports in the same sense, and the header row has its
// own pair that works alike.
QVDB::ErrorStatus QVDbTable::suppressTitleRow(bool suppress) {
  return impl(this)->suppressTitleRow(suppress);
}

bool QVDbTable::isHeaderSuppressed() const {
  return impl(this)->isHeaderSuppressed();
}

QVDB::ErrorStatus QVDbTable::suppressHeaderRow(bool suppress) {
  return impl(this)->suppressHeaderRow(suppress);
}

// Overloads with a row type ask the impl about a kind of row, those with row and column about a
// single cell. A plain int does not convert to the enum, so a row number cannot end up here by
// mistake; rowType() turns one into the argument needed.
QVDB::CellAlignment QVDbTable::alignment(QVDB::RowType row) const {
  return impl(this)->alignment(row);
}

QVDB::ErrorStatus QVDbTable::setAlignment(QVDB::CellAlignment, int) { QV_NOT_IMPLEMENTED("setAlignment"); }

// Tells whether this kind of row has no background colour at all. Ask it together with
// backgroundColor() for the same row type, since a colour alone does not say whether a background
// is in use.
bool QVDbTable::isBackgroundColorNone(QVDB::RowType row) const {
  return impl(this)->isBackgroundColorNone(row);
}

QVDB::ErrorStatus QVDbTable::setBackgroundColorNone(bool, int) { QV_NOT_IMPLEMENTED("setBackgroundColorNone"); }

QVCmColor QVDbTable::backgroundColor(QVDB::RowType row) const {
  return impl(this)->backgroundColor(row);
}

QVDB::ErrorStatus QVDbTable::setBackgroundColor(const QVCmColor&, int) { QV_NOT_IMPLEMENTED("setBackgroundColor"); }

QVCmColor QVDbTable::contentColor(QVDB::RowType row) const {
  return impl(this)->contentColor(row);
}

QVDB::ErrorStatus QVDbTable::setContentColor(const QVCmColor&, int) { QV_NOT_IMPLEMENTED("setContentColor"); }

void QVDbTable::getDataType(QVValue::DataType&, QVValue::UnitType&, QVDB::RowType) const {
  QV_NOT_IMPLEMENTED("getDataType");
}

QVDB::ErrorStatus QVDbTable::setDataType(QVValue::DataType, QVValue::UnitType) const {
  QV_NOT_IMPLEMENTED("setDataType");
}

QVDB::ErrorStatus QVDbTable::setDataType(QVValue::DataType, QVValue::UnitType, int) const {
  QV_NOT_IMPLEMENTED("setDataType");
}

QVDbObjectId QVDbTable::textStyle(QVDB::RowType) const { QV_NOT_IMPLEMENTED("textStyle"); }

QVDB::ErrorStatus QVDbTable::setTextStyle(const QVDbObjectId&, int) { QV_NOT_IMPLEMENTED("setTextStyle"); }

double QVDbTable::textHeight(QVDB::RowType row) const {
  return impl(this)->textHeight(row);
}

QVDB::ErrorStatus QVDbTable::setTextHeight(double, int) { QV_NOT_IMPLEMENTED("setTextHeight"); }

// The line comes first and the row type second, as in gridColor and gridVisibility for row types.
// The forms for one cell start with row and column instead and take the edge or line last.
QVDB::LineWeight QVDbTable::gridLineWeight(QVDB::GridLineType line, QVDB::RowType row) const {
  return impl(this)->gridLineWeight(line, row);
}

QVDB::ErrorStatus QVDbTable::setGridLineWeight(QVDB::LineWeight, int, int) {
  QV_NOT_IMPLEMENTED("setGridLineWeight");
}

QVCmColor QVDbTable::gridColor(QVDB::GridLineType line, QVDB::RowType row) const {
  return impl(this)->gridColor(line, row);
}

QVDB::ErrorStatus QVDbTable::setGridColor(const QVCmColor&, int, int) { QV_NOT_IMPLEMENTED("setGridColor"); }

QVDB::Visibility QVDbTable::gridVisibility(QVDB::GridLineType line, QVDB::RowType row) const {
  return impl(this)->gridVisibility(line, row);
}

QVDB::ErrorStatus QVDbTable::setGridVisibility(QVDB::Visibility, int, int) {
  QV_NOT_IMPLEMENTED("setGridVisibility");
}

void QVDbTable::tableStyleOverrides(QVGeIntArray&) const { QV_NOT_IMPLEMENTED("tableStyleOverrides"); }

void QVDbTable::clearTableStyleOverrides(int) { QV_NOT_IMPLEMENTED("clearTableStyleOverrides"); }

// The first of the cell calls that go through at(). With 32-bit ints, row -1 arrives as
// 4294967295, so one comparison against the row count rejects negative and too large indexes
// alike.
QVDB::CellType QVDbTable::cellType(int row, int column) const {
  return impl(this)->cellType(at(row), at(column));
}

QVDB::ErrorStatus QVDbTable::setCellType(int, int, QVDB::CellType) { QV_NOT_IMPLEMENTED("setCellType"); }

void QVDbTable::getCellExtents(int, int, bool, QVGePoint3dArray&) const { QV_NOT_IMPLEMENTED("getCellExtents"); }

QVGePoint3d QVDbTable::attachmentPoint(int, int) const { QV_NOT_IMPLEMENTED("attachmentPoint"); }

// The read asks m_content with signed indexes, while the setter below goes through the impl with
// unsigned ones. Bounds are thus judged in two places, and a change to the range rules has to
// cover both.
QVDB::CellAlignment QVDbTable::alignment(int row, int column) const {
  return impl(this)->m_content.alignment(row, column);
}

QVDB::ErrorStatus QVDbTable::setAlignment(int row, int column, QVDB::CellAlignment alignment) {
  return impl(this)->setAlignment(at(row), at(column), alignment);
}

bool QVDbTable::isBackgroundColorNone(int, int) const { QV_NOT_IMPLEMENTED("isBackgroundColorNone"); }

// The flag is stated in the negative: true takes the background colour away, false asks for one.
// The colour itself is set separately through setBackgroundColor.
QVDB::ErrorStatus QVDbTable::setBackgroundColorNone(int row, int column, bool none) {
  return impl(this)->setBackgroundColorNone(at(row), at(column), none);
}

QVCmColor QVDbTable::backgroundColor(int, int) const { QV_NOT_IMPLEMENTED("backgroundColor"); }

QVDB::ErrorStatus QVDbTable::setBackgroundColor(int, int, const QVCmColor&) {
  QV_NOT_IMPLEMENTED("setBackgroundColor");
}

// Covers the cell as a whole; the overload with a third index asks the same m_content about one
// content of the cell.
QVCmColor QVDbTable::contentColor(int row, int column) const {
  return impl(this)->m_content.contentColor(row, column);
}

QVDB::ErrorStatus QVDbTable::setContentColor(int row, int column, const QVCmColor& color) {
  return impl(this)->setContentColor(at(row), at(column), color);
}

void QVDbTable::cellStyleOverrides(int, int, QVGeIntArray&) const { QV_NOT_IMPLEMENTED("cellStyleOverrides"); }

QVDB::ErrorStatus QVDbTable::deleteCellContent(int, int) { QV_NOT_IMPLEMENTED("deleteCellContent"); }

// Turns a row number into the row type that the overloads for kinds of rows expect, so the
// formatting of a given row can be read with, for example, textHeight(rowType(3)).
QVDB::RowType QVDbTable::rowType(int row) const {
  return impl(this)->rowType(at(row));
}

const wchar_t* QVDbTable::textStringConst(int, int) const { QV_NOT_IMPLEMENTED("textStringConst"); }

QVDB::String QVDbTable::textString(int, int) const { QV_NOT_IMPLEMENTED("textString"); }

// The text comes back through the last parameter and the return value is only the status, so check
// the status before using the text. The option is handed to the impl, which does the formatting.
QVDB::ErrorStatus QVDbTable::textString(int row, int column, QVValue::FormatOption option, QVDB::String& text) const {
  return impl(this)->textString(at(row), at(column), option, text);
}

QVDB::ErrorStatus QVDbTable::setTextString(int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setTextString"); }

QVDbObjectId QVDbTable::fieldId(int, int) const { QV_NOT_IMPLEMENTED("fieldId"); }

// Stores the id of a field for the cell, not the field itself; the form with a further CellOption
// argument is a separate overload.
QVDB::ErrorStatus QVDbTable::setFieldId(int row, int column, const QVDbObjectId& id) {
  return impl(this)->setFieldId(at(row), at(column), id);
}

QVDB::ErrorStatus QVDbTable::setFieldId(int, int, const QVDbObjectId&, QVDB::CellOption) {
  QV_NOT_IMPLEMENTED("setFieldId");
}

QVDbObjectId QVDbTable::textStyle(int row, int column) const {
  return impl(this)->textStyle(at(row), at(column));
}

QVDB::ErrorStatus QVDbTable::setTextStyle(int row, int column, const QVDbObjectId& id) {
  return impl(this)->setTextStyle(at(row), at(column), id);
}

// Text height has three levels here: by row type from the impl, by cell and by single content from
// m_content. The number and type of the arguments alone decide which is read.
double QVDbTable::textHeight(int row, int column) const {
  return impl(this)->m_content.textHeight(row, column);
}

QVDB::ErrorStatus QVDbTable::setTextHeight(int row, int column, double height) {
  return impl(this)->setTextHeight(at(row), at(column), height);
}

QVDB::RotationAngle QVDbTable::textRotation(int row, int column) const {
  return impl(this)->textRotation(at(row), at(column));
}

QVDB::ErrorStatus QVDbTable::setTextRotation(int, int, QVDB::RotationAngle) { QV_NOT_IMPLEMENTED("setTextRotation"); }

bool QVDbTable::isAutoScale(int, int) const { QV_NOT_IMPLEMENTED("isAutoScale"); }

QVDB::ErrorStatus QVDbTable::setAutoScale(int, int, bool) { QV_NOT_IMPLEMENTED("setAutoScale"); }

// This form goes to the impl, while the one with a content index asks m_content through
// getBlockTableRecordId. A change to how the block of a cell is found has to consider both paths.
QVDbObjectId QVDbTable::blockTableRecordId(int row, int column) const {
  return impl(this)->blockTableRecordId(at(row), at(column));
}

// Block and automatic scaling are set in one call. The scale can also be set by itself through
// setBlockScale, so when both are used the order of the calls matters.
QVDB::ErrorStatus QVDbTable::setBlockTableRecordId(int row, int column, const QVDbObjectId& id, bool autoScale) {
  return impl(this)->setBlockTableRecordId(at(row), at(column), id, autoScale);
}

double QVDbTable::blockScale(int row, int column) const {
  return impl(this)->blockScale(at(row), at(column));
}

QVDB::ErrorStatus QVDbTable::setBlockScale(int row, int column, double scale) {
  return impl(this)->setBlockScale(at(row), at(column), scale);
}

double QVDbTable::blockRotation(int row, int column) const {
  return impl(this)->blockRotation(at(row), at(column));
}

QVDB::ErrorStatus QVDbTable::setBlockRotation(int row, int column, double rotation) {
  return impl(this)->setBlockRotation(at(row), at(column), rotation);
}

QVDB::ErrorStatus QVDbTable::getBlockAttributeValue(int, int, const QVDbObjectId&, wchar_t*&) const {
  QV_NOT_IMPLEMENTED("getBlockAttributeValue");
}

// The id names the attribute definition inside the block, and the text is the value this cell
// gives it. One block can therefore show different texts in different cells.
QVDB::ErrorStatus QVDbTable::setBlockAttributeValue(int row, int column, const QVDbObjectId& definition,
                                                    const wchar_t* text) {
  // Null is replaced before the string is built, so null and an empty text reach the impl as the
  // same empty string.
  return impl(this)->setBlockAttributeValue(at(row), at(column), definition,
                                            QVDB::String(text != nullptr ? text : L""));
}

QVDB::ErrorStatus QVDbTable::setBlockAttributeValue(int, int, int, const QVDbObjectId&, const wchar_t*) {
  QV_NOT_IMPLEMENTED("setBlockAttributeValue");
}

// The edge goes to the impl as it is. The edge forms of gridVisibility and gridLineWeight differ:
// they ask m_content, which knows grid lines and not edges, and so have to translate first.
QVCmColor QVDbTable::gridColor(int row, int column, QVDB::CellEdgeMask edge) const {
  return impl(this)->gridColor(at(row), at(column), edge);
}

// Edges are a bit mask held in a short, so an edge constant converts to it implicitly. A
// GridLineType in the same place is an exact match for the other overload and selects that one.
QVDB::ErrorStatus QVDbTable::setGridColor(int row, int column, short edges, const QVCmColor& color) {
  return impl(this)->setGridColor(at(row), at(column), edges, color);
}

// The edge has to be translated because the right edge and the right vertical line have different
// values. With kRightMask passed on untranslated, the content would answer for another line.
QVDB::Visibility QVDbTable::gridVisibility(int row, int column, QVDB::CellEdgeMask edge) const {
  return impl(this)->m_content.gridVisibility(row, column, lineOfEdge(edge));
}

// Takes edge bits, not grid lines, and passes them on unchanged; lineOfEdge has no part in
// writing. The read for the same edge goes to m_content, so the impl's setter has to leave its
// result where that read finds it.
QVDB::ErrorStatus QVDbTable::setGridVisibility(int row, int column, short edges, QVDB::Visibility visibility) {
  return impl(this)->setGridVisibility(at(row), at(column), edges, visibility);
}

// Works like the edge form of gridVisibility: the same translation and the same source, so the two
// agree on which line an edge means.
QVDB::LineWeight QVDbTable::gridLineWeight(int row, int column, QVDB::CellEdgeMask edge) const {
  return impl(this)->m_content.gridLineWeight(row, column, lineOfEdge(edge));
}

QVDB::ErrorStatus QVDbTable::setGridLineWeight(int row, int column, short edges, QVDB::LineWeight weight) {
  return impl(this)->setGridLineWeight(at(row), at(column), edges, weight);
}

QVDB::ErrorStatus QVDbTable::insertColumns(int, double, int) { QV_NOT_IMPLEMENTED("insertColumns"); }

QVDB::ErrorStatus QVDbTable::deleteColumns(int, int) { QV_NOT_IMPLEMENTED("deleteColumns"); }

QVDB::ErrorStatus QVDbTable::insertRows(int, double, int) { QV_NOT_IMPLEMENTED("insertRows"); }

QVDB::ErrorStatus QVDbTable::deleteRows(int, int) { QV_NOT_IMPLEMENTED("deleteRows"); }

// Both rows come before both columns, and since all four are plain ints the compiler does not
// notice a swap. Merging rows 0 to 1 across columns 2 to 4 is mergeCells(0, 1, 2, 4).
QVDB::ErrorStatus QVDbTable::mergeCells(int minRow, int maxRow, int minColumn, int maxColumn) {
  return impl(this)->mergeCells(at(minRow), at(maxRow), at(minColumn), at(maxColumn));
}

QVDB::ErrorStatus QVDbTable::unmergeCells(int, int, int, int) { QV_NOT_IMPLEMENTED("unmergeCells"); }

// The bounds come back in the order mergeCells takes them. The four pointers are handed on exactly
// as given, null included, so the impl decides what happens with one the caller leaves out.
bool QVDbTable::isMergedCell(int row, int column, int* minRow, int* maxRow, int* minColumn, int* maxColumn) const {
  return impl(this)->isMergedCell(at(row), at(column), minRow, maxRow, minColumn, maxColumn);
}

QVDB::ErrorStatus QVDbTable::generateLayout() { QV_NOT_IMPLEMENTED("generateLayout"); }

QVDB::ErrorStatus QVDbTable::recomputeTableBlock(bool) { QV_NOT_IMPLEMENTED("recomputeTableBlock"); }

bool QVDbTable::hitTest(const QVGePoint3d&, const QVGeVector3d&, double, double, int&, int&) {
  QV_NOT_IMPLEMENTED("hitTest");
}

QVDB::ErrorStatus QVDbTable::select(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double,
                                    double, bool, bool, int&, int&, QVDbFullSubentPathArray*) const {
  QV_NOT_IMPLEMENTED("select");
}

QVDB::ErrorStatus QVDbTable::selectSubRegion(const QVGePoint3d&, const QVGePoint3d&, const QVGeVector3d&,
                                             const QVGeVector3d&, double, double, QVDB::SelectType, bool,
                                             bool, int&, int&, int&, int&, QVDbFullSubentPathArray*) const {
  QV_NOT_IMPLEMENTED("selectSubRegion");
}

bool QVDbTable::reselectSubRegion(QVDbFullSubentPathArray&) const { QV_NOT_IMPLEMENTED("reselectSubRegion"); }

QVDB::ErrorStatus QVDbTable::getSubSelection(int&, int&, int&, int&) const { QV_NOT_IMPLEMENTED("getSubSelection"); }

QVDB::ErrorStatus QVDbTable::setSubSelection(int, int, int, int) { QV_NOT_IMPLEMENTED("setSubSelection"); }

void QVDbTable::clearSubSelection() { QV_NOT_IMPLEMENTED("clearSubSelection"); }

// Tests one bit of the impl's state flags and looks at no range, so code that sets or clears a
// sub-selection has to keep this bit in step with it.
bool QVDbTable::hasSubSelection() const {
  return (impl(this)->m_stateFlags & QVDbTableImpl::kHasSubSelection) != 0;
}

QVDB::ErrorStatus QVDbTable::setRegen() { QV_NOT_IMPLEMENTED("setRegen"); }

QVDB::ErrorStatus QVDbTable::suppressInvisibleGrid(bool) { QV_NOT_IMPLEMENTED("suppressInvisibleGrid"); }

QVDB::ErrorStatus QVDbTable::getCellExtents(int, int, double&, double&, bool) const {
  QV_NOT_IMPLEMENTED("getCellExtents");
}

QVDB::ErrorStatus QVDbTable::setSize(int, int) { QV_NOT_IMPLEMENTED("setSize"); }

bool QVDbTable::isRegenerateTableSuppressed() const { QV_NOT_IMPLEMENTED("isRegenerateTableSuppressed"); }

void QVDbTable::suppressRegenerateTable(bool) { QV_NOT_IMPLEMENTED("suppressRegenerateTable"); }

double QVDbTable::rotation() const { QV_NOT_IMPLEMENTED("rotation"); }

void QVDbTable::getIndicatorSize(double&, double&) const { QV_NOT_IMPLEMENTED("getIndicatorSize"); }

QVCellRange QVDbTable::cellRange() const { QV_NOT_IMPLEMENTED("cellRange"); }

QVDB::ErrorStatus QVDbTable::clearCellOverrides(int, int) { QV_NOT_IMPLEMENTED("clearCellOverrides"); }

QVDB::ErrorStatus QVDbTable::getDataType(int, int, QVValue::DataType&, QVValue::UnitType&) const {
  QV_NOT_IMPLEMENTED("getDataType");
}

QVDB::ErrorStatus QVDbTable::setDataType(int, int, QVValue::DataType, QVValue::UnitType) {
  QV_NOT_IMPLEMENTED("setDataType");
}

QVValue QVDbTable::value(int, int) const { QV_NOT_IMPLEMENTED("value"); }

QVDB::ErrorStatus QVDbTable::resetValue(int, int) { QV_NOT_IMPLEMENTED("resetValue"); }

const wchar_t* QVDbTable::format(int, int) const { QV_NOT_IMPLEMENTED("format"); }

QVDB::ErrorStatus QVDbTable::setFormat(int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setFormat"); }

QVDB::GridLineStyle QVDbTable::gridLineStyle(int, int, QVDB::GridLineType) const {
  QV_NOT_IMPLEMENTED("gridLineStyle");
}

QVDB::ErrorStatus QVDbTable::setGridLineStyle(int, int, QVDB::GridLineType, QVDB::GridLineStyle) {
  QV_NOT_IMPLEMENTED("setGridLineStyle");
}

QVDB::LineWeight QVDbTable::gridLineWeight(int, int, QVDB::GridLineType) const {
  QV_NOT_IMPLEMENTED("gridLineWeight");
}

QVDB::ErrorStatus QVDbTable::setGridLineWeight(int, int, QVDB::GridLineType, QVDB::LineWeight) {
  QV_NOT_IMPLEMENTED("setGridLineWeight");
}

QVDbObjectId QVDbTable::gridLinetype(int, int, QVDB::GridLineType) const { QV_NOT_IMPLEMENTED("gridLinetype"); }

QVDB::ErrorStatus QVDbTable::setGridLinetype(int, int, QVDB::GridLineType, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setGridLinetype");
}

QVCmColor QVDbTable::gridColor(int, int, QVDB::GridLineType) const { QV_NOT_IMPLEMENTED("gridColor"); }

QVDB::ErrorStatus QVDbTable::setGridColor(int, int, QVDB::GridLineType, const QVCmColor&) {
  QV_NOT_IMPLEMENTED("setGridColor");
}

// Takes a grid line and passes it on untranslated; the edge form ends in the same content call
// after lineOfEdge. The enum type of the last argument picks the overload, so an edge constant
// must not be cast to GridLineType to get here.
QVDB::Visibility QVDbTable::gridVisibility(int row, int column, QVDB::GridLineType line) const {
  return impl(this)->m_content.gridVisibility(row, column, line);
}

QVDB::ErrorStatus QVDbTable::setGridVisibility(int, int, QVDB::GridLineType, QVDB::Visibility) {
  QV_NOT_IMPLEMENTED("setGridVisibility");
}

double QVDbTable::gridDoubleLineSpacing(int, int, QVDB::GridLineType) const {
  QV_NOT_IMPLEMENTED("gridDoubleLineSpacing");
}

QVDB::ErrorStatus QVDbTable::setGridDoubleLineSpacing(int, int, QVDB::GridLineType, double) {
  QV_NOT_IMPLEMENTED("setGridDoubleLineSpacing");
}

QVDB::ErrorStatus QVDbTable::getGridProperty(int, int, QVDB::GridLineType, QVGridProperty&) const {
  QV_NOT_IMPLEMENTED("getGridProperty");
}

QVDB::ErrorStatus QVDbTable::setGridProperty(int, int, QVDB::GridLineType, const QVGridProperty&) {
  QV_NOT_IMPLEMENTED("setGridProperty");
}

QVDB::ErrorStatus QVDbTable::setGridProperty(const QVCellRange&, QVDB::GridLineType, const QVGridProperty&) {
  QV_NOT_IMPLEMENTED("setGridProperty");
}

int QVDbTable::getOverride(int, int, int) const { QV_NOT_IMPLEMENTED("getOverride"); }

int QVDbTable::getOverride(int, int, QVDB::GridLineType) const { QV_NOT_IMPLEMENTED("getOverride"); }

QVDB::ErrorStatus QVDbTable::setOverride(int, int, int, QVDB::CellProperty) { QV_NOT_IMPLEMENTED("setOverride"); }

QVDB::ErrorStatus QVDbTable::setOverride(int, int, QVDB::GridLineType, QVDB::GridProperty) {
  QV_NOT_IMPLEMENTED("setOverride");
}

QVDB::ErrorStatus QVDbTable::removeAllOverrides(int, int) { QV_NOT_IMPLEMENTED("removeAllOverrides"); }

bool QVDbTable::canInsert(int, bool) const { QV_NOT_IMPLEMENTED("canInsert"); }

QVDB::ErrorStatus QVDbTable::insertRowsAndInherit(int, int, int) { QV_NOT_IMPLEMENTED("insertRowsAndInherit"); }

QVDB::ErrorStatus QVDbTable::insertColumnsAndInherit(int, int, int) { QV_NOT_IMPLEMENTED("insertColumnsAndInherit"); }

bool QVDbTable::canDelete(int, int, bool) const { QV_NOT_IMPLEMENTED("canDelete"); }

bool QVDbTable::isEmpty(int, int) const { QV_NOT_IMPLEMENTED("isEmpty"); }

QVCellRange QVDbTable::getMergeRange(int, int) const { QV_NOT_IMPLEMENTED("getMergeRange"); }

bool QVDbTable::isMergeAllEnabled(int, int) const { QV_NOT_IMPLEMENTED("isMergeAllEnabled"); }

QVDB::ErrorStatus QVDbTable::enableMergeAll(int, int, bool) { QV_NOT_IMPLEMENTED("enableMergeAll"); }

// Editing the content and editing the format are asked about separately, here and in
// isFormatEditable(). A yes to one says nothing about the other.
bool QVDbTable::isContentEditable(int row, int column) const {
  return impl(this)->m_content.isContentEditable(row, column);
}

bool QVDbTable::isFormatEditable(int row, int column) const {
  return impl(this)->m_content.isFormatEditable(row, column);
}

QVDB::CellState QVDbTable::cellState(int row, int column) const {
  return impl(this)->m_content.cellState(row, column);
}

QVDB::ErrorStatus QVDbTable::setCellState(int, int, QVDB::CellState) { QV_NOT_IMPLEMENTED("setCellState"); }

// Gives the number of contents in one cell, which bounds the third index of the overloads that
// take a content.
int QVDbTable::numContents(int row, int column) const {
  return impl(this)->m_content.numContents(row, column);
}

int QVDbTable::createContent(int, int, int) { QV_NOT_IMPLEMENTED("createContent"); }

QVDB::ErrorStatus QVDbTable::moveContent(int, int, int, int) { QV_NOT_IMPLEMENTED("moveContent"); }

QVDB::ErrorStatus QVDbTable::deleteContent(int, int) { QV_NOT_IMPLEMENTED("deleteContent"); }

QVDB::ErrorStatus QVDbTable::deleteContent(int, int, int) { QV_NOT_IMPLEMENTED("deleteContent"); }

QVDB::ErrorStatus QVDbTable::deleteContent(const QVCellRange&) { QV_NOT_IMPLEMENTED("deleteContent"); }

CellContentType QVDbTable::contentType(int, int) const { QV_NOT_IMPLEMENTED("contentType"); }

// The third argument selects one content within the cell. The kind of content should be known
// before asking for a block id or a text, as those calls suit different kinds.
CellContentType QVDbTable::contentType(int row, int column, int content) const {
  return impl(this)->m_content.contentType(row, column, content);
}

QVValue QVDbTable::value(int, int, int) const { QV_NOT_IMPLEMENTED("value"); }

QVValue QVDbTable::value(int row, int column, int content, QVValue::FormatOption option) const {
  // This form returns the value and has no place for a status. What getValue leaves in out is the
  // answer, so if it writes nothing the caller gets a default constructed QVValue.
  QVValue out;
  // Runs on the non-const content that impl() gives access to, so the method being const does not
  // restrict what getValue may do while it works out the value.
  impl(this)->m_content.getValue(row, column, content, option, out);
  return out;
}

// Sets the value of the cell without naming a content and goes through the impl, whereas reading
// with a format option names a content and goes to m_content.
QVDB::ErrorStatus QVDbTable::setValue(int row, int column, const QVValue& value) {
  return impl(this)->setValue(at(row), at(column), value);
}

QVDB::ErrorStatus QVDbTable::setValue(int, int, int, const QVValue&) { QV_NOT_IMPLEMENTED("setValue"); }

QVDB::ErrorStatus QVDbTable::setValue(int, int, int, const QVValue&, QVValue::ParseOption) {
  QV_NOT_IMPLEMENTED("setValue");
}

QVDB::String QVDbTable::dataFormat(int, int) const { QV_NOT_IMPLEMENTED("dataFormat"); }

QVDB::String QVDbTable::dataFormat(int, int, int) const { QV_NOT_IMPLEMENTED("dataFormat"); }

QVDB::ErrorStatus QVDbTable::setDataFormat(int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setDataFormat"); }

QVDB::ErrorStatus QVDbTable::setDataFormat(int, int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setDataFormat"); }

// Returns the text of one content directly, without a format option or a status. The form that has
// both covers the whole cell and goes through the impl.
QVDB::String QVDbTable::textString(int row, int column, int content) const {
  return impl(this)->m_content.getText(row, column, content);
}

QVDB::ErrorStatus QVDbTable::textString(int, int, int, QVValue::FormatOption, QVDB::String&) const {
  QV_NOT_IMPLEMENTED("textString");
}

QVDB::ErrorStatus QVDbTable::setTextString(int, int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setTextString"); }

bool QVDbTable::hasFormula(int row, int column, int content) const {
  return impl(this)->m_content.hasFormula(row, column, content);
}

QVDB::String QVDbTable::getFormula(int, int, int) const { QV_NOT_IMPLEMENTED("getFormula"); }

QVDB::ErrorStatus QVDbTable::setFormula(int, int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setFormula"); }

QVDbObjectId QVDbTable::fieldId(int, int, int) const { QV_NOT_IMPLEMENTED("fieldId"); }

QVDbObjectId QVDbTable::blockTableRecordId(int row, int column, int content) const {
  return impl(this)->m_content.getBlockTableRecordId(row, column, content);
}

QVDB::ErrorStatus QVDbTable::setBlockTableRecordId(int, int, int, const QVDbObjectId&, bool) {
  QV_NOT_IMPLEMENTED("setBlockTableRecordId");
}

QVDB::ErrorStatus QVDbTable::getBlockAttributeValue(int, int, int, const QVDbObjectId&, wchar_t*&) const {
  QV_NOT_IMPLEMENTED("getBlockAttributeValue");
}

int QVDbTable::getCustomData(int, int) const { QV_NOT_IMPLEMENTED("getCustomData"); }

QVDB::ErrorStatus QVDbTable::setCustomData(int, int, int) { QV_NOT_IMPLEMENTED("setCustomData"); }

QVDB::ErrorStatus QVDbTable::getCustomData(int, int, const wchar_t*, QVValue*) const {
  QV_NOT_IMPLEMENTED("getCustomData");
}

QVDB::ErrorStatus QVDbTable::setCustomData(int, int, const wchar_t*, const QVValue*) {
  QV_NOT_IMPLEMENTED("setCustomData");
}

// The content gives the name as a pointer that may be null. Null becomes an empty string here, so
// a caller cannot tell a cell without a style name from one whose name is empty.
QVDB::String QVDbTable::cellStyle(int row, int column) const {
  const wchar_t* name = impl(this)->m_content.cellStyle(row, column);
  return QVDB::String(name != nullptr ? name : L"");
}

// Writes straight to m_content with signed indexes, unlike the other setters in use here, which go
// through the impl. Work that the impl does around its own edits therefore does not take place on
// this path.
QVDB::ErrorStatus QVDbTable::setCellStyle(int row, int column, const wchar_t* name) {
  return impl(this)->m_content.setCellStyle(row, column, name);
}

// The last argument picks which of the cell's margins to read, so a caller that needs the free
// space inside a cell has to ask once for each side.
double QVDbTable::margin(int row, int column, QVDB::CellMargin margin) const {
  return impl(this)->m_content.margin(row, column, margin);
}

QVDB::ErrorStatus QVDbTable::setMargin(int, int, QVDB::CellMargin, double) { QV_NOT_IMPLEMENTED("setMargin"); }

QVGePoint3d QVDbTable::attachmentPoint(int, int, int) const { QV_NOT_IMPLEMENTED("attachmentPoint"); }

QVCmColor QVDbTable::contentColor(int row, int column, int content) const {
  return impl(this)->m_content.contentColor(row, column, content);
}

QVDB::ErrorStatus QVDbTable::setContentColor(int, int, int, const QVCmColor&) {
  QV_NOT_IMPLEMENTED("setContentColor");
}

QVDB::ErrorStatus QVDbTable::getDataType(int, int, int, QVValue::DataType&, QVValue::UnitType&) const {
  QV_NOT_IMPLEMENTED("getDataType");
}

QVDB::ErrorStatus QVDbTable::setDataType(int, int, int, QVValue::DataType, QVValue::UnitType) {
  QV_NOT_IMPLEMENTED("setDataType");
}

QVDbObjectId QVDbTable::textStyle(int row, int column, int content) const {
  return impl(this)->m_content.textStyle(row, column, content);
}

QVDB::ErrorStatus QVDbTable::setTextStyle(int, int, int, const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setTextStyle"); }

double QVDbTable::textHeight(int row, int column, int content) const {
  return impl(this)->m_content.textHeight(row, column, content);
}

QVDB::ErrorStatus QVDbTable::setTextHeight(int, int, int, double) { QV_NOT_IMPLEMENTED("setTextHeight"); }

// The angle of one content within its cell. It is separate from blockRotation(), which takes no
// content index and is answered by the impl.
double QVDbTable::rotation(int row, int column, int content) const {
  return impl(this)->m_content.rotation(row, column, content);
}

QVDB::ErrorStatus QVDbTable::setRotation(int, int, int, double) { QV_NOT_IMPLEMENTED("setRotation"); }

bool QVDbTable::isAutoScale(int, int, int) const { QV_NOT_IMPLEMENTED("isAutoScale"); }

QVDB::ErrorStatus QVDbTable::setAutoScale(int, int, int, bool) { QV_NOT_IMPLEMENTED("setAutoScale"); }

// The scale of one content, read from m_content; blockScale() asks the impl for the cell without
// naming a content.
double QVDbTable::scale(int row, int column, int content) const {
  return impl(this)->m_content.scale(row, column, content);
}

QVDB::ErrorStatus QVDbTable::setScale(int, int, int, double) { QV_NOT_IMPLEMENTED("setScale"); }

QVDB::CellContentLayout QVDbTable::contentLayout(int row, int column) const {
  return impl(this)->m_content.contentLayout(row, column);
}

QVDB::ErrorStatus QVDbTable::setContentLayout(int, int, QVDB::CellContentLayout) {
  QV_NOT_IMPLEMENTED("setContentLayout");
}

const wchar_t* QVDbTable::getColumnName(int) const { QV_NOT_IMPLEMENTED("getColumnName"); }

QVDB::ErrorStatus QVDbTable::setColumnName(int, const wchar_t*) { QV_NOT_IMPLEMENTED("setColumnName"); }

const wchar_t* QVDbTable::getToolTip(int, int) const { QV_NOT_IMPLEMENTED("getToolTip"); }

QVDB::ErrorStatus QVDbTable::setToolTip(int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setToolTip"); }

bool QVDbTable::isLinked(int, int) const { QV_NOT_IMPLEMENTED("isLinked"); }

QVDbObjectId QVDbTable::getDataLink(int, int) const { QV_NOT_IMPLEMENTED("getDataLink"); }

QVDB::ErrorStatus QVDbTable::getDataLink(int, int, QVDbDataLink*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getDataLink");
}

int QVDbTable::getDataLink(const QVCellRange*, QVDbObjectIdArray&) const { QV_NOT_IMPLEMENTED("getDataLink"); }

QVDB::ErrorStatus QVDbTable::setDataLink(int, int, const QVDbObjectId&, bool) { QV_NOT_IMPLEMENTED("setDataLink"); }

QVDB::ErrorStatus QVDbTable::setDataLink(const QVCellRange&, const QVDbObjectId&, bool) {
  QV_NOT_IMPLEMENTED("setDataLink");
}

QVCellRange QVDbTable::getDataLinkRange(int, int) const { QV_NOT_IMPLEMENTED("getDataLinkRange"); }

QVDB::ErrorStatus QVDbTable::removeDataLink(int, int) { QV_NOT_IMPLEMENTED("removeDataLink"); }

QVDB::ErrorStatus QVDbTable::removeDataLink() { QV_NOT_IMPLEMENTED("removeDataLink"); }

QVDB::ErrorStatus QVDbTable::updateDataLink(int, int, QVDB::UpdateDirection, QVDB::UpdateOption) {
  QV_NOT_IMPLEMENTED("updateDataLink");
}

QVDB::ErrorStatus QVDbTable::updateDataLink(QVDB::UpdateDirection, QVDB::UpdateOption) {
  QV_NOT_IMPLEMENTED("updateDataLink");
}

bool QVDbTable::isBreakEnabled() const { return impl(this)->isBreakEnabled(); }

QVDB::ErrorStatus QVDbTable::enableBreak(bool) { QV_NOT_IMPLEMENTED("enableBreak"); }

// The impl returns the option in a type of its own, hence the cast. It only relabels the number,
// so the impl's values have to match the public enum, and an unknown number would pass through as
// it is.
QVDB::TableBreakOption QVDbTable::breakOption() const {
  return static_cast<QVDB::TableBreakOption>(impl(this)->breakOption());
}

QVDB::ErrorStatus QVDbTable::setBreakOption(QVDB::TableBreakOption) { QV_NOT_IMPLEMENTED("setBreakOption"); }

// Reads the stored break data directly and casts it without a range check. This is how the parts
// of a broken table follow each other, independent of the order of rows that flowDirection()
// gives.
QVDB::TableBreakFlowDirection QVDbTable::breakFlowDirection() const {
  return static_cast<QVDB::TableBreakFlowDirection>(impl(this)->m_breakData.m_flowDirection);
}

QVDB::ErrorStatus QVDbTable::setBreakFlowDirection(QVDB::TableBreakFlowDirection) {
  QV_NOT_IMPLEMENTED("setBreakFlowDirection");
}

// Comes from the same break data as the flow direction. Neither getter checks whether breaking is
// on, so ask isBreakEnabled() before using the number in a layout.
double QVDbTable::breakSpacing() const {
  return impl(this)->m_breakData.m_spacing;
}

QVDB::ErrorStatus QVDbTable::setBreakSpacing(double) { QV_NOT_IMPLEMENTED("setBreakSpacing"); }

// The index counts parts of a broken table, not rows. It goes through at() as cell indexes do, so
// a negative one becomes a very large number that the impl has to reject as out of range.
double QVDbTable::breakHeight(int index) const {
  return impl(this)->breakHeight(at(index));
}

QVDB::ErrorStatus QVDbTable::setBreakHeight(int, double) { QV_NOT_IMPLEMENTED("setBreakHeight"); }

QVGeVector3d QVDbTable::breakOffset(int index) const {
  return impl(this)->breakOffset(at(index));
}

QVDB::ErrorStatus QVDbTable::setBreakOffset(int, const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setBreakOffset"); }

QVCellRange QVDbTable::getSubSelection() const { QV_NOT_IMPLEMENTED("getSubSelection"); }

QVDB::ErrorStatus QVDbTable::setSubSelection(const QVCellRange&) { QV_NOT_IMPLEMENTED("setSubSelection"); }

QVDB::ErrorStatus QVDbTable::copyFrom(const QVDbLinkedTableData*, QVDB::TableCopyOption) {
  QV_NOT_IMPLEMENTED("copyFrom");
}

QVDB::ErrorStatus QVDbTable::copyFrom(const QVDbLinkedTableData*, QVDB::TableCopyOption, const QVCellRange&,
                                      const QVCellRange&, QVCellRange*) {
  QV_NOT_IMPLEMENTED("copyFrom");
}

QVDB::ErrorStatus QVDbTable::copyFrom(const QVDbTable*, QVDB::TableCopyOption, const QVCellRange&,
                                      const QVCellRange&, QVCellRange*) {
  QV_NOT_IMPLEMENTED("copyFrom");
}

QVDB::ErrorStatus QVDbTable::fill(const QVCellRange&, const QVCellRange&, QVDB::TableFillOption) {
  QV_NOT_IMPLEMENTED("fill");
}

QVDB::ErrorStatus QVDbTable::createTemplate(QVDbTableTemplate*&, QVDB::TableCopyOption) {
  QV_NOT_IMPLEMENTED("createTemplate");
}


// No static pointer is kept: each call searches by name. The result thus follows registration and
// removal, and a caller that needs the descriptor more than once does better to keep it in a
// local, as queryX does.
QVRxClass* QVDbTable::desc() { return dwgClassMapDesc(kClassName); }

// The factory given to the class registration, through which a table can be created knowing only
// its class. The new object belongs to the caller and has its impl already, as the default
// constructor sets it up.
QVRxObject* QVDbTable::pseudoConstructor() { return new QVDbTable; }

// Has to run before desc() can find the class. The base descriptor is fetched during this call, so
// the block reference must be registered first for the table to be linked below it.
void QVDbTable::rxInit() {
  newQVRxClass(kClassName, QVDbBlockReference::desc(), &QVDbTable::pseudoConstructor, kClassVersion, 0, kProxyFlags,
               kDxfName, kAppName, 0);
}

// Registers in the same way as the form without an argument; the function passed in is not called.
void QVDbTable::rxInit(void (*)()) { rxInit(); }

// Finds the class by name and removes it, so it must still be registered at this point. Pointers
// obtained earlier from desc() or isA() must not be used afterwards.
void QVDbTable::rxUninit() { deleteQVRxClass(desc()); }
