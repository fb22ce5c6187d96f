#include "SymbolTables/RoundTripSections.h"

#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "SymbolTables/StandardNames.h"

#include <memory>

namespace {

constexpr QVDB::DuplicateRecordCloning kMergeReplace = static_cast<QVDB::DuplicateRecordCloning>(1);

}  // namespace

namespace QVDB {
namespace RoundTrip {

bool opensSection(const resbuf* rb, const wchar_t* name) {
  if (rb == nullptr || rb->restype != kSectionCode)
    return false;
  const QVDB::String* text = ResBufHelper::getString(rb);
  return text != nullptr && *text == name;
}

long integerValue(const resbuf* rb) {
  switch (QVDxfCode::GetType(rb->restype)) {
    case QVDxfCode::Bool:
      return ResBufHelper::getBool(rb) ? 1 : 0;
    case QVDxfCode::Integer8:
      return ResBufHelper::getInt8(rb);
    case QVDxfCode::Integer16:
      return ResBufHelper::getInt16(rb);
    case QVDxfCode::Integer32:
      return ResBufHelper::getInt32(rb);
    case QVDxfCode::Integer64:
      return static_cast<long>(ResBufHelper::getInt64(rb));
    default:
      return 0;
  }
}

void dropItems(resbuf** link, const resbuf* end) {
  resbuf* first = *link;
  if (first == nullptr || first == end)
    return;
  resbuf* last = first;
  while (last->next != nullptr && last->next != end)
    last = last->next;
  *link = last->next;
  last->next = nullptr;
  relRb(first);
}

resbuf* cutSection(resbuf*& chain, const wchar_t* name) {
  resbuf** link = &chain;
  while (*link != nullptr && !opensSection(*link, name))
    link = &(*link)->next;
  resbuf* section = *link;
  if (section == nullptr)
    return nullptr;
  resbuf* last = section;
  while (last->next != nullptr && last->next->restype != kSectionCode)
    last = last->next;
  *link = last->next;
  last->next = nullptr;
  return section;
}

QVDbXrecord* findXrecord(const QVDbObject* object) {
  auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite));
  if (dictionary == nullptr)
    return nullptr;
  QVDbObject* entry = nullptr;
  if (dictionary->getAt(QVDB::StandardNames::kRoundTripXrecord, entry, QVDB::kForWrite) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbXrecord*>(entry);
}

void replaceSection(QVDbObject* object, const wchar_t* name, resbuf* section, bool atFront) {
  // The section is ours until it is in the chain, whatever the making of
  // the xrecord does.
  std::unique_ptr<resbuf, void (*)(resbuf*)> held(section, relRb);
  QVDbXrecord* xrecord = object->createXrecord(QVDB::String(QVDB::StandardNames::kRoundTripXrecord), kMergeReplace);
  if (xrecord == nullptr)
    return;
  held.release();
  resbuf* chain = nullptr;
  xrecord->rbChain(&chain);
  relRb(cutSection(chain, name));
  resbuf* first = atFront ? section : chain;
  resbuf* second = atFront ? chain : section;
  if (first == nullptr) {
    first = second;
  } else {
    resbuf* last = first;
    while (last->next != nullptr)
      last = last->next;
    last->next = second;
  }
  xrecord->setFromRbChain(*first);
  relRb(first);
}

void replaceSections(QVDbObject* object, std::initializer_list<const wchar_t*> names, resbuf* sections) {
  // The sections are ours until they are in the chain, whatever the making
  // of the xrecord does.
  std::unique_ptr<resbuf, void (*)(resbuf*)> held(sections, relRb);
  QVDbXrecord* xrecord = sections != nullptr
                             ? object->createXrecord(QVDB::String(QVDB::StandardNames::kRoundTripXrecord), kMergeReplace)
                             : findXrecord(object);
  if (xrecord == nullptr)
    return;
  held.release();
  resbuf* chain = nullptr;
  xrecord->rbChain(&chain);
  bool dropped = false;
  for (const wchar_t* name : names) {
    while (resbuf* old = cutSection(chain, name)) {
      relRb(old);
      dropped = true;
    }
  }
  if (sections == nullptr) {
    if (dropped)
      storeRest(object, xrecord, chain);
    else
      relRb(chain);
    return;
  }
  if (chain == nullptr) {
    chain = sections;
  } else {
    resbuf* last = chain;
    while (last->next != nullptr)
      last = last->next;
    last->next = sections;
  }
  xrecord->setFromRbChain(*chain);
  relRb(chain);
}

void storeRest(QVDbObject* object, QVDbXrecord* xrecord, resbuf* rest) {
  if (rest != nullptr) {
    struct Release {
      resbuf* chain;
      ~Release() { relRb(chain); }
    } release{rest};
    xrecord->setFromRbChain(*rest);
    return;
  }
  xrecord->erase(true);
  // A dictionary the open drawing had before a save stays as it was then,
  // empty or not.
  const QVDbDatabase* db = object->database();
  const bool held = db != nullptr && QVDbDatabaseImpl::getImpl(db)->heldBeforeSave(object->extensionDictionary());
  if (auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite))) {
    if (held)
      QVDbDictionaryImpl::getImpl(dictionary)->removeWithSlot(QVDB::StandardNames::kRoundTripXrecord);
    else
      dictionary->remove(QVDB::StandardNames::kRoundTripXrecord);
  }
  if (!held)
    object->releaseExtensionDictionary();
}

}  // namespace RoundTrip
}  // namespace QVDB
