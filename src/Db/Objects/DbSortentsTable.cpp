/*
 * Presents the draw-order table as a database object and leaves its reading and writing to the
 * implementation object created by the constructor. The four field methods forward to it through
 * implOf and return its status unchanged. rxInit registers the class by name, and desc finds it
 * again by that name for isA, queryX and rxUninit.
 */
#include <QV/Db/DbSortentsTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Objects/DbSortentsTableImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSortentsTable";
constexpr wchar_t kDxfName[] = L"SORTENTSTABLE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kProxyFlags = 0x8000;

// Gives a writable implementation even for a const table; the const methods here call const
// methods on it.
QVDbSortentsTableImpl* implOf(const QVDbSortentsTable* table) { return QVDbSortentsTableImpl::getImpl(table); }

}  // namespace

QVDbSortentsTable::QVDbSortentsTable() : QVDbObject(new QVDbSortentsTableImpl) {}

QVDbSortentsTable::QVDbSortentsTable(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbSortentsTable::~QVDbSortentsTable() = default;

// Without a registered descriptor no protocol is answered, not even one the base would know.
QVRxObject* QVDbSortentsTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSortentsTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbSortentsTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSortentsTable::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbSortentsTable::dwgOutFields(QVDbDwgFiler* filer) const {
  return implOf(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbSortentsTable::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbSortentsTable::dxfOutFields(QVDbDxfFiler* filer) const {
  return implOf(this)->dxfOutFields(filer);
}

QVRxClass* QVDbSortentsTable::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSortentsTable::pseudoConstructor() { return new QVDbSortentsTable; }

void QVDbSortentsTable::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbSortentsTable::pseudoConstructor, QVDB::kDHL_1013,
               QVDB::kMRelease0, kProxyFlags, kDxfName, kAppName, 0);
}

// The function passed in is not called; both forms register the class in the same way.
void QVDbSortentsTable::rxInit(void (*)()) { rxInit(); }

void QVDbSortentsTable::rxUninit() { deleteQVRxClass(desc()); }
