/*
 * Adds and removes the pair of xdata items that marks an object as saved to an older file. Both
 * functions work on the object's "ACAD" chain, and findMarker recognises the marker by its string
 * under code 1000.
 */
#include "Dictionaries/SaveMarker.h"

#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

namespace {

constexpr wchar_t kSaveMarker[] = L"AcDbSavedByObjectVersion";
constexpr wchar_t kAcad[] = L"ACAD";
constexpr int kMarkerCode = 1000;
constexpr int kValueCode = 1070;

bool findMarker(resbuf* data, resbuf*& found, resbuf*& before) {
  return QVDbUtils::FindStartOfSection(data, found, before, QVDB::String(kSaveMarker), kMarkerCode);
}

}  // namespace

namespace QVDB {

void appendSaveMarker(QVDbObject* object) {
  const ResBufChain items(ResBufHelper::newString(kMarkerCode, QVDB::String(kSaveMarker)));
  items->next = newRb(kValueCode);
  ResBufHelper::setInt16(items->next, 0);
  QVDbUtils::appendAcadXData(object, items.get());
}

void removeSaveMarker(QVDbObject* object, bool only1070) {
  const ResBufChain data(object->xData(kAcad));
  if (!data)
    return;
  resbuf* found = nullptr;
  resbuf* before = nullptr;
  // The head is the application's name, never a marker.
  if (!findMarker(data.get(), found, before) || before == nullptr)
    return;
  // `after` is the first item to keep: with marker, 1070, X it is X, and with `only1070` and no
  // 1070 next it is the item right behind the marker.
  resbuf* after = found->next;
  if (after != nullptr && (!only1070 || after->restype == kValueCode))
    after = after->next;
  resbuf* last = found;
  while (last->next != after)
    last = last->next;
  // Cut the removed run off before relRb, which would otherwise free the kept tail too.
  last->next = nullptr;
  before->next = after;
  relRb(found);
  object->setXData(data.get());
}

}  // namespace QVDB
