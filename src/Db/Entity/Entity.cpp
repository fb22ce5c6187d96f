#include <QV/Db/DbEntity.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbPlaceHolder.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbEntity";
constexpr wchar_t kDictionaryWithDefaultClass[] = L"AcDbDictionaryWithDefault";

bool derivesFrom(const QVRxClass* cls, const wchar_t* name) {
  for (; cls != nullptr; cls = cls->myParent())
    if (cls->name() == name)
      return true;
  return false;
}

}  // namespace

QVDbEntity::QVDbEntity() : QVDbObject(new QVDbEntityImpl) {}

QVDbEntity::QVDbEntity(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbEntity::~QVDbEntity() = default;

QVRxObject* QVDbEntity::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbEntity*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbEntity::isA() const { return desc(); }

bool QVDbEntity::isEntity() const { return true; }

QVRxClass* QVDbEntity::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbEntity::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kEntityPseudoConstructor); }

void QVDbEntity::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbEntity::pseudoConstructor, 19, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbEntity::rxInit(void (*)()) { rxInit(); }

void QVDbEntity::rxUninit() { deleteQVRxClass(desc()); }

QVDB::ErrorStatus qvDbPlotStyleNameId(const QVDbDatabase* database, const QVDB::String& name, QVDbObjectId& id) {
  if (database == nullptr)
    return QVDB::eNoDatabase;
  const QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(database);
  if (impl == nullptr || impl->header().m_PSTYLEMODE)
    return QVDB::ePlotStyleInColorDependentMode;
  // Read from a file the dictionary is a dictionary with default; one of
  // another class (a proxy among them) cannot name plot styles.
  auto* dictionary =
      dynamic_cast<QVDbDictionary*>(impl->header().m_PlotStyleNameDictionaryId.openObject(QVDB::kForRead));
  if (dictionary == nullptr || !derivesFrom(dictionary->isA(), kDictionaryWithDefaultClass))
    return QVDB::eBadPlotStyleName;
  const QVDB::ErrorStatus found = dictionary->getAt(name.c_str(), id);
  if (found != QVDB::eKeyNotFound)
    return found;
  auto* placeholder = new QVDbPlaceHolder;
  id = dictionary->setAt(name.c_str(), placeholder);
  if (id.isNull())
    delete placeholder;
  return QVDB::eKeyNotFound;
}
