// The processors shared by every object element of the XML form: the common
// attributes and children of objects (TDbObject), of entities (DbEntity) and
// of symbol-table records (TDbSymbolTableRecord). The processor of one class
// derives from one of them and adds only its own children in its onStart,
// after the common pattern (commonChild).
//
// Every handle met becomes an id with creation allowed, so references in
// either direction meet the same id: an element that comes later binds its
// object to the stub the reference made.
#pragma once

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlLoaderMessages.h"
#include "XmlLoader/XmlProcessor.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbEntity.h>
#include <QV/Logger/Log.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QVDbObjectImpl;

namespace XmlProcessor {

// Names of the children every object element may carry.
inline constexpr char kReactorId[] = "ReactorId";
inline constexpr char kExtensionDictionary[] = "QvDbDictionary";
inline constexpr char kXData[] = "XData";
inline constexpr char kRoundTripData[] = "RoundTripData";

// The processors of the children every object may have: its extension
// dictionary (XmlDictionary.cpp) and its extended data
// (XmlExtendedData.cpp). Null when `name` is neither or not announced.
std::unique_ptr<IBase> extensionDictionaryChild(XmlfileSAXHandler* handler, QVDbObjectImpl* owner, int attributeCount,
                                                const char** attributes);
std::unique_ptr<IBase> extendedDataChild(QVDbObjectImpl* owner);
// Gives the object an empty extended-data store.
void emptyExtendedData(QVDbObjectImpl* owner);

template <class T, class TImpl>
class TDbObject : public IBase {
 public:
  explicit TDbObject(XmlfileSAXHandler* handler) {
    m_key[0] = 0;
    QVRxObject* made = T::pseudoConstructor();
    m_pObject = dynamic_cast<T*>(made);
    if (m_pObject == nullptr) {
      delete made;
      throw std::logic_error(QVDB::XmlLoaderMessages::kNoObjectOfClass);
    }
    // From here on the database frees the object, whatever the element does.
    handler->db->takeOwnership(m_pObject);
    m_pImpl = dynamic_cast<TImpl*>(QVDbObjectImpl::getImpl(m_pObject));
    if (m_pImpl == nullptr)
      throw std::logic_error(QVDB::XmlLoaderMessages::kNoImplementationOfClass);
  }

  T* object() const { return m_pObject; }
  TImpl* impl() const { return m_pImpl; }
  std::uint64_t handle() const { return m_handle; }
  std::uint64_t ownerHandle() const { return m_ownerHandle; }
  // False once the element was refused (handle 0 or taken).
  bool bound() const { return m_bound; }


  // The reactors and the children every object may have.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    TDbObject::onCreate(handler, name, attributeCount, attributes);
    return commonChild(handler, name, attributeCount, attributes);
  }

  // The object end of non-entities and records: the finish, the id, the owner.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    onDestroy(handler, name);
    if (!handler->bind(m_pObject, m_handle))
      return;
    m_pObject->setOwnerId(handler->idOf(m_ownerHandle));
  }

  // The object finish: reactors read, extended data announced, then the
  // flag word.
  void onDestroy(XmlfileSAXHandler* handler, const char*) override {
    // Announced extended data stays announced, with no items.
    if (m_hasXdata && !m_pImpl->hasXDataStore())
      emptyExtendedData(m_pImpl);
    for (std::uint64_t reactor : m_reactors)
      if (reactor != 0)
        m_pImpl->reactors().push_back(handler->idOf(reactor));
    m_reactors.clear();
    // The object's flag word, not a record's flags of the same name. The
    // proxy mark stays the class's own.
    QVDbObjectImpl* object = m_pImpl;
    std::uint32_t flags = m_objectFlags & ~(QVDbObjectImpl::kHasDsData | QVDbObjectImpl::kProxy);
    if (m_hasDsData)
      flags |= QVDbObjectImpl::kHasDsData;
    flags |= object->QVDbObjectImpl::flags() & QVDbObjectImpl::kProxy;
    object->QVDbObjectImpl::setFlags(flags);
  }

  // The reactor children.
  void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) override {
    if (m_reactorCount == 0 || m_reactorsComplete || std::strcmp(name, kReactorId) != 0)
      return;
    unsigned long reactor = 0;
    handler->filer->ReadHandle(reactor, attributeCount, attributes);
    m_reactors.push_back(reactor);
    if (m_reactors.size() >= m_reactorCount && m_bAttIsRead)
      m_reactorsComplete = true;
  }

  void readAttributes(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (!m_bAttIsRead) {
      unsigned long value = 0;
      filer.ReadHandle(value, attributeCount, attributes);
      m_handle = value;
      filer.ReadUInt32Hex(m_objectFlags, "objectFlags", attributeCount, attributes);
      value = 0;
      filer.ReadHandle(value, "ownerId", attributeCount, attributes);
      m_ownerHandle = value;
      filer.ReadUInt32(m_reactorCount, "reactorsCount", attributeCount, attributes);
      filer.ReadBool(m_hasDsData, "hasDsData", attributeCount, attributes);
      filer.ReadBool(m_hasXdata, "hasXdata", attributeCount, attributes);
      filer.ReadBool(m_noXDictionary, "noXDictionary", attributeCount, attributes);
      m_bound = handler->bind(m_pObject, m_handle);
      m_bAttIsRead = true;
    }
    if (!m_noXDictionary) {
      unsigned long dictionary = 0;
      filer.ReadUInt64Hex(dictionary, "xDictId", attributeCount, attributes);
      m_xDictHandle = dictionary;
    }
    if (m_reactorCount == 0)
      m_reactorsComplete = true;
    else
      m_reactors.reserve(handler->capped(m_reactorCount, kSmallestChild));
  }

  const char* binCDataKey(const char* name) override {
    std::snprintf(m_key, sizeof m_key, "%s:0x%" PRIX64, name != nullptr ? name : "", m_handle);
    return m_key;
  }

 protected:
  // The shortest child element the writer makes ("<A v=\"0\"/>"), for the
  // cap on announced counts.
  static constexpr std::size_t kSmallestChild = 8;

  // The extension dictionary and the extended data, under their conditions;
  // null for any other child.
  std::unique_ptr<IBase> commonChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                     const char** attributes) {
    if (!m_noXDictionary && std::strcmp(name, kExtensionDictionary) == 0)
      return extensionDictionaryChild(handler, m_pImpl, attributeCount, attributes);
    if (m_hasXdata && std::strcmp(name, kXData) == 0)
      return extendedDataChild(m_pImpl);
    return nullptr;
  }

  T* m_pObject = nullptr;
  TImpl* m_pImpl = nullptr;
  std::uint64_t m_handle = 0;
  std::uint32_t m_objectFlags = 0;
  std::uint64_t m_ownerHandle = 0;
  bool m_noXDictionary = true;
  bool m_hasDsData = false;
  bool m_hasXdata = false;
  std::uint64_t m_xDictHandle = 0;
  unsigned m_reactorCount = 0;
  bool m_reactorsComplete = false;
  bool m_bAttIsRead = false;
  bool m_bound = false;
  const char* m_rawDataName = kRoundTripData;
  char m_key[256];
  std::vector<std::uint64_t> m_reactors;
};

// Classes whose owners attach them: their entity end appends nothing.
bool attachedByOwner(const QVRxClass* cls);

template <class T, class TImpl>
class DbEntity : public TDbObject<T, TImpl> {
  using Object = TDbObject<T, TImpl>;

 public:
  explicit DbEntity(XmlfileSAXHandler* handler) : Object(handler), m_unlisted(handler->takeUnlisted()) {}

  // The entity end: finish, id and owner, the append to the block record
  // (not for one its owner does not list), the graphics data.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    Object::onDestroy(handler, name);
    if (!handler->bind(this->m_pObject, this->m_handle))
      return;
    const QVDbObjectId owner = handler->idOf(this->m_ownerHandle);
    static_cast<QVDbStub*>(this->m_pObject->objectId())->SetOwner(static_cast<QVDbStub*>(owner));
    if (!m_unlisted && !attachedByOwner(this->m_pObject->isA()) && !appendToOwner(handler, owner))
      return;
    takeGraphics(handler);
  }

  // The children common to entities, until the graphics data ends them.
  void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) override {
    if (!this->m_reactorsComplete)
      Object::onCreate(handler, name, attributeCount, attributes);
    if (m_commonFinished)
      return;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbEntityImpl* impl = this->m_pImpl;
    auto id = [&] {
      unsigned long value = 0;
      filer.ReadHandle(value, attributeCount, attributes);
      return handler->idOf(value);
    };
    if (std::strcmp(name, "EntityColor") == 0) {
      QVCmEntityColor color = impl->entityColorWord();
      if (filer.ReadEntityColor(color, attributeCount, attributes))
        impl->setEntityColorWord(color);
    } else if (std::strcmp(name, "ColorDefId") == 0) {
      impl->setColorBookId(id());
    } else if (std::strcmp(name, "LinetypeScale") == 0) {
      double scale = impl->linetypeScale();
      filer.ReadDouble(scale, attributeCount, attributes);
      impl->setLinetypeScale(scale, false);
    } else if (std::strcmp(name, "EntityFlags") == 0) {
      unsigned char flags = impl->entityFlags();
      filer.ReadUInt8(flags, attributeCount, attributes);
      impl->setEntityFlags(flags);
    } else if (std::strcmp(name, "LayerId") == 0) {
      const QVDbObjectId layer = id();
      impl->setLayer(layer, false);
      if (!layer.isNull())
        handler->layerReferences.push_back({impl, this->m_handle, layer});
    } else if (std::strcmp(name, "LinetypeId") == 0) {
      impl->setLinetype(id(), false);
    } else if (std::strcmp(name, "MaterialId") == 0) {
      impl->setMaterialId(id());
    } else if (std::strcmp(name, "LineweightIndex") == 0) {
      signed char index = impl->lineWeightIndex();
      filer.ReadInt8(index, attributeCount, attributes);
      impl->setLineWeightIndex(index);
    } else if (std::strcmp(name, "PlotStyleNameType") == 0) {
      signed char type = impl->plotStyleNameType();
      filer.ReadInt8(type, attributeCount, attributes);
      impl->setPlotStyleNameType(type);
    } else if (std::strcmp(name, "PlotStyleNameId") == 0) {
      impl->setPlotStyleId(id());
    } else if (std::strcmp(name, "Transparency") == 0) {
      unsigned int word = impl->transparencyWord();
      filer.ReadUInt32(word, attributeCount, attributes);
      impl->setTransparencyWord(word);
    } else if (std::strncmp(name, "VisualStylesId", 14) == 0 && name[14] >= '0' && name[14] <= '2' &&
               name[15] == 0) {
      impl->setVisualStyle(id(), name[14] - '0', false);
    } else if (std::strcmp(name, "GrDataSize") == 0) {
      unsigned int size = 0;
      filer.ReadUInt32(size, attributeCount, attributes);
      impl->getGraphicData().reserve(static_cast<unsigned>(handler->capped(size, 1)));
    } else if (std::strcmp(name, kGrData) == 0) {
      handler->blocks.setKey(kGrData);
      m_commonFinished = true;
    }
  }

 protected:
  static constexpr char kGrData[] = "GrData";

  // The processor pattern of an entity's child: the common children, then
  // the extension dictionary and extended data; null when the child is
  // none of them (the entity's own children are tested next).
  std::unique_ptr<IBase> entityChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                     const char** attributes) {
    if (!m_commonFinished)
      onCreate(handler, name, attributeCount, attributes);
    return Object::commonChild(handler, name, attributeCount, attributes);
  }

  // The "GrData" block read for this entity becomes its graphics data.
  void takeGraphics(XmlfileSAXHandler* handler) {
    if (QVDB::BinaryData* data = handler->blocks.getData(kGrData)) {
      QVDB::BinaryData& graphics = this->m_pImpl->getGraphicData(data->size());
      if (data->size() != 0)
        std::memcpy(graphics.data(), data->data(), data->size());
      handler->blocks.clear(kGrData);
    }
  }

  bool m_commonFinished = false;
  const char* m_grDataName = kGrData;
  // An element of the list of objects no other element holds.
  bool m_unlisted = false;

 private:
  bool appendToOwner(XmlfileSAXHandler* handler, const QVDbObjectId& owner) {
    QVDbBlockTableRecord* record = nullptr;
    if (!owner.isNull())
      record = dynamic_cast<QVDbBlockTableRecord*>(owner.openObject(QVDB::kForWrite));
    if (record == nullptr) {
      handler->refuse(QVDB::XmlLoaderMessages::kOwnerNoBlockRecord, this->m_pObject, this->m_handle);
      handler->unbind(this->m_pObject);
      return false;
    }
    QVDB::ErrorStatus status = QVDB::eOk;
    try {
      status = record->appendAcDbEntity(this->m_pObject);
    } catch (const std::logic_error&) {
      status = QVDB::eInvalidInput;
    }
    if (status != QVDB::eOk) {
      handler->refuse(QVDB::XmlLoaderMessages::kNotAppended, this->m_pObject, this->m_handle);
      handler->unbind(this->m_pObject);
      return false;
    }
    return true;
  }
};

template <class T, class TImpl>
class TDbSymbolTableRecord : public TDbObject<T, TImpl> {
  using Object = TDbObject<T, TImpl>;

 public:
  explicit TDbSymbolTableRecord(XmlfileSAXHandler* handler) : Object(handler) {}

  // The record's common children; the name is stored as read, without the
  // checks of the name setter.
  void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) override {
    if (!this->m_reactorsComplete)
      Object::onCreate(handler, name, attributeCount, attributes);
    const QVDbXmlFiler& filer = *handler->filer;
    if (std::strcmp(name, "Name") == 0) {
      filer.ReadString(m_name, attributeCount, attributes);
      this->m_pImpl->setNameFromFile(m_name);
    } else if (std::strcmp(name, "XRefFlags") == 0) {
      unsigned char flags = 0;
      if (filer.ReadUInt8(flags, attributeCount, attributes)) {
        this->m_pImpl->setFlags(flags);
        m_xrefFlagsRead = true;
      }
      m_xrefFlags = flags;
    } else if (std::strcmp(name, "XRefBlock") == 0) {
      unsigned long block = 0;
      filer.ReadHandle(block, attributeCount, attributes);
      this->m_pImpl->setXrefBlockId(handler->idOf(block));
    }
  }

 protected:
  QVDB::String m_name;
  unsigned char m_xrefFlags = 0;
  bool m_xrefFlagsRead = false;
};

// The processor of a symbol table: it offers its id to the database at once
// (when the database holds none for that table yet) and reads its reactors;
// the kind adds its records.
template <class T, class TImpl>
class DbSymbolTable : public TDbObject<T, TImpl> {
  using Object = TDbObject<T, TImpl>;

 public:
  // `tableId` is the database's id of this kind of table.
  DbSymbolTable(XmlfileSAXHandler* handler, QVDbHardOwnershipId QVDbDatabaseHeader::*tableId)
      : Object(handler), m_tableId(tableId) {}

  // The registration, called with the table's own element.
  void onCreate(XmlfileSAXHandler* handler, const char* name, int attributeCount, const char** attributes) override {
    if (!m_registered)
      Object::onCreate(handler, name, attributeCount, attributes);
    if (m_registered)
      return;
    QVDbHardOwnershipId& id = handler->db->header().*m_tableId;
    if (id.isNull() && this->m_bound)
      id = this->m_pObject->objectId();
    m_registered = true;
  }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    Object::onCreate(handler, name, attributeCount, attributes);
    if (std::unique_ptr<IBase> child = Object::commonChild(handler, name, attributeCount, attributes))
      return child;
    return recordChild(handler, name, attributeCount, attributes);
  }

 protected:
  // The processor of a record element; the records are the kind's.
  virtual std::unique_ptr<IBase> recordChild(XmlfileSAXHandler*, const char*, int, const char**) { return nullptr; }

  bool m_registered = false;

 private:
  QVDbHardOwnershipId QVDbDatabaseHeader::*m_tableId;
};

// A processor of `P` for the element's attributes, or null when the element
// was refused (handle 0 or taken), so that it is skipped.
template <class P>
std::unique_ptr<IBase> made(std::unique_ptr<P> processor, XmlfileSAXHandler* handler, int attributeCount,
                            const char** attributes) {
  processor->readAttributes(handler, attributeCount, attributes);
  if (!processor->bound())
    return nullptr;
  return processor;
}

}  // namespace XmlProcessor
