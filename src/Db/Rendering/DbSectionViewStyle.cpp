/*
 * Registers the section view style class and files new styles in a database's section view style
 * dictionary. rxInit enters the class under kClassName, and desc() looks it up by that name for
 * isA and queryX. postViewStyleToDb is the way into a database: it opens the dictionary for
 * writing and adds the style under its name.
 */
#include <QV/Db/DbSectionViewStyle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>

#include "Rendering/DbSectionViewStyleImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbSectionViewStyle";
constexpr wchar_t kDxfName[] = L"ACDBSECTIONVIEWSTYLE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kDwgVersion = 25;
// Erase allowed, no proxy warning.
constexpr int kProxyFlags = 1025;

}  // namespace

QVDbSectionViewStyle::QVDbSectionViewStyle() : QVDbModelDocViewStyle(new QVDbSectionViewStyleImpl) {}

QVDbSectionViewStyle::QVDbSectionViewStyle(QVDbObjectImpl* impl) : QVDbModelDocViewStyle(impl) {}

QVDbSectionViewStyle::~QVDbSectionViewStyle() = default;

// Tries the class itself, then an extension attached to its descriptor, then the parent chain, so
// an extension here wins over one on a parent. While the class is not registered, the answer is
// null for every protocol.
QVRxObject* QVDbSectionViewStyle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSectionViewStyle*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbModelDocViewStyle::queryX(protocol);
}

QVRxClass* QVDbSectionViewStyle::isA() const { return desc(); }

QVDbObjectId QVDbSectionViewStyle::postViewStyleToDb(QVDbDatabase* db, const QVDB::String& name) {
  // Without a database there is no dictionary to file into.
  if (name.isEmpty() || (db == nullptr && !isDBRO()))
    throw std::invalid_argument(QVDB::DbMessages::kViewStyleEmptyPostName);
  // A style already in a database keeps its id: neither db nor the name is used, though an empty
  // name has thrown before this point.
  if (isDBRO())
    return objectId();
  // The true argument is passed to ask for the dictionary even where the drawing has none yet.
  auto* styles = dynamic_cast<QVDbDictionary*>(
      db->getSectionViewStyleDictionaryId(true).safeOpenObject(QVDB::kForWrite));
  // An entry of another kind under the dictionary's key takes no style.
  if (styles == nullptr)
    return QVDbObjectId();
  return styles->setAt(name.c_str(), this);
}

QVRxClass* QVDbSectionViewStyle::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSectionViewStyle::pseudoConstructor() { return new QVDbSectionViewStyle; }

void QVDbSectionViewStyle::rxInit() {
  newQVRxClass(kClassName, QVDbModelDocViewStyle::desc(), &QVDbSectionViewStyle::pseudoConstructor, kDwgVersion, 0,
               kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbSectionViewStyle::rxInit(void (*)()) { rxInit(); }

void QVDbSectionViewStyle::rxUninit() { deleteQVRxClass(desc()); }
