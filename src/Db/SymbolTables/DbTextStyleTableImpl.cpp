#include "SymbolTables/DbTextStyleTableImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <stdexcept>
#include <utility>

namespace {

constexpr wchar_t kEntryDxfName[] = L"STYLE";

const QVDbTextStyleTableRecord* asStyle(const QVDbSymbolTableRecord* record) {
  return dynamic_cast<const QVDbTextStyleTableRecord*>(record);
}

}  // namespace

QVDbTextStyleTableImpl::~QVDbTextStyleTableImpl() = default;

QVDbTextStyleTableImpl* QVDbTextStyleTableImpl::getImpl(const QVDbTextStyleTable* table) {
  return static_cast<QVDbTextStyleTableImpl*>(QVDbObjectImpl::getImpl(table));
}

QVDB::String QVDbTextStyleTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

QVDB::ErrorStatus QVDbTextStyleTableImpl::add(QVDbObjectId& id, QVDbSymbolTableRecord* record) {
  const QVDbTextStyleTableRecord* style = asStyle(record);
  if (style == nullptr || !style->isShapeFile())
    return QVDbSymbolTableImpl::add(id, record);
  if (database() == nullptr)
    throw std::logic_error(QVDB::DbMessages::kNoDatabaseError);
  QVDbObjectId recordId;
  const QVDB::ErrorStatus status = adopt(record, recordId);
  if (status != QVDB::eOk)
    return status;
  QVSymbolTableItems& all = items();
  const bool wasEmpty = std::as_const(all).slots().empty();
  all.append(recordId, static_cast<unsigned>(std::as_const(all).index().size()));
  if (!wasEmpty)
    all.markUnsorted();
  id = recordId;
  return QVDB::eOk;
}

bool QVDbTextStyleTableImpl::needNameUnicity(QVDbSymbolTableRecord* record) {
  const QVDbTextStyleTableRecord* style = asStyle(record);
  // Shape files share the empty name; every other style needs its own.
  return style == nullptr || !style->isShapeFile();
}

void QVDbTextStyleTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableImpl::WriteXmlDump(filer);
  filer.WriteUInt32(m_ids.size(), L"IDsize", -1, false);
  for (const QVDbObjectId& id : m_ids) {
    std::uint64_t handle = static_cast<std::uint64_t>(id.handle());
    filer.WriteDbHandle(handle, L"", -1, false);
  }
}

QVDbTextStyleTableIteratorImpl::~QVDbTextStyleTableIteratorImpl() = default;
