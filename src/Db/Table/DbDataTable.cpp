#include <QV/Db/DbDataTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include <cstdlib>

namespace {

constexpr wchar_t kTableName[] = L"AcDbDataTable";
constexpr wchar_t kCellName[] = L"QVDbDataCell";
constexpr wchar_t kColumnName[] = L"QVDbDataColumn";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";

}  // namespace

// Data tables are never made: every creation ends with the exception, and
// the base parts built so far are undone as it passes.

// =============================================================== data cell
QVDbDataCell::QVDbDataCell() { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(bool) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(int) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(double) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const wchar_t*) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const QVDbHardOwnershipId&) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const QVDbSoftOwnershipId&) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const QVDbHardPointerId&) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }
QVDbDataCell::QVDbDataCell(const QVDbSoftPointerId&) { QV_NOT_IMPLEMENTED("QVDbDataCell"); }

QVDbDataCell::~QVDbDataCell() { std::free(m_data); }

QVRxObject* QVDbDataCell::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDataCell*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbDataCell::isA() const { return desc(); }

void QVDbDataCell::init() { QV_NOT_IMPLEMENTED("init"); }
QVDbDataCell& QVDbDataCell::operator=(const QVDbDataCell&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(bool) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(int) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(double) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const wchar_t*) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const QVDbHardOwnershipId&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const QVDbSoftOwnershipId&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const QVDbHardPointerId&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell& QVDbDataCell::operator=(const QVDbSoftPointerId&) { QV_NOT_IMPLEMENTED("operator="); }
QVDbDataCell::operator bool() const { QV_NOT_IMPLEMENTED("operator bool"); }
QVDbDataCell::operator int() const { QV_NOT_IMPLEMENTED("operator int"); }
QVDbDataCell::operator double() const { QV_NOT_IMPLEMENTED("operator double"); }
QVDbDataCell::operator const wchar_t*() const { QV_NOT_IMPLEMENTED("operator const wchar_t *"); }
QVDbDataCell::operator QVGePoint3d&() const { QV_NOT_IMPLEMENTED("operator QVGePoint3d &"); }
QVDbDataCell::operator QVGeVector3d&() const { QV_NOT_IMPLEMENTED("operator QVGeVector3d &"); }
QVDbDataCell::operator QVDbObjectId&() const { QV_NOT_IMPLEMENTED("operator QVDbObjectId &"); }
QVDbDataCell::operator QVDbHardOwnershipId&() const { QV_NOT_IMPLEMENTED("operator QVDbHardOwnershipId &"); }
QVDbDataCell::operator QVDbSoftOwnershipId&() const { QV_NOT_IMPLEMENTED("operator QVDbSoftOwnershipId &"); }
QVDbDataCell::operator QVDbHardPointerId&() const { QV_NOT_IMPLEMENTED("operator QVDbHardPointerId &"); }
QVDbDataCell::operator QVDbSoftPointerId&() const { QV_NOT_IMPLEMENTED("operator QVDbSoftPointerId &"); }
bool QVDbDataCell::operator==(const QVDbDataCell&) const { QV_NOT_IMPLEMENTED("operator=="); }
bool QVDbDataCell::operator!=(const QVDbDataCell&) const { QV_NOT_IMPLEMENTED("operator!="); }
QVDbDataCell::CellType QVDbDataCell::type() const { QV_NOT_IMPLEMENTED("type"); }

QVRxClass* QVDbDataCell::desc() { return dwgClassMapDesc(kCellName); }

QVRxObject* QVDbDataCell::pseudoConstructor() { return new QVDbDataCell; }

void QVDbDataCell::rxInit() {
  newQVRxClass(kCellName, QVRxObject::desc(), &QVDbDataCell::pseudoConstructor, 0, 0, 0, L"", L"", 0);
}

void QVDbDataCell::rxInit(void (*)()) { rxInit(); }

void QVDbDataCell::rxUninit() {
  if (QVRxClass* cls = desc())
    deleteQVRxClass(cls);
}

// ============================================================= data column

QVDbDataColumn::QVDbDataColumn() { QV_NOT_IMPLEMENTED("QVDbDataColumn"); }
QVDbDataColumn::QVDbDataColumn(const QVDbDataColumn&) : QVDbObject() { QV_NOT_IMPLEMENTED("QVDbDataColumn"); }
QVDbDataColumn::QVDbDataColumn(QVDbDataCell::CellType, const wchar_t*) { QV_NOT_IMPLEMENTED("QVDbDataColumn"); }

QVDbDataColumn::~QVDbDataColumn() { std::free(m_data); }

QVRxObject* QVDbDataColumn::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDataColumn*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbDataColumn::isA() const { return desc(); }

unsigned QVDbDataColumn::physicalLength() const { QV_NOT_IMPLEMENTED("physicalLength"); }
unsigned QVDbDataColumn::growLength() const { QV_NOT_IMPLEMENTED("growLength"); }
QVDB::ErrorStatus QVDbDataColumn::setPhysicalLength(unsigned) { QV_NOT_IMPLEMENTED("setPhysicalLength"); }
QVDB::ErrorStatus QVDbDataColumn::setGrowLength(unsigned) { QV_NOT_IMPLEMENTED("setGrowLength"); }
QVDbDataColumn& QVDbDataColumn::operator=(const QVDbDataColumn&) { QV_NOT_IMPLEMENTED("operator="); }
QVDB::ErrorStatus QVDbDataColumn::setColumnType(QVDbDataCell::CellType) { QV_NOT_IMPLEMENTED("setColumnType"); }
QVDbDataCell::CellType QVDbDataColumn::columnType() const { QV_NOT_IMPLEMENTED("columnType"); }
QVDB::ErrorStatus QVDbDataColumn::setColumnName(const wchar_t*) { QV_NOT_IMPLEMENTED("setColumnName"); }
const wchar_t* QVDbDataColumn::columnName() const { QV_NOT_IMPLEMENTED("columnName"); }
QVDB::ErrorStatus QVDbDataColumn::getCellAt(unsigned, QVDbDataCell&) const { QV_NOT_IMPLEMENTED("getCellAt"); }
QVDB::ErrorStatus QVDbDataColumn::setCellAt(unsigned, const QVDbDataCell&) { QV_NOT_IMPLEMENTED("setCellAt"); }
QVDB::ErrorStatus QVDbDataColumn::appendCell(const QVDbDataCell&) { QV_NOT_IMPLEMENTED("appendCell"); }
QVDB::ErrorStatus QVDbDataColumn::insertCellAt(unsigned, const QVDbDataCell&) { QV_NOT_IMPLEMENTED("insertCellAt"); }
QVDB::ErrorStatus QVDbDataColumn::removeCellAt(unsigned) { QV_NOT_IMPLEMENTED("removeCellAt"); }
QVDB::ErrorStatus QVDbDataColumn::getIndexAtCell(const QVDbDataCell&, unsigned&) const {
  QV_NOT_IMPLEMENTED("getIndexAtCell");
}
unsigned QVDbDataColumn::numCells() const { QV_NOT_IMPLEMENTED("numCells"); }

QVRxClass* QVDbDataColumn::desc() { return dwgClassMapDesc(kColumnName); }

QVRxObject* QVDbDataColumn::pseudoConstructor() { return new QVDbDataColumn; }

void QVDbDataColumn::rxInit() {
  newQVRxClass(kColumnName, QVRxObject::desc(), &QVDbDataColumn::pseudoConstructor, 0, 0, 0, L"", L"", 0);
}

void QVDbDataColumn::rxInit(void (*)()) { rxInit(); }

void QVDbDataColumn::rxUninit() {
  if (QVRxClass* cls = desc())
    deleteQVRxClass(cls);
}

// ============================================================== data table

QVDbDataTable::QVDbDataTable() { QV_NOT_IMPLEMENTED("QVDbDataTable"); }

QVDbDataTable::~QVDbDataTable() = default;

QVRxObject* QVDbDataTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDataTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbDataTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDataTable::dwgInFields(QVDbDwgFiler*) { QV_NOT_IMPLEMENTED("dwgInFields"); }
QVDB::ErrorStatus QVDbDataTable::dwgOutFields(QVDbDwgFiler*) const { QV_NOT_IMPLEMENTED("dwgOutFields"); }
QVDB::ErrorStatus QVDbDataTable::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }
QVDB::ErrorStatus QVDbDataTable::dxfOutFields(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("dxfOutFields"); }
QVDbDataTable& QVDbDataTable::operator=(const QVDbDataTable&) { QV_NOT_IMPLEMENTED("operator="); }
unsigned QVDbDataTable::numColumns() const { QV_NOT_IMPLEMENTED("numColumns"); }
unsigned QVDbDataTable::numRows() const { QV_NOT_IMPLEMENTED("numRows"); }
QVDB::ErrorStatus QVDbDataTable::setNumRowsPhysicalSize(unsigned) { QV_NOT_IMPLEMENTED("setNumRowsPhysicalSize"); }
QVDB::ErrorStatus QVDbDataTable::setNumRowsGrowSize(unsigned) { QV_NOT_IMPLEMENTED("setNumRowsGrowSize"); }
unsigned QVDbDataTable::numRowsPhysicalSize() const { QV_NOT_IMPLEMENTED("numRowsPhysicalSize"); }
unsigned QVDbDataTable::numRowsGrowSize() const { QV_NOT_IMPLEMENTED("numRowsGrowSize"); }
QVDB::ErrorStatus QVDbDataTable::setNumColsPhysicalSize(unsigned) { QV_NOT_IMPLEMENTED("setNumColsPhysicalSize"); }
QVDB::ErrorStatus QVDbDataTable::setNumColsGrowSize(unsigned) { QV_NOT_IMPLEMENTED("setNumColsGrowSize"); }
unsigned QVDbDataTable::numColsPhysicalSize() const { QV_NOT_IMPLEMENTED("numColsPhysicalSize"); }
unsigned QVDbDataTable::numColsGrowSize() const { QV_NOT_IMPLEMENTED("numColsGrowSize"); }
const wchar_t* QVDbDataTable::tableName() const { QV_NOT_IMPLEMENTED("tableName"); }
QVDB::ErrorStatus QVDbDataTable::setTableName(const wchar_t*) { QV_NOT_IMPLEMENTED("setTableName"); }
QVDB::ErrorStatus QVDbDataTable::getColumnAt(unsigned, const QVDbDataColumn*&) const {
  QV_NOT_IMPLEMENTED("getColumnAt");
}
QVDB::ErrorStatus QVDbDataTable::getColumnNameAt(unsigned, wchar_t*&) const { QV_NOT_IMPLEMENTED("getColumnNameAt"); }
QVDB::ErrorStatus QVDbDataTable::getColumnTypeAt(unsigned, QVDbDataCell::CellType&) const {
  QV_NOT_IMPLEMENTED("getColumnTypeAt");
}
QVDB::ErrorStatus QVDbDataTable::getColumnIndexAtName(const wchar_t*, unsigned&) const {
  QV_NOT_IMPLEMENTED("getColumnIndexAtName");
}
QVDB::ErrorStatus QVDbDataTable::appendColumn(QVDbDataCell::CellType, const wchar_t*) {
  QV_NOT_IMPLEMENTED("appendColumn");
}
QVDB::ErrorStatus QVDbDataTable::insertColumnAt(unsigned, QVDbDataCell::CellType, const wchar_t*) {
  QV_NOT_IMPLEMENTED("insertColumnAt");
}
QVDB::ErrorStatus QVDbDataTable::removeColumnAt(unsigned) { QV_NOT_IMPLEMENTED("removeColumnAt"); }
QVDB::ErrorStatus QVDbDataTable::getRowAt(unsigned, QVArray<QVDbDataCell>&) const { QV_NOT_IMPLEMENTED("getRowAt"); }
QVDB::ErrorStatus QVDbDataTable::setRowAt(unsigned, const QVArray<QVDbDataCell>&, bool) {
  QV_NOT_IMPLEMENTED("setRowAt");
}
QVDB::ErrorStatus QVDbDataTable::appendRow(const QVArray<QVDbDataCell>&, bool) { QV_NOT_IMPLEMENTED("appendRow"); }
QVDB::ErrorStatus QVDbDataTable::insertRowAt(unsigned, const QVArray<QVDbDataCell>&, bool) {
  QV_NOT_IMPLEMENTED("insertRowAt");
}
QVDB::ErrorStatus QVDbDataTable::removeRowAt(unsigned) { QV_NOT_IMPLEMENTED("removeRowAt"); }
QVDB::ErrorStatus QVDbDataTable::getCellAt(unsigned, unsigned, QVDbDataCell&) const { QV_NOT_IMPLEMENTED("getCellAt"); }
QVDB::ErrorStatus QVDbDataTable::setCellAt(unsigned, unsigned, const QVDbDataCell&) { QV_NOT_IMPLEMENTED("setCellAt"); }

QVRxClass* QVDbDataTable::desc() { return dwgClassMapDesc(kTableName); }

QVRxObject* QVDbDataTable::pseudoConstructor() { return new QVDbDataTable; }

void QVDbDataTable::rxInit() {
  newQVRxClass(kTableName, QVDbObject::desc(), &QVDbDataTable::pseudoConstructor, QVDB::kDHL_1015,
               static_cast<QVDB::MaintenanceReleaseVersion>(20), 0, L"DATATABLE", kAppName, 0);
}

void QVDbDataTable::rxInit(void (*)()) { rxInit(); }

void QVDbDataTable::rxUninit() {
  if (QVRxClass* cls = desc())
    deleteQVRxClass(cls);
}
