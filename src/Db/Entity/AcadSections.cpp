/*
 * These helpers edit named sections inside an object's "ACAD" extended data, held as a linked
 * chain of result buffers whose head is the 1001 application item. A caller takes the chain from
 * chainOf, removes old sections with drop, builds a new one from the item makers joined by link,
 * and puts it in with insertFront. The head item stays in place throughout, so the caller's
 * pointer to the chain remains valid.
 */
#include "Entity/AcadSections.h"

#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>

#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"

namespace {

constexpr int kAppCode = 1001;
constexpr int kNameCode = 1000;
constexpr int kInt16Code = 1070;
constexpr int kInt32Code = 1071;
constexpr int kHandleCode = 1005;

// The restype test comes first, so the string is read from a 1000 item only.
bool namesSection(const resbuf* rb, const wchar_t* name) {
  if (rb == nullptr || rb->restype != kNameCode)
    return false;
  const QVDB::String* text = ResBufHelper::getString(rb);
  return text != nullptr && *text == name;
}

}  // namespace

namespace QVDB {
namespace AcadSections {

// The result has a head item even for an object without such data, so callers can use chain->next
// without a null check.
ResBufChain chainOf(const QVDbObjectImpl& object) {
  const QVDB::String acad = QVSymbolUtilities::regAppAcadName();
  ResBufChain chain(object.xData(acad.c_str()));
  if (!chain)
    chain.reset(ResBufHelper::newString(kAppCode, acad));
  return chain;
}

bool held(const QVDbObjectImpl& object) {
  const QVXDataImpl* store = object.xDataStore();
  if (store == nullptr)
    return false;
  QVXDataImpl::Item item;
  return store->find(QVSymbolUtilities::regAppAcadName().c_str(), item);
}

// The head is never examined, so it cannot be dropped. With codes {1070, 1071, 1000}, a matching
// name followed by 1070, 1071, 1000 loses four items, while one followed by 1070, 1000 stays
// whole.
bool drop(resbuf* chain, const wchar_t* name, std::initializer_list<int> codes) {
  bool dropped = false;
  resbuf* before = chain;
  while (before != nullptr && before->next != nullptr) {
    if (!namesSection(before->next, name)) {
      before = before->next;
      continue;
    }
    resbuf* first = before->next;
    resbuf* last = first;
    bool whole = true;
    for (int code : codes) {
      if (last->next == nullptr || last->next->restype != code) {
        whole = false;
        break;
      }
      last = last->next;
    }
    // A section of another shape is not one of these: it stays.
    if (!whole) {
      before = first;
      continue;
    }
    // The section is cut off at both ends before relRb, which frees everything still linked behind
    // its argument. `before` does not advance, so a second section directly behind this one is
    // also found.
    before->next = last->next;
    last->next = nullptr;
    relRb(first);
    dropped = true;
  }
  return dropped;
}

// The chain takes over the section's items; a null section changes nothing.
void insertFront(resbuf* chain, resbuf* section) {
  if (section == nullptr)
    return;
  resbuf* last = ResBufHelper::findLast(section);
  last->next = chain->next;
  chain->next = section;
}

resbuf* text(const QVDB::String& value) {
  resbuf* rb = newRb(kNameCode);
  ResBufHelper::setString(rb, value);
  return rb;
}

resbuf* int16(short value) {
  resbuf* rb = newRb(kInt16Code);
  ResBufHelper::setInt16(rb, value);
  return rb;
}

resbuf* int32(int value) {
  resbuf* rb = newRb(kInt32Code);
  ResBufHelper::setInt32(rb, value);
  return rb;
}

resbuf* handle(const QVDbObjectId& id) {
  resbuf* rb = newRb(kHandleCode);
  ResBufHelper::setObjectId(rb, id);
  return rb;
}

// Pass single items: linking the next one overwrites an item's own next pointer.
resbuf* link(std::initializer_list<resbuf*> items) {
  resbuf* first = nullptr;
  resbuf* last = nullptr;
  for (resbuf* item : items) {
    if (last != nullptr)
      last->next = item;
    else
      first = item;
    last = item;
  }
  return first;
}

}  // namespace AcadSections
}  // namespace QVDB
