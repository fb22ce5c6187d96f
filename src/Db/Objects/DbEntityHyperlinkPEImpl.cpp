#include "Objects/DbEntityHyperlinkPEImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbHyperlink.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ResBufHelper.h>

#include "Objects/DbHyperlinkCollectionImpl.h"

#include <memory>

namespace {

constexpr wchar_t kUrlApp[] = L"PE_URL";
constexpr int kStringCode = 1000;
constexpr int kBraceCode = 1002;

QVDB::String stringOf(const resbuf* rb) {
  const QVDB::String* text = ResBufHelper::getString(rb);
  return text ? *text : QVDB::String();
}

}  // namespace

QVDbEntityHyperlinkPEImpl& QVDbEntityHyperlinkPEImpl::instance() {
  static QVDbEntityHyperlinkPEImpl shared;
  return shared;
}

QVDB::ErrorStatus QVDbEntityHyperlinkPEImpl::getHyperlinkCollection(const QVArray<QVDbObjectId>*& path,
                                                                    QVDbHyperlinkCollection*& result, bool oneOnly,
                                                                    bool) {
  auto collection = std::make_unique<QVDbHyperlinkCollectionImpl>();
  if (path != nullptr) {
    for (const QVDbObjectId& id : *path) {
      getHyperlinks(id.safeOpenObject(QVDB::kForRead), collection.get(), oneOnly);
      if (oneOnly && collection->count() != 0)
        break;
    }
  }
  result = collection.release();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityHyperlinkPEImpl::getHyperlinkCollection(QVDbObject* object,
                                                                    QVDbHyperlinkCollection*& result, bool oneOnly,
                                                                    bool) {
  auto collection = std::make_unique<QVDbHyperlinkCollectionImpl>();
  getHyperlinks(object, collection.get(), oneOnly);
  result = collection.release();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntityHyperlinkPEImpl::getHyperlinkCount(const QVArray<QVDbObjectId>*&, unsigned&, bool) {
  QV_NOT_IMPLEMENTED("getHyperlinkCount");
}

QVDB::ErrorStatus QVDbEntityHyperlinkPEImpl::getHyperlinkCount(QVDbObject*, unsigned&, bool) {
  QV_NOT_IMPLEMENTED("getHyperlinkCount");
}

QVDB::ErrorStatus QVDbEntityHyperlinkPEImpl::hasHyperlink(const QVArray<QVDbObjectId>*&, bool&, bool) {
  QV_NOT_IMPLEMENTED("hasHyperlink");
}

QVDB::ErrorStatus QVDbEntityHyperlinkPEImpl::hasHyperlink(QVDbObject*, bool&, bool) {
  QV_NOT_IMPLEMENTED("hasHyperlink");
}

QVDB::ErrorStatus QVDbEntityHyperlinkPEImpl::setHyperlinkCollection(QVDbObject*, QVDbHyperlinkCollection*) {
  QV_NOT_IMPLEMENTED("setHyperlinkCollection");
}

void QVDbEntityHyperlinkPEImpl::getHyperlinks(QVRxObject* object, QVDbHyperlinkCollection* collection,
                                              bool oneOnly) {
  auto* dbObject = dynamic_cast<QVDbObject*>(object);
  if (dbObject == nullptr)
    return;
  resbuf* chain = dbObject->xData(kUrlApp);
  if (chain == nullptr)
    return;
  ResBufHelper::resbufChainReleaser releaser(chain);
  resbuf* rb = chain->next;
  while (rb != nullptr) {
    QVDB::String name;
    QVDB::String description;
    QVDB::String subLocation;
    int flags = 0;
    if (xdata::readNextUrl(rb, name, description, subLocation, flags)) {
      collection->addTail(name, description, subLocation);
      collection->item(collection->count() - 1)->setFlags(flags);
    }
    if (oneOnly)
      break;
  }
}

namespace xdata {

bool readNextUrl(resbuf*& rb, QVDB::String& name, QVDB::String& description, QVDB::String& subLocation,
                 int& flags) {
  if (rb == nullptr)
    return false;
  if (rb->restype != kStringCode) {
    rb = nullptr;
    return false;
  }
  name = stringOf(rb);
  rb = rb->next;
  if (rb == nullptr || rb->restype != kBraceCode)
    return true;
  rb = rb->next;
  if (rb == nullptr)
    return false;
  if (rb->restype == kStringCode) {
    description = stringOf(rb);
    rb = rb->next;
    if (rb == nullptr)
      return false;
    if (rb->restype == kStringCode) {
      subLocation = stringOf(rb);
      rb = rb->next;
      if (rb == nullptr)
        return false;
    }
  }
  if (rb->restype == kBraceCode && stringOf(rb) == L"{") {
    rb = rb->next;
    if (rb == nullptr)
      return false;
    flags = ResBufHelper::getInt32(rb);
    rb = rb->next;
    // Past the flags block's own "}", so that the step below leaves the
    // description block and the next hyperlink is read.
    if (rb != nullptr && rb->restype == kBraceCode && stringOf(rb) == L"}")
      rb = rb->next;
  }
  if (rb != nullptr)
    rb = rb->next;
  return true;
}

resbuf* addString(resbuf*& tail, int code, const wchar_t* text) {
  resbuf* rb = newRb(code);
  ResBufHelper::setString(rb, QVDB::String(text ? text : L""));
  if (tail != nullptr)
    tail->next = rb;
  tail = rb;
  return rb;
}

void addNextUrl(resbuf*& tail, QVDbHyperlink* link) {
  addString(tail, kStringCode, link->name().c_str());
  const QVDB::String description = link->description();
  if (description.isEmpty())
    return;
  addString(tail, kBraceCode, L"{");
  addString(tail, kStringCode, description.c_str());
  const QVDB::String subLocation = link->subLocation();
  if (!subLocation.isEmpty())
    addString(tail, kStringCode, subLocation.c_str());
  addString(tail, kBraceCode, L"}");
}

}  // namespace xdata
