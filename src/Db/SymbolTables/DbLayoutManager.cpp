#include <QV/Db/DbLayoutManager.h>

#include <QV/Base/DbCoreModule.h>

namespace {

constexpr wchar_t kClassName[] = L"QVDbLayoutManager";

}  // namespace

QVRxClass* QVDbLayoutManager::isA() const { return desc(); }

QVRxClass* QVDbLayoutManager::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbLayoutManager::pseudoConstructor() { return new QVDbLayoutManager; }

void QVDbLayoutManager::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVDbLayoutManager::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbLayoutManager::rxUninit() { deleteQVRxClass(desc()); }
