/*
 * Gives a view style its name, description and runtime class. The name is not kept in the style:
 * it is the style's key in the owning dictionary, so getName and setName go through
 * ownerDictionary and need an owner. The description lives in the implementation object that
 * data() returns. rxInit registers the class and desc() finds it again by the same name, so
 * queryX, isA and rxUninit depend on rxInit having run.
 */
#include <QV/Db/DbModelDocViewStyle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>

#include "Rendering/DbModelDocViewStyleImpl.h"

#include <stdexcept>

namespace Msg = QVDB::DbMessages;

namespace {

constexpr wchar_t kClassName[] = L"AcDbModelDocViewStyle";
// Names and descriptions are shorter than this.
constexpr unsigned long kMaxLength = 255;

QVDbModelDocViewStyleImpl* data(const QVDbModelDocViewStyle* style) {
  return QVDbModelDocViewStyleImpl::getImpl(style);
}

// The owner opened as a dictionary; logic_error with the operation's texts
// otherwise.
QVDbDictionary* ownerDictionary(const QVDbModelDocViewStyle* style, QVDB::OpenMode mode, const char* notSet,
                                const char* invalid) {
  const QVDbObjectId owner = style->ownerId();
  if (owner.isNull())
    throw std::logic_error(notSet);
  auto* dictionary = owner.openObject<QVDbDictionary>(mode);
  if (dictionary == nullptr)
    throw std::logic_error(invalid);
  return dictionary;
}

}  // namespace

QVDbModelDocViewStyle::QVDbModelDocViewStyle() : QVDbObject(new QVDbModelDocViewStyleImpl) {}

QVDbModelDocViewStyle::QVDbModelDocViewStyle(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbModelDocViewStyle::~QVDbModelDocViewStyle() = default;

// Asks the extensions registered on the class before the base class, so an extension wins over an
// inherited answer. Without a registered class the answer is null for any protocol.
QVRxObject* QVDbModelDocViewStyle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbModelDocViewStyle*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbModelDocViewStyle::isA() const { return desc(); }

QVDB::String QVDbModelDocViewStyle::getName() const {
  QVDbDictionary* owner =
      ownerDictionary(this, QVDB::kForRead, Msg::kViewStyleOwnerNotSetGetName, Msg::kViewStyleInvalidOwnerGetName);
  return owner->nameAt(objectId());
}

// A missing or wrong owner throws std::logic_error, a bad name std::invalid_argument. The second
// derives from the first, so a caller that tells them apart must catch it first.
void QVDbModelDocViewStyle::setName(const QVDB::String& name) {
  // 254 characters pass, 255 are refused.
  if (name.length() >= kMaxLength)
    throw std::invalid_argument(Msg::kViewStyleBadName);
  QVDbDictionary* owner =
      ownerDictionary(this, QVDB::kForRead, Msg::kViewStyleOwnerNotSetSetName, Msg::kViewStyleInvalidOwnerSetName);
  // Any key counts, the style's own included, so setting the current name again throws too.
  if (owner->has(name))
    throw std::invalid_argument(Msg::kViewStyleBadName);
  const QVDB::String current = owner->nameAt(objectId());
  // Upgraded only now, so a name refused above never opens the dictionary for writing.
  owner->upgradeOpen();
  if (!owner->setName(current, name))
    throw std::invalid_argument(Msg::kViewStyleBadName);
}

QVDB::String QVDbModelDocViewStyle::description() const { return data(this)->m_description; }

void QVDbModelDocViewStyle::setDescription(const QVDB::String& text) {
  if (text.length() >= kMaxLength)
    throw std::invalid_argument(Msg::kViewStyleBadDescription);
  data(this)->m_description = text;
}

QVRxClass* QVDbModelDocViewStyle::desc() { return dwgClassMapDesc(kClassName); }

// Registered as the class's constructor function, so making a style through its class description
// throws.
QVRxObject* QVDbModelDocViewStyle::pseudoConstructor() {
  throw std::runtime_error(Msg::kViewStylePseudoConstructor);
}

void QVDbModelDocViewStyle::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbModelDocViewStyle::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbModelDocViewStyle::rxInit(void (*)()) { rxInit(); }

void QVDbModelDocViewStyle::rxUninit() { deleteQVRxClass(desc()); }
