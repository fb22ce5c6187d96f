#include "Objects/FieldContainer.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

namespace {

constexpr wchar_t kFieldList[] = L"ACAD_FIELDLIST";

}  // namespace

FieldContainer::FieldContainer(QVDbField* field) {
  if (field != nullptr && field->isDBRO())
    m_id = field->objectId();
  else
    m_pField = field;
}

QVDbField* FieldContainer::getField(QVDB::OpenMode mode) const {
  if (m_id.isNull())
    return m_pField;
  return dynamic_cast<QVDbField*>(m_id.openObject(mode));
}

QVDB::ErrorStatus qvdbRemoveFromFieldList(QVDbDatabase* database, const QVDbObjectId& fieldId) {
  if (database == nullptr)
    return QVDB::eNoDatabase;
  auto* root = dynamic_cast<QVDbDictionary*>(database->getNamedObjectsDictionaryId().openObject(QVDB::kForRead));
  QVDbObjectId listId;
  if (root == nullptr || root->getAt(kFieldList, listId) != QVDB::eOk || listId.isNull())
    return QVDB::eOk;
  // The field list's class comes with the field engine: a list read from a
  // file is a proxy that keeps its ids.
  Log::Get("core")->warn(QVDB::DbMessages::kFieldListLeftLog,
                         static_cast<unsigned long long>(static_cast<std::uint64_t>(fieldId.handle())));
  return QVDB::eOk;
}
