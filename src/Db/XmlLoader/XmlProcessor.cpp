#include "XmlLoader/XmlProcessor.h"

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "XmlLoader/XmlLoaderMessages.h"

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbObject.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DB2XmlUtil.h>
#include <QV/XmlIO/XmlLibrary.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace XmlProcessor {

// ============================================================ Base

// Every element gets a processor: only the key's first character is set.
Base::Base() { m_key[0] = 0; }

std::unique_ptr<IBase> Base::onStart(XmlfileSAXHandler*, const char*, int, const char**) { return nullptr; }

void Base::onEnd(XmlfileSAXHandler*, const char*) {}

void Base::onDestroy(XmlfileSAXHandler*, const char*) {}

void Base::onCreate(XmlfileSAXHandler*, const char*, int, const char**) {}

void Base::readAttributes(XmlfileSAXHandler*, int, const char**) {}

const char* Base::binCDataKey(const char* name) {
  std::strncpy(m_key, name != nullptr ? name : "", sizeof m_key - 1);
  m_key[sizeof m_key - 1] = 0;
  return m_key;
}

// ============================================================ binary blocks

void CDataBlockInfo::setKey(const char* key) {
  m_key = key != nullptr ? key : "";
  m_keyPending = !m_key.empty();
}

bool CDataBlockInfo::hasData(const char* key) const { return key != nullptr && m_blocks.count(key) != 0; }

QVDB::BinaryData* CDataBlockInfo::getData(const char* key) {
  if (key == nullptr)
    return nullptr;
  auto found = m_blocks.find(key);
  return found != m_blocks.end() ? &found->second : nullptr;
}

void CDataBlockInfo::clear(const char* key) {
  if (key == nullptr || *key == 0)
    return;
  m_blocks.erase(key);
  m_key.clear();
  m_keyPending = false;
}

void CDataBlockInfo::elementStarted(std::size_t depth) {
  if (!m_keyPending)
    return;
  m_keyDepth = depth;
  m_keyPending = false;
}

void CDataBlockInfo::store(std::size_t depth, const unsigned char* text, int length) {
  // Only the section of the element the key was set for.
  if (m_key.empty() || m_keyPending || depth != m_keyDepth || length < 0)
    return;
  if (m_blocks.count(m_key) != 0)
    return;
  std::vector<unsigned char> decoded(static_cast<std::size_t>(length) + 1);
  unsigned long in = static_cast<unsigned long>(length);
  unsigned long out = static_cast<unsigned long>(decoded.size());
  QVDB2XmlUtil::base64Decode(text, &in, decoded.data(), &out);
  QVDB::BinaryData& block = m_blocks[m_key];
  block.resize(static_cast<unsigned>(out), 0);
  if (out != 0)
    std::memcpy(block.data(), decoded.data(), out);
}

void CDataBlockInfo::elementEnded(std::size_t depth) {
  if (!m_key.empty() && !m_keyPending && depth == m_keyDepth)
    m_key.clear();
}

// ============================================================ the parse's record

QVDbObjectId XmlfileSAXHandler::idOf(std::uint64_t handle) const {
  QVDbObjectId id;
  if (handle != 0 && database != nullptr)
    database->getAcDbObjectId(id, true, QVDbHandle(handle), 0);
  return id;
}

bool XmlfileSAXHandler::bind(QVDbObject* object, std::uint64_t handle) {
  if (handle == 0) {
    refuse(QVDB::XmlLoaderMessages::kNoHandle, object, handle);
    return false;
  }
  const QVDbObjectId id = idOf(handle);
  auto* stub = static_cast<QVDbStub*>(id);
  if (stub == nullptr)
    return false;
  QVRxObject* held = stub->getObject();
  if (held == object)
    return true;
  if (held != nullptr) {
    refuse(QVDB::XmlLoaderMessages::kHandleTaken, object, handle);
    return false;
  }
  stub->bindObject(object);
  ++counts.objects;
  return true;
}

void XmlfileSAXHandler::checkLayerReferences() {
  for (const LayerReference& reference : layerReferences) {
    if (reference.entity->storedLayerId() != reference.layer)
      continue;
    if (dynamic_cast<QVDbLayerTableRecord*>(reference.layer.openObject(QVDB::kForRead)) != nullptr)
      continue;
    refuse(QVDB::XmlLoaderMessages::kLayerNoLayer, reference.entity->publicObject(), reference.handle);
    reference.entity->setLayer(QVDbObjectId(), false);
  }
  layerReferences.clear();
}

void XmlfileSAXHandler::refuse(const char* message, const QVDbObject* object, std::uint64_t handle) {
  ++counts.refused;
  Log::Get("core")->error(QVDB::XmlLoaderMessages::kRefusedLog, message, elementOf(object).c_str(),
                          static_cast<unsigned long long>(handle));
}

std::string elementOf(const QVDbObject* object) {
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  return cls != nullptr ? Log::wconv(cls->xmlName().c_str()) : std::string("?");
}

void XmlfileSAXHandler::unbind(QVDbObject* object) {
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  if (impl == nullptr)
    return;
  auto* stub = static_cast<QVDbStub*>(impl->objectId());
  if (stub != nullptr && stub->getObject() == object) {
    stub->setObject(nullptr);
    --counts.objects;
  }
  *impl->objectIdPtr() = QVDbObjectId();
  impl->setDatabase(nullptr);
}

std::size_t XmlfileSAXHandler::capped(std::uint64_t announced, std::size_t itemBytes) const {
  std::uint64_t left = fileSize;
  if (parser != nullptr) {
    const long consumed = QVXml::xmlByteConsumed(static_cast<xmlParserCtxtPtr>(parser));
    if (consumed > 0)
      left = static_cast<std::uint64_t>(consumed) < fileSize ? fileSize - static_cast<std::uint64_t>(consumed) : 0;
  }
  const std::uint64_t most = left / std::max<std::size_t>(itemBytes, 1);
  return static_cast<std::size_t>(std::min(announced, most));
}

}  // namespace XmlProcessor
