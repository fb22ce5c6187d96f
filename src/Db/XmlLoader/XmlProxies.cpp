// The processors of proxy objects and proxy entities and of the list of
// proxies. Both kinds keep the same data: the class by name and number, the
// versions, the data and string data as bytes with exact bit sizes, the ids
// the data refer to, and, for data of DXF form, the groups the writer lists
// one by one. Sizes that precede the data only reserve room, never more
// than the input left can hold; a bit size is cut to the bytes that came.
#include "Dxf/DbProxyEntityImpl.h"
#include "Dxf/DbProxyObjectImpl.h"
#include "XmlLoader/XmlClassRecords.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlProxyObjects.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/DxfCode.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/ProxyClass.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace XmlProcessor {
namespace {

using namespace QVDB::XmlLoaderMessages;

constexpr char kBinaryData[] = "BinaryData";
constexpr char kStringData[] = "StringData";
constexpr char kDxfGroup[] = "ProxyDxfUnknownData";
constexpr char kEvalGraph[] = "QvDbEvalGraph";
// The shortest "Id" child the writer makes.
constexpr std::size_t kSmallestId = 24;

// A nested evaluation graph: the dispatch's processor, entered in no
// dictionary; skipped while there is none.
std::unique_ptr<IBase> evalGraph(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  ItemFactory make = itemFactory(kEvalGraph);
  return make != nullptr ? make(handler, QVDB::String(), attributeCount, attributes) : nullptr;
}

// An "Id": the writer nests the evaluation graph it names inside it.
class ProxyId : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    return is(name, kEvalGraph) ? evalGraph(handler, attributeCount, attributes) : nullptr;
  }
};

// One group of data of DXF form as the writer lists it.
struct DxfGroup {
  int code = 0;
  QVDB::String text;
  QVDB::BinaryData chunk;
};

// "ProxyDxfUnknownData": a chunk's bytes come in a child of their own.
class DxfGroupChild : public Base {
 public:
  DxfGroupChild(DxfGroup* group, std::string key) : m_pGroup(group), m_blockKey(std::move(key)) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int, const char**) override {
    if (is(name, kBinaryData))
      handler->blocks.setKey(m_blockKey.c_str());
    return nullptr;
  }
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    if (QVDB::BinaryData* block = handler->blocks.getData(m_blockKey.c_str())) {
      m_pGroup->chunk = *block;
      handler->blocks.clear(m_blockKey.c_str());
    }
  }

 private:
  DxfGroup* m_pGroup;
  std::string m_blockKey;
};

bool isText(int type) {
  return type == QVDxfCode::Name || type == QVDxfCode::String || type == QVDxfCode::LayerName ||
         type == QVDxfCode::Handle;
}

bool isId(int type) { return type >= QVDxfCode::ObjectId && type <= QVDxfCode::HardOwnershipId; }

// A chunk's length is kept in 16 bits.
constexpr std::size_t kMaxChunk = 0xFFFF;

// One stream of kept data: the declared bit size and the key of its block.
struct KeptStream {
  std::uint64_t bits = 0;
  // The zero bytes the bit size asks for, as far as the input could hold
  // them.
  std::size_t zeroBytes = 0;
  std::string key;

  // False when the bytes of `declared` bits do not fit in 32 bits.
  bool declare(XmlfileSAXHandler* handler, std::uint64_t declared) {
    const std::uint64_t bytes = declared / 8 + (declared % 8 != 0 ? 1 : 0);
    if (bytes > std::numeric_limits<std::uint32_t>::max())
      return false;
    bits = declared;
    zeroBytes = handler->capped(bytes, 1);
    return true;
  }

  // The block when one came, else the zero bytes; the bit size at most
  // eight times the bytes held.
  void finish(XmlfileSAXHandler* handler, QVDB::BitBinaryData& data) {
    if (QVDB::BinaryData* block = handler->blocks.getData(key.c_str())) {
      const std::size_t length = block->size();
      data.setBitSize(std::min<std::uint64_t>(bits, 8ull * length));
      data.resize(static_cast<unsigned>(length), 0);
      if (length != 0)
        std::memcpy(data.data(), block->data(), length);
      handler->blocks.clear(key.c_str());
    } else if (bits != 0) {
      data.setBitSize(std::min<std::uint64_t>(bits, 8ull * zeroBytes));
    }
  }
};

// The kept data of one proxy while its element is open.
class ProxyData {
 public:
  QVDB::String className;
  std::uint32_t classNumber = 0;

  void setKeys(IBase& owner) {
    m_data.key = owner.binCDataKey(kBinaryData);
    m_strings.key = owner.binCDataKey(kStringData);
    m_groupKey = owner.binCDataKey(kDxfGroup);
  }

  // The child `name`; `handled` tells whether it was one of the proxy's.
  std::unique_ptr<IBase> child(XmlfileSAXHandler* handler, QVProxyStuff& stuff, const char* name,
                               int attributeCount, const char** attributes, bool& handled) {
    const QVDbXmlFiler& filer = *handler->filer;
    handled = true;
    if (is(name, "ClassId")) {
      filer.ReadUInt32(classNumber, attributeCount, attributes);
    } else if (is(name, "ProxyClassName")) {
      filer.ReadString(className, attributeCount, attributes);
    } else if (is(name, "DwgVer")) {
      short version = static_cast<short>(stuff.dataVersion());
      filer.ReadInt16(version, attributeCount, attributes);
      stuff.setDataVersion(static_cast<QVDB::AcDbDwgVersion>(static_cast<unsigned short>(version)));
    } else if (is(name, "MaintReleaseVer")) {
      int maintenance = static_cast<int>(stuff.maintenanceVersion());
      filer.ReadInt32(maintenance, attributeCount, attributes);
      stuff.setMaintenanceVersion(maintenance);
    } else if (is(name, "OrigDataFormatIsDxf")) {
      bool dxf = stuff.originalDataFormatIsDxf();
      filer.ReadBool(dxf, attributeCount, attributes);
      stuff.setOriginalDataFormatIsDxf(dxf);
    } else if (is(name, "DataBitSize")) {
      m_bitsDeclared = true;
      m_tooLong |= !m_data.declare(handler, readBits(handler, attributeCount, attributes));
    } else if (is(name, "BinaryDataSize")) {
      reserve(handler, stuff.binaryData(), readTemporary<unsigned>(handler, attributeCount, attributes));
    } else if (is(name, kBinaryData)) {
      handler->blocks.setKey(m_data.key.c_str());
    } else if (is(name, "StringDataBitSize")) {
      m_tooLong |= !m_strings.declare(handler, readBits(handler, attributeCount, attributes));
    } else if (is(name, "StringDataSize")) {
      reserve(handler, stuff.stringData(), readTemporary<unsigned>(handler, attributeCount, attributes));
    } else if (is(name, kStringData)) {
      handler->blocks.setKey(m_strings.key.c_str());
    } else if (is(name, "IdsSize")) {
      const unsigned count = readTemporary<unsigned>(handler, attributeCount, attributes);
      stuff.ids().reserve(static_cast<unsigned>(handler->capped(count, kSmallestId)));
    } else if (is(name, "Id")) {
      const QVDbObjectId id = handleId(handler, attributeCount, attributes);
      const int type = readInt(handler, "refType", attributeCount, attributes);
      stuff.ids().push_back(QVDbTypedId(id, static_cast<QVDB::ReferenceType>(type)));
      return std::make_unique<ProxyId>();
    } else if (is(name, kEvalGraph)) {
      return evalGraph(handler, attributeCount, attributes);
    } else if (is(name, kDxfGroup)) {
      DxfGroup& group = m_groups.emplace_back();
      group.code = readInt(handler, "code", attributeCount, attributes);
      filer.ReadString(group.text, "value", attributeCount, attributes);
      return std::make_unique<DxfGroupChild>(&group, m_groupKey);
    } else {
      handled = false;
    }
    return nullptr;
  }

  // Whether the bytes of a bit size cannot be counted in 32 bits.
  bool tooLong() const { return m_tooLong; }
  // The blocks of a refused proxy.
  void drop(XmlfileSAXHandler* handler) {
    handler->blocks.clear(m_data.key.c_str());
    handler->blocks.clear(m_strings.key.c_str());
  }

  // The data taken from their blocks, or built from the groups of DXF form.
  void finish(XmlfileSAXHandler* handler, QVProxyStuff& stuff) {
    const bool blockCame = handler->blocks.hasData(m_data.key.c_str());
    m_data.finish(handler, stuff.binaryData());
    m_strings.finish(handler, stuff.stringData());
    // Data of DXF form without bits come as their groups, none or more.
    if (!blockCame && (!m_groups.empty() || (stuff.originalDataFormatIsDxf() && !m_bitsDeclared)))
      packGroups(stuff);
  }

 private:
  static std::uint64_t readBits(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
    unsigned long bits = 0;
    handler->filer->ReadUInt64(bits, attributeCount, attributes);
    return bits;
  }

  // A signed attribute through a temporary that starts at 0.
  static int readInt(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) {
    int value = 0;
    handler->filer->ReadInt32(value, name, attributeCount, attributes);
    return value;
  }

  static void reserve(XmlfileSAXHandler* handler, QVDB::BinaryData& data, unsigned announced) {
    data.reserve(static_cast<unsigned>(handler->capped(announced, 1)));
  }

  // The groups in the layout a DXF read keeps them in: each code, then its
  // value (texts in the string data, ids in the proxy's id list), and a
  // zero code at the end.
  void packGroups(QVProxyStuff& stuff) {
    QVDwgStream data;
    QVDwgR21Stream strings;
    stuff.binaryData().clear();
    stuff.stringData().clear();
    data.OpenW(&stuff.binaryData());
    strings.OpenW(&stuff.stringData());
    for (const DxfGroup& group : m_groups) {
      if (group.code == 0)
        break;
      // Only the kinds the writer lists one by one: any other kind would
      // need a value the element does not carry.
      const int type = group.code > 0 && group.code <= 0x7FFF ? QVDxfCode::GetType(group.code) : QVDxfCode::Unknown;
      const bool text = isText(type);
      const bool chunk = type == QVDxfCode::BinaryChunk && group.chunk.size() <= kMaxChunk;
      if (!text && !chunk && !isId(type))
        continue;
      data.WriteInt16(static_cast<short>(group.code));
      if (text) {
        strings.WriteString(group.text);
      } else if (chunk) {
        data.WriteInt16(static_cast<short>(static_cast<unsigned short>(group.chunk.size())));
        data.WriteBytes(group.chunk.data(), group.chunk.size());
      }
    }
    data.WriteInt16(0);
    const std::uint64_t dataBits = data.InternalTell();
    const std::uint64_t stringBits = strings.InternalTell();
    data.Close();
    strings.Close();
    stuff.binaryData().setBitSize(dataBits);
    stuff.stringData().setBitSize(stringBits);
  }

  KeptStream m_data;
  KeptStream m_strings;
  std::string m_groupKey;
  // Stable addresses: each group's child processor fills its own.
  std::deque<DxfGroup> m_groups;
  bool m_tooLong = false;
  bool m_bitsDeclared = false;
};

// The proxy's class: the listed class of its name, else a new record filed
// under its number.
void attachClass(XmlfileSAXHandler* handler, QVProxyStuff& stuff, const ProxyData& data, bool entity) {
  QVDbDatabaseImpl* db = handler->db;
  if (db->hasClass(data.className)) {
    stuff.setOriginalClass(db->classAt(data.className));
    return;
  }
  auto record = std::make_unique<QVProxyClass>();
  record->setName(data.className);
  record->setItemClassId(entity ? QVProxyClass::kEntityItemClassId : QVProxyClass::kObjectItemClassId);
  stuff.setOriginalClass(fileClass(handler, std::move(record), data.classNumber));
}

// ------------------------------------------------------------ proxy object

class DbProxyObject : public DbDictionaryItem<QVDbProxyObject, QVDbProxyObjectImpl> {
 public:
  DbProxyObject(XmlfileSAXHandler* handler, const QVDB::String& key) : DbDictionaryItem(handler, key) {}

  void readAttributes(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) override {
    DbDictionaryItem::readAttributes(handler, attributeCount, attributes);
    handler->filer->ReadString(m_data.className, "proxyClassName", attributeCount, attributes);
    m_data.setKeys(*this);
  }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    bool handled = false;
    return m_data.child(handler, *m_pImpl, name, attributeCount, attributes, handled);
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    if (m_data.tooLong()) {
      refuseEntered(handler);
      return;
    }
    DbDictionaryItem::onEnd(handler, name);
    m_data.finish(handler, *m_pImpl);
    attachClass(handler, *m_pImpl, m_data, false);
  }

 private:
  // Out again of the dictionary it was entered in, then off its id.
  void refuseEntered(XmlfileSAXHandler* handler) {
    handler->refuse(kProxyDataTooLong, m_pObject, m_handle);
    m_data.drop(handler);
    auto& waiting = handler->anonymous;
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&](const XmlfileSAXHandler::AnonymousEntry& entry) {
                                   return entry.object == m_pObject;
                                 }),
                  waiting.end());
    if (m_registered && !m_key.isEmpty() && m_key.c_str()[0] != L'*') {
      QVDbObjectId owner = handler->idOf(m_ownerHandle);
      if (auto* dictionary = dynamic_cast<QVDbDictionary*>(owner.openObject(QVDB::kForWrite)))
        dictionary->remove(m_pObject->objectId());
    }
    handler->unbind(m_pObject);
  }

  ProxyData m_data;
};

// ------------------------------------------------------------ proxy entity

class DbProxyEntity : public DbEntity<QVDbProxyEntity, QVDbProxyEntityImpl> {
 public:
  // `listed`: read from the list of proxies or from a dictionary (under
  // `key`), where the owner may be any object.
  DbProxyEntity(XmlfileSAXHandler* handler, bool listed, const QVDB::String& key = QVDB::String())
      : DbEntity(handler), m_listed(listed), m_key(key) {}

  void readAttributes(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) override {
    DbEntity::readAttributes(handler, attributeCount, attributes);
    m_data.setKeys(*this);
  }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    bool handled = false;
    return m_data.child(handler, *m_pImpl, name, attributeCount, attributes, handled);
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    if (m_data.tooLong()) {
      handler->refuse(kProxyDataTooLong, m_pObject, m_handle);
      m_data.drop(handler);
      handler->unbind(m_pObject);
      return;
    }
    if (m_listed && !ownedByBlockRecord(handler)) {
      // A proxy entity some other object owns keeps that owner.
      onDestroy(handler, name);
      if (!handler->bind(m_pObject, m_handle)) {
        m_data.drop(handler);
        return;
      }
      enterInDictionary(handler, m_pObject, m_handle, handler->idOf(m_ownerHandle), m_key);
      takeGraphics(handler);
    } else {
      DbEntity::onEnd(handler, name);
      if (m_pObject->objectId().isNull()) {
        m_data.drop(handler);
        return;
      }
    }
    m_data.finish(handler, *m_pImpl);
    attachClass(handler, *m_pImpl, m_data, true);
  }

 private:
  bool ownedByBlockRecord(XmlfileSAXHandler* handler) const {
    const QVDbObjectId owner = handler->idOf(m_ownerHandle);
    return !owner.isNull() && dynamic_cast<QVDbBlockTableRecord*>(owner.openObject(QVDB::kForRead)) != nullptr;
  }

  bool m_listed;
  QVDB::String m_key;
  ProxyData m_data;
};

std::unique_ptr<IBase> blockProxyEntity(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  return made(std::make_unique<DbProxyEntity>(handler, false), handler, attributeCount, attributes);
}

[[maybe_unused]] const bool kRegistered = registerEntities({{"QvDbProxyEntity", &blockProxyEntity}});

}  // namespace

std::unique_ptr<IBase> proxyObjectItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes) {
  return made(std::make_unique<DbProxyObject>(handler, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> proxyEntityItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes) {
  return made(std::make_unique<DbProxyEntity>(handler, true, key), handler, attributeCount, attributes);
}

std::unique_ptr<IBase> DbProxyObjects::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                               const char** attributes) {
  if (is(name, "QvDbProxyObject"))
    return proxyObjectItem(handler, QVDB::String(), attributeCount, attributes);
  if (is(name, "QvDbProxyEntity"))
    return made(std::make_unique<DbProxyEntity>(handler, true), handler, attributeCount, attributes);
  return nullptr;
}

}  // namespace XmlProcessor
