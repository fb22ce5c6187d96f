#include "XmlLoader/XmlExtendedData.h"

#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlLoaderMessages.h"
#include "XmlLoader/XmlObjectTemplates.h"

#include <QV/Base/SharedPtr.h>
#include <QV/Db/DbDatabase.h>

#include <cstring>

namespace XmlProcessor {

std::unique_ptr<IBase> extendedDataChild(QVDbObjectImpl* owner) { return std::make_unique<XData>(owner); }

void emptyExtendedData(QVDbObjectImpl* owner) { owner->restoreXData(QVSharedPtr<QVXDataImpl>(new QVXDataImpl)); }

XData::XData(QVDbObjectImpl* owner) : m_pOwner(owner), m_pStore(new QVXDataImpl) {
  // What the object carried before gives way to the element's items.
  m_pOwner->restoreXData(QVSharedPtr<QVXDataImpl>(m_pStore));
}

std::unique_ptr<IBase> XData::onStart(XmlfileSAXHandler*, const char* name, int, const char**) {
  if (std::strcmp(name, "XItem") == 0)
    return std::make_unique<XItem>(m_pOwner, m_pStore, &m_position);
  return nullptr;
}

XItem::XItem(QVDbObjectImpl* owner, QVXDataImpl* store, std::uint32_t* position)
    : m_pOwner(owner), m_pStore(store), m_pPosition(position) {}

std::unique_ptr<IBase> XItem::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                      const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  if (std::strcmp(name, "AppId") == 0) {
    unsigned long app = 0;
    filer.ReadHandle(app, attributeCount, attributes);
    m_appId = handler->idOf(app);
  } else if (std::strcmp(name, "DataSize") == 0 || std::strcmp(name, "Size") == 0) {
    filer.ReadUInt32(m_DataSize, attributeCount, attributes);
  } else if (std::strcmp(name, m_dataName) == 0) {
    handler->blocks.setKey(m_dataName);
  }
  return nullptr;
}

void XItem::onEnd(XmlfileSAXHandler* handler, const char*) {
  QVDB::BinaryData* data = handler->blocks.getData(m_dataName);
  if (data == nullptr)
    return;
  const QVDbObject* object = m_pOwner->publicObject();
  const std::uint64_t handle = object != nullptr ? static_cast<std::uint64_t>(object->objectId().handle()) : 0;
  // The store's lengths are 16-bit: longer data would be cut.
  if (data->size() > QVXDataImpl::kMaxItemSize) {
    handler->refuse(QVDB::XmlLoaderMessages::kXItemTooLong, object, handle);
  } else if (m_appId.isNull()) {
    handler->refuse(QVDB::XmlLoaderMessages::kXItemWithoutApp, object, handle);
  } else if (data->size() != 0) {
    QVXDataImpl::Item item;
    item.m_appId = m_appId;
    item.m_pOwner = m_pStore;
    item.m_nSize = static_cast<unsigned short>(data->size());
    item.m_pData = data->data();
    unsigned position = *m_pPosition;
    m_pStore->setNextItem(position, item, handler->database);
    *m_pPosition = position;
  }
  handler->blocks.clear(m_dataName);
}

}  // namespace XmlProcessor
