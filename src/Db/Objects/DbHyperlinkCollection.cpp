/*
 * Registers the runtime class of the hyperlink collection and answers type and protocol queries
 * through it. The class is looked up by name on each call, so registration has to come before the
 * queries and removal after them.
 */
#include <QV/Db/DbHyperlinkCollection.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbHyperlinkCollection";

}  // namespace

QVDbHyperlinkCollection::~QVDbHyperlinkCollection() = default;

// The collection's own class wins, then an extension attached to that class, then whatever the
// base finds.
QVRxObject* QVDbHyperlinkCollection::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbHyperlinkCollection*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbHyperlinkCollection::isA() const { return desc(); }

QVRxClass* QVDbHyperlinkCollection::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbHyperlinkCollection::pseudoConstructor() {
  // A collection cannot be created through its class descriptor: the attempt ends in an exception,
  // not in a null object.
  throw std::runtime_error(QVDB::DbMessages::kHyperlinkCollectionPseudoConstructor);
}

void QVDbHyperlinkCollection::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVDbHyperlinkCollection::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbHyperlinkCollection::rxUninit() { deleteQVRxClass(desc()); }
