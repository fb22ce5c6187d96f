#include <QV/Db/DbTableContent.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Table/DbTableContentImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbTableContent";
constexpr wchar_t kDxfName[] = L"TABLECONTENT";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(25);
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(21);
constexpr int kProxyFlags = 0x480;

QVDbTableContentImpl* implOf(const QVDbTableContent* content) { return QVDbTableContentImpl::getImpl(content); }

}  // namespace

QVDbTableContent::QVDbTableContent() : QVDbFormattedTableData(new QVDbTableContentImpl) {}

QVDbTableContent::QVDbTableContent(QVDbObjectImpl* impl) : QVDbFormattedTableData(impl) {}

QVDbTableContent::~QVDbTableContent() = default;

QVRxObject* QVDbTableContent::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbTableContent*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbFormattedTableData::queryX(protocol);
}

QVRxClass* QVDbTableContent::isA() const { return desc(); }

QVDB::ErrorStatus QVDbTableContent::setTableStyleId(const QVDbObjectId& id) {
  implOf(this)->m_tableStyleId = id;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableContent::setCellStyle(int row, int column, const wchar_t* name) {
  return implOf(this)->setCellStyle(row, column, name);
}

QVDB::ErrorStatus QVDbTableContent::setRowHeight(int row, double height) {
  return implOf(this)->setRowHeight(row, height);
}

QVDB::ErrorStatus QVDbTableContent::setColumnWidth(int column, double width) {
  return implOf(this)->setColumnWidth(column, width);
}

QVDbObjectId QVDbTableContent::tableStyleId() const { return implOf(this)->m_tableStyleId; }

const wchar_t* QVDbTableContent::cellStyle(int row, int column) const {
  const std::optional<QVDB::String> name = implOf(this)->cellStyle(row, column);
  if (!name)
    return nullptr;
  m_cellStyleName = *name;
  return m_cellStyleName.c_str();
}

double QVDbTableContent::rowHeight(int row) const {
  const QVDbTableContentImpl* impl = implOf(this);
  if (static_cast<unsigned>(row) >= impl->m_rows.size())
    throw std::out_of_range("Out of range");
  return impl->m_rows[static_cast<unsigned>(row)].m_height;
}

double QVDbTableContent::columnWidth(int column) const {
  const QVDbTableContentImpl* impl = implOf(this);
  if (static_cast<unsigned>(column) >= impl->m_columns.size())
    throw std::out_of_range("Out of range");
  return impl->m_columns[static_cast<unsigned>(column)].m_width;
}

QVRxClass* QVDbTableContent::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbTableContent::pseudoConstructor() { return new QVDbTableContent; }

void QVDbTableContent::rxInit() {
  newQVRxClass(kClassName, QVDbFormattedTableData::desc(), &QVDbTableContent::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbTableContent::rxInit(void (*)()) { rxInit(); }

void QVDbTableContent::rxUninit() { deleteQVRxClass(desc()); }
