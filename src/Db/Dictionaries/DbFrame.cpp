/*
 * Provides an entity base that has no data of its own and cannot be created through its runtime
 * class. Queries it does not answer go on to QVDbEntity.
 */
#include <QV/Db/DbFrame.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbFrameImpl.h"

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"AcDbFrame";
constexpr char kClassNameText[] = "QVDbFrame";

}  // namespace

QVDbFrameImpl::~QVDbFrameImpl() = default;

QVDbFrame::QVDbFrame() : QVDbEntity(new QVDbFrameImpl) {}

// Lets a derived class supply its own implementation; the default constructor makes a plain
// QVDbFrameImpl instead.
QVDbFrame::QVDbFrame(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbFrame::~QVDbFrame() = default;

QVRxObject* QVDbFrame::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbFrame*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbFrame::isA() const { return desc(); }

QVRxClass* QVDbFrame::desc() { return dwgClassMapDesc(kClassName); }

// Fits the function pointer that registration takes, but only throws, with the class name text put
// before the shared wording.
QVRxObject* QVDbFrame::pseudoConstructor() {
  throw std::runtime_error(std::string(kClassNameText) + QVDB::BaseMessages::kPseudoConstructorCalled);
}

void QVDbFrame::rxInit() {
  // The parent descriptor is fetched at this point, so QVDbEntity has to be registered earlier.
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbFrame::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbFrame::rxInit(void (*)()) { rxInit(); }

void QVDbFrame::rxUninit() { deleteQVRxClass(desc()); }
