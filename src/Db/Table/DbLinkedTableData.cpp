/*
 * Gives linked table data its public interface: calls addressed by row, column and often a content
 * index go to the implementation object, and the class registers itself with the runtime system. A
 * forwarded call fetches the implementation through implOf, passes its arguments on and returns
 * the result unchanged, so range checks and cell rules belong to the implementation. The overloads
 * differ mainly in the content they address: some name an index, some fix it at 0, and some leave
 * the choice to a cell-level overload. Registration builds on the parent class, which therefore
 * has to be registered earlier.
 */
#include <QV/Db/DbLinkedTableData.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Table/DbLinkedTableDataImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbLinkedTableData";
constexpr QVDB::AcDbDwgVersion kClassVersion = QVDB::kDHL_1021;
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(25);
constexpr int kProxyFlags = 0x480;

// Takes a const object yet returns a mutable implementation, so const methods here can reach
// non-const implementation methods. The compiler does not guard constness past this point; a const
// method has to choose calls that leave the data alone.
QVDbLinkedTableDataImpl* implOf(const QVDbLinkedTableData* data) { return QVDbLinkedTableDataImpl::getImpl(data); }

}  // namespace

QVDbLinkedTableData::QVDbLinkedTableData() : QVDbLinkedData(new QVDbLinkedTableDataImpl) {}

// Lets a further derived class supply its own implementation, which travels up through
// QVDbLinkedData to the object base. It has to be one that implOf of this class can return, since
// the forwarders use that pointer unchecked, and it also has to satisfy the parent's implOf for
// the inherited name and description calls.
QVDbLinkedTableData::QVDbLinkedTableData(QVDbObjectImpl* impl) : QVDbLinkedData(impl) {}

QVDbLinkedTableData::~QVDbLinkedTableData() = default;

// Answers for this class first, then for extensions attached to it, then for the parent. Asked for
// the QVDbLinkedData class, for example, the first comparison fails, and if no extension is found
// the parent's queryX makes the match and returns this same object.
QVRxObject* QVDbLinkedTableData::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Leaves before own is dereferenced for the extension lookup; it also keeps a null protocol from
  // matching a null class.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLinkedTableData*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbLinkedData::queryX(protocol);
}

// desc is static and each class has its own, so this override is what reports the right class
// through a base pointer. A derived class without its own isA would be reported as linked table
// data.
QVRxClass* QVDbLinkedTableData::isA() const { return desc(); }

// The parent's version calls the implementation in the same way; what is read depends on the
// implementation object's own override.
QVDB::ErrorStatus QVDbLinkedTableData::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbLinkedTableData::clear() { QV_NOT_IMPLEMENTED("clear"); }

QVDB::ErrorStatus QVDbLinkedTableData::setSize(int rows, int columns) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Rows come before columns here, as in the cell calls, where the row index is also first. Both
  // are plain integers, so swapped arguments would still compile.
  return impl->setSize(rows, columns);
}

int QVDbLinkedTableData::numColumns() const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The count is the size of the implementation's column list, read directly, so it follows that
  // list without a separate counter. The cast brings the container's unsigned size to the int of
  // the interface.
  return static_cast<int>(impl->m_columns.size());
}

const wchar_t* QVDbLinkedTableData::getColumnName(int) const { QV_NOT_IMPLEMENTED("getColumnName"); }
QVDB::ErrorStatus QVDbLinkedTableData::setColumnName(int, const wchar_t*) { QV_NOT_IMPLEMENTED("setColumnName"); }
int QVDbLinkedTableData::appendColumn(int) { QV_NOT_IMPLEMENTED("appendColumn"); }
int QVDbLinkedTableData::insertColumn(int, int) { QV_NOT_IMPLEMENTED("insertColumn"); }
QVDB::ErrorStatus QVDbLinkedTableData::deleteColumn(int, int) { QV_NOT_IMPLEMENTED("deleteColumn"); }
int QVDbLinkedTableData::numRows() const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Unlike the column count, this one comes from an implementation method, so how rows are counted
  // can change there without touching this class.
  return impl->rows();
}

bool QVDbLinkedTableData::canInsert(int, bool) const { QV_NOT_IMPLEMENTED("canInsert"); }
int QVDbLinkedTableData::appendRow(int) { QV_NOT_IMPLEMENTED("appendRow"); }
int QVDbLinkedTableData::insertRow(int, int) { QV_NOT_IMPLEMENTED("insertRow"); }
bool QVDbLinkedTableData::canDelete(int, int, bool) const { QV_NOT_IMPLEMENTED("canDelete"); }
QVDB::ErrorStatus QVDbLinkedTableData::deleteRow(int, int) { QV_NOT_IMPLEMENTED("deleteRow"); }
bool QVDbLinkedTableData::isContentEditable(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->isContentEditable(row, column);
}

QVDB::CellState QVDbLinkedTableData::cellState(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->cellState(row, column);
}

QVDB::ErrorStatus QVDbLinkedTableData::setCellState(int row, int column, QVDB::CellState state) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The state is passed as given; whether it is accepted shows only in the returned status, so
  // callers need to look at it.
  return impl->setCellState(row, column, state);
}

const wchar_t* QVDbLinkedTableData::getToolTip(int, int) const { QV_NOT_IMPLEMENTED("getToolTip"); }
QVDB::ErrorStatus QVDbLinkedTableData::setToolTip(int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setToolTip"); }
int QVDbLinkedTableData::getCustomData(int, int) const { QV_NOT_IMPLEMENTED("getCustomData"); }
QVDB::ErrorStatus QVDbLinkedTableData::setCustomData(int row, int column, int data) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // This overload stores one integer for the cell, without a key. The overload that takes a key
  // and a value is a separate path into the implementation.
  return impl->setCustomData(row, column, data);
}

QVDB::ErrorStatus QVDbLinkedTableData::getCustomData(int, int, const wchar_t*, QVValue*) const {
  QV_NOT_IMPLEMENTED("getCustomData");
}
QVDB::ErrorStatus QVDbLinkedTableData::setCustomData(int row, int column, const wchar_t* key, const QVValue* value) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The key and the value go on as raw pointers, with no null check at this level. What a null
  // means is settled by the implementation.
  return impl->setCustomData(row, column, key, value);
}

bool QVDbLinkedTableData::isLinked(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->isLinked(row, column);
}

QVDbObjectId QVDbLinkedTableData::getDataLink(int, int) const { QV_NOT_IMPLEMENTED("getDataLink"); }
QVDB::ErrorStatus QVDbLinkedTableData::getDataLink(int, int, QVDbDataLink*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getDataLink");
}
int QVDbLinkedTableData::getDataLink(const QVCellRange*, QVDbObjectIdArray&) const {
  QV_NOT_IMPLEMENTED("getDataLink");
}
QVDB::ErrorStatus QVDbLinkedTableData::setDataLink(int, int, const QVDbObjectId&, bool) {
  QV_NOT_IMPLEMENTED("setDataLink");
}
QVDB::ErrorStatus QVDbLinkedTableData::setDataLink(const QVCellRange&, const QVDbObjectId&, bool) {
  QV_NOT_IMPLEMENTED("setDataLink");
}
QVCellRange QVDbLinkedTableData::getDataLinkRange(int, int) const { QV_NOT_IMPLEMENTED("getDataLinkRange"); }
QVDB::ErrorStatus QVDbLinkedTableData::removeDataLink(int, int) { QV_NOT_IMPLEMENTED("removeDataLink"); }
QVDB::ErrorStatus QVDbLinkedTableData::removeDataLink() { QV_NOT_IMPLEMENTED("removeDataLink"); }
QVDB::ErrorStatus QVDbLinkedTableData::updateDataLink(int, int, QVDB::UpdateDirection, QVDB::UpdateOption) {
  QV_NOT_IMPLEMENTED("updateDataLink");
}
QVDB::ErrorStatus QVDbLinkedTableData::updateDataLink(QVDB::UpdateDirection, QVDB::UpdateOption) {
  QV_NOT_IMPLEMENTED("updateDataLink");
}
int QVDbLinkedTableData::numContents(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->numContents(row, column);
}

int QVDbLinkedTableData::createContent(int row, int column, int index) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The int returned is the implementation's own answer, not a status code, so it must not be
  // compared with eOk.
  return impl->createContent(row, column, index);
}

QVDB::ErrorStatus QVDbLinkedTableData::moveContent(int, int, int, int) { QV_NOT_IMPLEMENTED("moveContent"); }
QVDB::ErrorStatus QVDbLinkedTableData::deleteContent(int, int, int) { QV_NOT_IMPLEMENTED("deleteContent"); }
QVDB::ErrorStatus QVDbLinkedTableData::deleteContent(int, int) { QV_NOT_IMPLEMENTED("deleteContent"); }
QVDB::ErrorStatus QVDbLinkedTableData::deleteContent(const QVCellRange&) { QV_NOT_IMPLEMENTED("deleteContent"); }
CellContentType QVDbLinkedTableData::contentType(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // No content index is given, so the implementation's cell-level overload decides the type. This
  // is not the same call as asking for content 0.
  return impl->getContentType(row, column);
}

CellContentType QVDbLinkedTableData::contentType(int row, int column, int content) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The implementation takes an unsigned index here. A negative one is not rejected before the
  // cast but wraps to a huge value: with 32-bit integers -1 arrives as 4294967295, so an upper
  // bound check is the one that can catch it.
  return impl->getContentType(row, column, static_cast<unsigned>(content));
}

QVDB::ErrorStatus QVDbLinkedTableData::getDataType(int, int, QVValue::DataType&, QVValue::UnitType&) const {
  QV_NOT_IMPLEMENTED("getDataType");
}
QVDB::ErrorStatus QVDbLinkedTableData::getDataType(int, int, int, QVValue::DataType&, QVValue::UnitType&) const {
  QV_NOT_IMPLEMENTED("getDataType");
}
QVDB::ErrorStatus QVDbLinkedTableData::setDataType(int row, int column, QVValue::DataType type,
                                                   QVValue::UnitType unit) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The cell form addresses the first content: the 0 is the content index. A cell with several
  // contents has the type set through this call for index 0 alone.
  return impl->setDataType(row, column, 0, type, unit);
}

QVDB::ErrorStatus QVDbLinkedTableData::setDataType(int, int, int, QVValue::DataType, QVValue::UnitType) {
  QV_NOT_IMPLEMENTED("setDataType");
}
QVDB::String QVDbLinkedTableData::dataFormat(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Leaves the choice of content to the implementation, in contrast to setDataType, which fixes
  // index 0.
  return impl->dataFormat(row, column);
}

QVDB::String QVDbLinkedTableData::dataFormat(int row, int column, int content) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->dataFormat(row, column, static_cast<unsigned>(content));
}

QVDB::ErrorStatus QVDbLinkedTableData::setDataFormat(int row, int column, const wchar_t* format) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Goes to the cell-level overload without an index, so it can treat the cell as a whole; the
  // overload below addresses one content.
  return impl->setDataFormat(row, column, format);
}

QVDB::ErrorStatus QVDbLinkedTableData::setDataFormat(int row, int column, int content, const wchar_t* format) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The index stays signed here, while the matching getter converts it to unsigned. A negative
  // index therefore reaches the implementation as it is.
  return impl->setDataFormat(row, column, content, format);
}

QVDB::ErrorStatus QVDbLinkedTableData::getValue(int row, int column, QVValue& value) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Neither content index nor format option is passed, so the implementation's short overload
  // settles both. The result lands in the caller's value, and the status tells whether the call
  // succeeded.
  return impl->getValue(row, column, value);
}

QVDB::ErrorStatus QVDbLinkedTableData::getValue(int row, int column, int content, QVValue::FormatOption option,
                                                QVValue& value) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The option has to be passed before the value, the output, which is last in both signatures.
  return impl->getValue(row, column, static_cast<unsigned>(content), option, value);
}

QVDB::ErrorStatus QVDbLinkedTableData::setValue(int row, int column, const QVValue& value) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The status has to be passed back, since it is the caller's only sign from this call that the
  // value was refused.
  return impl->setValue(row, column, value);
}

QVDB::ErrorStatus QVDbLinkedTableData::setValue(int row, int column, int content, const QVValue& value) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->setValue(row, column, static_cast<unsigned>(content), value);
}

QVDB::ErrorStatus QVDbLinkedTableData::setValue(int, int, int, const QVValue&, QVValue::ParseOption) {
  QV_NOT_IMPLEMENTED("setValue");
}
QVDB::String QVDbLinkedTableData::getText(int, int) const { QV_NOT_IMPLEMENTED("getText"); }
QVDB::String QVDbLinkedTableData::getText(int row, int column, int content) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // No format option is named, so the implementation's own default applies; the next overload is
  // for callers who need a particular one.
  return impl->getText(row, column, content);
}

QVDB::String QVDbLinkedTableData::getText(int row, int column, int content, QVValue::FormatOption option) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->getText(row, column, content, option);
}

QVDB::ErrorStatus QVDbLinkedTableData::setText(int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setText"); }
QVDB::ErrorStatus QVDbLinkedTableData::setText(int, int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setText"); }
bool QVDbLinkedTableData::hasFormula(int, int, int) const { QV_NOT_IMPLEMENTED("hasFormula"); }
bool QVDbLinkedTableData::hasFormula(QVCellData* cell, unsigned content) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Works on a cell the caller already holds, so no row or column is looked up. The pointer is
  // passed on unchecked, and the content index is already unsigned.
  return impl->hasFormula(cell, content);
}

QVDB::String QVDbLinkedTableData::getFormula(int, int, int) const { QV_NOT_IMPLEMENTED("getFormula"); }
QVDB::ErrorStatus QVDbLinkedTableData::setFormula(int, int, int, const wchar_t*) { QV_NOT_IMPLEMENTED("setFormula"); }
QVDbObjectId QVDbLinkedTableData::getFieldId(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Asks for the cell's field without an index; the overload with a content index converts it to
  // unsigned, as contentType does.
  return impl->getFieldId(row, column);
}

QVDbObjectId QVDbLinkedTableData::getFieldId(int row, int column, int content) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->getFieldId(row, column, static_cast<unsigned>(content));
}

QVDB::ErrorStatus QVDbLinkedTableData::setFieldId(int, int, const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setFieldId"); }
QVDB::ErrorStatus QVDbLinkedTableData::setFieldId(int, int, int, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setFieldId");
}
QVDB::ErrorStatus QVDbLinkedTableData::getField(int, int, int, QVDbField*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getField");
}
QVDbObjectId QVDbLinkedTableData::getBlockTableRecordId(int row, int column) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The short form means content 0, so a block held by a later content is reached only through the
  // overload with an index.
  return impl->getBlockTableRecordId(row, column, 0);
}

QVDbObjectId QVDbLinkedTableData::getBlockTableRecordId(int row, int column, int content) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->getBlockTableRecordId(row, column, content);
}

QVDB::ErrorStatus QVDbLinkedTableData::setBlockTableRecordId(int row, int column, const QVDbObjectId& id) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Writes to content 0, the same one the short getter reads, so the two short forms stay a
  // matching pair.
  return impl->setBlockTableRecordId(row, column, 0, id);
}

QVDB::ErrorStatus QVDbLinkedTableData::setBlockTableRecordId(int row, int column, int content, const QVDbObjectId& id) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The index goes through as a signed value, as in the getter, and the implementation's status is
  // returned.
  return impl->setBlockTableRecordId(row, column, content, id);
}

QVDB::String QVDbLinkedTableData::getBlockAttributeValue(int, int, const QVDbObjectId&) const {
  QV_NOT_IMPLEMENTED("getBlockAttributeValue");
}
QVDB::String QVDbLinkedTableData::getBlockAttributeValue(int row, int column, int, const QVDbObjectId& attdefId) const {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  return impl->getBlockAttributeValue(row, column, attdefId);
}

QVDB::ErrorStatus QVDbLinkedTableData::setBlockAttributeValue(int row, int column, const QVDbObjectId& attdefId,
                                                              const wchar_t* text) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // The 0 selects the first content. The id says which attribute definition the text belongs to,
  // so a block with three attributes takes three calls, one for each id.
  return impl->setBlockAttributeValue(row, column, 0, attdefId, text);
}

QVDB::ErrorStatus QVDbLinkedTableData::setBlockAttributeValue(int row, int column, int content,
                                                              const QVDbObjectId& attdefId, const wchar_t* text) {
  QVDbLinkedTableDataImpl* impl = implOf(this);
  // Same path as the short form, with the caller's index in place of 0; the text pointer is not
  // checked here.
  return impl->setBlockAttributeValue(row, column, content, attdefId, text);
}

QVDB::ErrorStatus QVDbLinkedTableData::evaluateFormula() { QV_NOT_IMPLEMENTED("evaluateFormula"); }

// Looks the class up by name each time instead of keeping a pointer, so the answer follows rxInit
// and rxUninit.
QVRxClass* QVDbLinkedTableData::desc() { return dwgClassMapDesc(kClassName); }

// Handed to the registration as a function pointer, so the runtime system can create an object
// knowing only its class. It uses the default constructor and thus comes with its own fresh
// implementation.
QVRxObject* QVDbLinkedTableData::pseudoConstructor() { return new QVDbLinkedTableData; }

void QVDbLinkedTableData::rxInit() {
  // The parent's desc() is evaluated during this call, so QVDbLinkedData::rxInit has to run first;
  // otherwise the new class would not be tied to its registered parent.
  newQVRxClass(kClassName, QVDbLinkedData::desc(), &QVDbLinkedTableData::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, L"", L"", 0);
}

// The function argument is ignored; both overloads perform the same registration.
void QVDbLinkedTableData::rxInit(void (*)()) { rxInit(); }

// Classes derived from this one should be removed first, since their registration refers to this
// class as parent.
void QVDbLinkedTableData::rxUninit() { deleteQVRxClass(desc()); }
