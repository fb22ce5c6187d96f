/*
 * Collects the items of an object's extended data while the document is read and writes them into
 * the object's store afterwards. The outer processor attaches a new store to the object as soon as
 * it is made; each item processor then appends to a vector held by the outer one, and the end of
 * the outer element moves that vector into the store. If an item gives just an application name,
 * the whole vector waits in the handler's end-of-document queue. An item that cannot be entered is
 * reported through the handler and the others go on.
 */
#include "XmlLoader/XmlExtendedData.h"

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlLoaderMessages.h"
#include "XmlLoader/XmlObjectTemplates.h"

#include <QV/Base/SharedPtr.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/SymbolUtilities.h>

#include <cstring>
#include <stdexcept>

namespace XmlProcessor {
namespace {

// The handle for a refusal message; 0 when the object has no public side or no id yet.
std::uint64_t handleOfOwner(const QVDbObjectImpl* owner) {
  const QVDbObject* object = owner->publicObject();
  return object != nullptr && !object->objectId().isNull() ? static_cast<std::uint64_t>(object->objectId().handle())
                                                          : 0;
}

// The record of the application `name`; null when the drawing has none
// (or no table of them yet).
QVDbObjectId applicationNamed(const QVDB::String& name, QVDbDatabase* db) {
  // An exception from the lookup becomes the null id, which `fill` takes as the sign to register
  // the name or to refuse the item.
  try {
    return QVSymbolUtilities::getRegAppId(name, db);
  } catch (const std::exception&) {
    return QVDbObjectId();
  }
}

// Whether the application `name` got its record.
bool registered(XmlfileSAXHandler* handler, const QVDB::String& name) {
  try {
    return handler->db->registerApp(name.c_str()) == QVDB::eOk;
  } catch (const std::exception&) {
    return false;
  }
}

// The items into `store`, in order; an item whose application has no record
// and cannot be given one is refused.
void fill(XmlfileSAXHandler* handler, QVDbObjectImpl* owner, QVXDataImpl* store, std::vector<XData::Item>& items,
          bool registerMissing) {
  unsigned position = 0;
  for (XData::Item& entry : items) {
    QVDbObjectId app = entry.appId;
    // An id that came from a handle wins; the name counts only when that id is null.
    if (app.isNull() && !entry.appName.isEmpty()) {
      app = applicationNamed(entry.appName, handler->database);
      // The lookup is repeated because the registration gives back a status and no id. At the end
      // of the element `registerMissing` is false, so no record is made while the document is
      // still being read.
      if (app.isNull() && registerMissing && registered(handler, entry.appName))
        app = applicationNamed(entry.appName, handler->database);
    }
    if (app.isNull()) {
      handler->refuse(QVDB::XmlLoaderMessages::kXItemWithoutApp, owner->publicObject(), handleOfOwner(owner));
      continue;
    }
    // The item borrows the bytes of `entry`, so `items` must stay alive through the call. The cast
    // to 16 bits relies on `XItem::onEnd`, which lets nothing longer than `kMaxItemSize` into the
    // list.
    QVXDataImpl::Item item;
    item.m_appId = app;
    item.m_pOwner = store;
    item.m_nSize = static_cast<unsigned short>(entry.data.size());
    item.m_pData = entry.data.data();
    try {
      // A logic error from the store costs just this item: it is reported and the loop goes on.
      store->setNextItem(position, item, handler->database);
    } catch (const std::logic_error&) {
      handler->refuse(QVDB::XmlLoaderMessages::kXItemWithoutApp, owner->publicObject(), handleOfOwner(owner));
    }
  }
}

}  // namespace

std::unique_ptr<IBase> extendedDataChild(QVDbObjectImpl* owner) { return std::make_unique<XData>(owner); }

void emptyExtendedData(QVDbObjectImpl* owner) { owner->restoreXData(QVSharedPtr<QVXDataImpl>(new QVXDataImpl)); }

// The shared pointer made here takes over the store; `m_pStore` is a bare second pointer, good as
// long as the object keeps this store, and must not be wrapped again.
XData::XData(QVDbObjectImpl* owner) : m_pOwner(owner), m_pStore(new QVXDataImpl) {
  // What the object carried before gives way to the element's items.
  m_pOwner->restoreXData(QVSharedPtr<QVXDataImpl>(m_pStore));
}

std::unique_ptr<IBase> XData::onStart(XmlfileSAXHandler*, const char* name, int, const char**) {
  // The child writes into `m_items` through this pointer, so this processor has to outlive it.
  if (std::strcmp(name, "XItem") == 0)
    return std::make_unique<XItem>(m_pOwner, &m_items);
  return nullptr;
}

void XData::onEnd(XmlfileSAXHandler* handler, const char*) {
  // One item known just by name holds back all of them: with two handles and one name, the three
  // wait together, since filling two now would break the order.
  bool named = false;
  for (const Item& entry : m_items)
    named = named || (entry.appId.isNull() && !entry.appName.isEmpty());
  if (!named) {
    fill(handler, m_pOwner, m_pStore, m_items, false);
    return;
  }
  // The application table may come later in the document: the items wait
  // for it, and keep their order.
  QVDbObjectImpl* owner = m_pOwner;
  // The callback runs after this processor is gone, so it captures the two pointers and the moved
  // items, not `this`. Owner and store must last until the end of the document.
  QVXDataImpl* store = m_pStore;
  auto items = std::make_shared<std::vector<Item>>(std::move(m_items));
  handler->atEnd.push_back([owner, store, items](XmlfileSAXHandler* at) { fill(at, owner, store, *items, true); });
}

XItem::XItem(QVDbObjectImpl* owner, std::vector<XData::Item>* items) : m_pOwner(owner), m_pItems(items) {}

std::unique_ptr<IBase> XItem::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                      const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  if (std::strcmp(name, "AppId") == 0) {
    unsigned long app = 0;
    filer.ReadHandle(app, attributeCount, attributes);
    m_appId = handler->idOf(app);
  } else if (std::strcmp(name, "AppName") == 0) {
    filer.ReadString(m_appName, attributeCount, attributes);
  } else if (std::strcmp(name, "DataSize") == 0 || std::strcmp(name, "Size") == 0) {
    filer.ReadUInt32(m_DataSize, attributeCount, attributes);
  } else if (std::strcmp(name, m_dataName) == 0) {
    handler->blocks.setKey(m_dataName);
  }
  return nullptr;
}

void XItem::onEnd(XmlfileSAXHandler* handler, const char*) {
  // An item whose data never came is dropped without a message.
  QVDB::BinaryData* data = handler->blocks.getData(m_dataName);
  if (data == nullptr)
    return;
  // The store's lengths are 16-bit: longer data would be cut.
  if (data->size() > QVXDataImpl::kMaxItemSize) {
    handler->refuse(QVDB::XmlLoaderMessages::kXItemTooLong, m_pOwner->publicObject(), handleOfOwner(m_pOwner));
  } else if (m_appId.isNull() && m_appName.isEmpty()) {
    handler->refuse(QVDB::XmlLoaderMessages::kXItemWithoutApp, m_pOwner->publicObject(), handleOfOwner(m_pOwner));
  } else if (data->size() != 0) {
    // The bytes are copied out before the block is cleared below. Empty data adds no item and is
    // not reported.
    m_pItems->push_back({m_appId, m_appName, std::vector<unsigned char>(data->data(), data->data() + data->size())});
  }
  // All items use the same key, so the block is emptied, also after a refusal, before the next
  // item looks for its own.
  handler->blocks.clear(m_dataName);
}

}  // namespace XmlProcessor
