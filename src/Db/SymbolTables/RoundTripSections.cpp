/*
 * Edits the named sections of an object's round-trip xrecord as linked chains of resbufs. A save
 * builds its sections with SectionChain and hands them to replaceSection or replaceSections, which
 * take the chain out of the xrecord, cut the old sections and store the joined result. A read
 * finds the xrecord with findXrecord, cuts what it needs and passes the remainder to storeRest.
 * ResBufChain holds a chain while it is owned here, and raw resbuf parameters named as sections or
 * rest change owner at the call.
 */
#include "SymbolTables/RoundTripSections.h"

#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "SymbolTables/StandardNames.h"

#include <utility>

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

// The group code alone decides which getter is used, so `rb` must not be null.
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

// With items A B C D, `before` at A and `end` at D, B and C are released and A then links to D. An
// `end` that is not met drops everything up to the chain's end.
void dropItems(ResBufChain& chain, resbuf* before, const resbuf* end) {
  resbuf* first = before != nullptr ? before->next : chain.get();
  if (first == nullptr || first == end)
    return;
  resbuf* last = first;
  while (last->next != nullptr && last->next != end)
    last = last->next;
  resbuf* after = last->next;
  // Ends the dropped run here, so that releasing it stops short of the items that stay.
  last->next = nullptr;
  if (before == nullptr) {
    // The items began the chain: they go with it.
    chain.reset(after);
    return;
  }
  before->next = after;
  relRb(first);
}

// From 102 "A", 70, 102 "UCS", 10, 11, 102 "B", cutting "UCS" returns its marker with 10 and 11,
// and the 70 then links to the marker of "B".
ResBufChain cutSection(ResBufChain& chain, const wchar_t* name) {
  resbuf* head = chain.release();
  // `link` is the address of the pointer leading to the current item, so a section at the head is
  // unlinked just as one in the middle.
  resbuf** link = &head;
  while (*link != nullptr && !opensSection(*link, name))
    link = &(*link)->next;
  resbuf* section = *link;
  if (section != nullptr) {
    resbuf* last = section;
    // Any group 102 ends the section, whatever its text.
    while (last->next != nullptr && last->next->restype != kSectionCode)
      last = last->next;
    *link = last->next;
    last->next = nullptr;
  }
  // release() left `chain` empty; it gets the remaining items back, also when no section matched.
  chain.reset(head);
  return ResBufChain(section);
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
  // The section is ours, whatever the making of the xrecord does.
  ResBufChain held(section);
  QVDbXrecord* xrecord = object->createXrecord(QVDB::String(QVDB::StandardNames::kRoundTripXrecord), kMergeReplace);
  if (xrecord == nullptr)
    return;
  ResBufChain chain = rbChainOf(*xrecord);
  // The returned section is a temporary, so the old items are released at once.
  cutSection(chain, name);
  ResBufChain first = std::move(atFront ? held : chain);
  ResBufChain second = std::move(atFront ? chain : held);
  // Either part may be empty; findLast is reached only with a first part to append to.
  if (!first)
    first = std::move(second);
  else
    ResBufHelper::findLast(first.get())->next = second.release();
  xrecord->setFromRbChain(*first);
}

void replaceSections(QVDbObject* object, std::initializer_list<const wchar_t*> names, resbuf* sections) {
  std::vector<QVDB::String> all;
  for (const wchar_t* name : names)
    all.emplace_back(name);
  replaceSections(object, all, sections);
}

void replaceSections(QVDbObject* object, const std::vector<QVDB::String>& names, resbuf* sections) {
  // The sections are ours, whatever the making of the xrecord does.
  ResBufChain held(sections);
  // With nothing to append, an existing xrecord is only looked up, so a save without sections does
  // not create one.
  QVDbXrecord* xrecord =
      held ? object->createXrecord(QVDB::String(QVDB::StandardNames::kRoundTripXrecord), kMergeReplace)
           : findXrecord(object);
  if (xrecord == nullptr)
    return;
  ResBufChain chain = rbChainOf(*xrecord);
  bool dropped = false;
  for (const QVDB::String& name : names) {
    // Repeats because a chain may hold several sections of one name.
    while (cutSection(chain, name.c_str()))
      dropped = true;
  }
  // An xrecord that lost no section is not rewritten.
  if (!held) {
    if (dropped)
      storeRest(object, xrecord, chain.release());
    return;
  }
  if (!chain)
    chain = std::move(held);
  else
    ResBufHelper::findLast(chain.get())->next = held.release();
  xrecord->setFromRbChain(*chain);
}

void storeRest(QVDbObject* object, QVDbXrecord* xrecord, resbuf* rest) {
  if (rest != nullptr) {
    const ResBufChain held(rest);
    xrecord->setFromRbChain(*rest);
    return;
  }
  // The order matters: the xrecord and its dictionary entry go first, since the extension
  // dictionary can be released only once it is empty.
  xrecord->erase(true);
  if (auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite)))
    dictionary->remove(QVDB::StandardNames::kRoundTripXrecord);
  object->releaseExtensionDictionary();
}

SectionChain::~SectionChain() { relRb(m_head); }

resbuf* SectionChain::take() {
  resbuf* head = m_head;
  // Both pointers are cleared, so the destructor releases nothing and a later append starts a new
  // chain.
  m_head = m_tail = nullptr;
  return head;
}

// Returns the value item, not the marker, for the caller to fill in; further items of the same
// section are added with append().
resbuf* SectionChain::add(const wchar_t* name, int code) {
  ResBufHelper::setString(append(kSectionCode), QVDB::String(name));
  return append(code);
}

// The first item becomes the head and later ones follow the tail. The returned item still belongs
// to the chain.
resbuf* SectionChain::append(int code) {
  resbuf* rb = newRb(code);
  (m_tail != nullptr ? m_tail->next : m_head) = rb;
  m_tail = rb;
  return rb;
}

}  // namespace RoundTrip
}  // namespace QVDB
