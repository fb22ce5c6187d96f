#include <QV/Db/DbEntityHyperlinkPE.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Objects/DbEntityHyperlinkPEImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbEntityHyperlinkPE";
// The classes whose objects carry hyperlinks.
const wchar_t* const kExtendedClasses[] = {L"AcDbEntity", L"AcDbBlockTableRecord", L"AcDbField"};

}  // namespace

QVDbEntityHyperlinkPE::~QVDbEntityHyperlinkPE() = default;

QVRxObject* QVDbEntityHyperlinkPE::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbEntityHyperlinkPE*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbEntityHyperlinkPE::isA() const { return desc(); }

QVDB::ErrorStatus QVDbEntityHyperlinkPE::getHyperlinkCollectionEx(QVDbObject* object,
                                                                  QVDbHyperlinkCollection*& result, bool oneOnly,
                                                                  bool ignored) {
  return getHyperlinkCollection(object, result, oneOnly, ignored);
}

QVRxClass* QVDbEntityHyperlinkPE::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbEntityHyperlinkPE::pseudoConstructor() {
  throw std::runtime_error(QVDB::DbMessages::kEntityHyperlinkPEPseudoConstructor);
}

void QVDbEntityHyperlinkPE::rxInit() {
  QVRxClass* cls = newQVRxClass(kClassName, QVRxObject::desc(), &QVDbEntityHyperlinkPE::pseudoConstructor, 0, 0, 0,
                                QVDB::String(), QVDB::String(), 0);
  for (const wchar_t* name : kExtendedClasses)
    if (QVRxClass* target = dwgClassMapDesc(name))
      target->addX(cls, &QVDbEntityHyperlinkPEImpl::instance());
}

void QVDbEntityHyperlinkPE::rxUninit() {
  QVRxClass* cls = desc();
  for (const wchar_t* name : kExtendedClasses)
    if (QVRxClass* target = dwgClassMapDesc(name))
      target->delX(cls);
  deleteQVRxClass(cls);
}
