/*
 * Registers the abstract view-table class under its name and answers runtime type queries for it,
 * naming the symbol table as parent in both places. Since desc() looks the class up by name on
 * each call, it depends on rxInit having run.
 */
#include <QV/Db/DbAbstractViewTable.h>

#include <QV/Base/DbCoreModule.h>

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "Leaders/ClassQuery.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbAbstractViewTable";

}  // namespace

QVDbAbstractViewTableImpl::~QVDbAbstractViewTableImpl() = default;

QVDbAbstractViewTable::QVDbAbstractViewTable() : QVDbSymbolTable(new QVDbAbstractViewTableImpl) {}

// Lets a derived table hand in its own data object in place of the plain one made above.
QVDbAbstractViewTable::QVDbAbstractViewTable(QVDbObjectImpl* impl) : QVDbSymbolTable(impl) {}

QVDbAbstractViewTable::~QVDbAbstractViewTable() = default;

QVRxObject* QVDbAbstractViewTable::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbSymbolTable>(this, protocol);
}

QVRxClass* QVDbAbstractViewTable::isA() const { return desc(); }

QVRxClass* QVDbAbstractViewTable::desc() { return dwgClassMapDesc(kClassName); }

// abstractClassCreated must not return, because no value follows it.
QVRxObject* QVDbAbstractViewTable::pseudoConstructor() { QVDB::abstractClassCreated("QVDbAbstractViewTable"); }

void QVDbAbstractViewTable::rxInit() {
  newQVRxClass(kClassName, QVDbSymbolTable::desc(), &pseudoConstructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbAbstractViewTable::rxInit(void (*)()) { rxInit(); }

void QVDbAbstractViewTable::rxUninit() { deleteQVRxClass(desc()); }
