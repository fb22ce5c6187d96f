/*
 * Builds draw-order tables, groups, spatial filters, layer indexes and layer filters from their
 * XML elements. The functions at the end each start one processor through itemOf, for some classes
 * only after a registration check. An object processor's onStart first offers a child element to
 * the shared handling and tries its own names only when no processor comes back. Most values go
 * straight into m_pImpl, but the matrices of a spatial filter and the fields of a layer index
 * entry are collected and stored in onEnd. Layer indexes nest: DbLayerIndex starts an Entry, which
 * can start a DbIdBuffer.
 */
#include "XmlLoader/XmlGroupsAndFilters.h"

#include "Dictionaries/DbGroupImpl.h"
#include "Objects/DbIdBufferImpl.h"
#include "Objects/DbLayerFilterImpl.h"
#include "Objects/DbLayerIndexImpl.h"
#include "Objects/DbSortentsTableImpl.h"
#include "Objects/DbSpatialFilterImpl.h"
#include "XmlLoader/XmlDbObject.h"
#include "XmlLoader/XmlDictionary.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbGroup.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Db/DbSortentsTable.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Logger/Log.h>

#include <vector>

namespace XmlProcessor {
namespace {

// Room for `announced` items in `array`; an announced count only hints, the
// items come from their own elements.
template <class A>
void reserveFor(XmlfileSAXHandler* handler, A& array, int attributeCount, const char** attributes) {
  // Only capacity changes, never the size: a count of 1000 followed by three items still gives
  // three. The count goes through handler->capped first, so the number in the file does not set
  // the allocation directly.
  const unsigned announced = readTemporary<unsigned>(handler, attributeCount, attributes);
  array.reserve(static_cast<unsigned>(handler->capped(announced, 8)));
}

// Fills the table's map between entities and sort handles, one "IdHandleMap" element per pair.
class DbSortentsTable : public DbDictionaryItem<QVDbSortentsTable, QVDbSortentsTableImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Shared elements that have a processor of their own end here; for the rest null comes back
    // and the names below are tried. The other dictionary items in these processors follow the
    // same order.
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "OwnerBlockId")) {
      m_pImpl->setOwnerBlockId(handleId(handler, attributeCount, attributes));
    } else if (is(name, "IdHandleMap")) {
      unsigned long entity = 0;
      unsigned long sortHandle = 0;
      // The entity comes first in the pair and the sort handle second; swapping them would turn
      // sort handles into object ids.
      handler->filer->ReadUInt64HexPair(entity, sortHandle, attributeCount, attributes);
      // The map is keyed by object id, so the entity's handle is resolved before the lookup. Given
      // the pairs (2A, 10) and (2A, 11), the second finds 2A in the map and is skipped, leaving
      // 10.
      const QVDbSoftPointerId id = handler->idOf(entity);
      // The first sort handle read for an entity stays.
      if (m_pImpl->entityMap().count(id) == 0)
        m_pImpl->updateHandleMaps(QVDbHandle(static_cast<std::uint64_t>(sortHandle)), id);
    }
    return nullptr;
  }
};

// Writes into the group's fields directly instead of through its public methods. Entity ids keep
// the order of the file, and an id given twice is stored twice.
class DbGroup : public DbDictionaryItem<QVDbGroup, QVDbGroupImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    QVDbGroupImpl& group = *m_pImpl;
    if (is(name, "Description"))
      handler->filer->ReadString(group.m_description, attributeCount, attributes);
    else if (is(name, "Flags"))
      handler->filer->ReadInt16(group.m_flags, attributeCount, attributes);
    else if (is(name, "Selectable"))
      handler->filer->ReadBool(group.m_selectable, attributeCount, attributes);
    else if (is(name, "EntitiesSize"))
      reserveFor(handler, group.m_entityIds, attributeCount, attributes);
    // The entities' own reactor lists already name the group: appended as
    // they come, without the group's duplicate check and reactor.
    else if (is(name, "EntityId"))
      group.m_entityIds.push_back(handleId(handler, attributeCount, attributes));
    return nullptr;
  }
};

// The first three rows of `matrix`, four values a row, from `values`; rows
// the values do not reach keep what they hold.
void setRows(QVGeMatrix3d& matrix, const std::vector<double>& values) {
  // Value k goes to row k / 4, column k % 4, so k = 5 lands in row 1, column 1. The limit of 12
  // keeps the fourth row out of reach and ignores surplus values; with only six values, row 1 is
  // changed in its first two columns and row 2 not at all.
  for (std::size_t k = 0; k < values.size() && k < 12; ++k)
    matrix[static_cast<unsigned>(k / 4)][k % 4] = values[k];
}

// Reads the boundary, the clip planes and two matrices of a spatial filter. Flags and depths are
// independent: "FrontClipZ" is stored whether or not "ClippingFront" is on, and likewise for the
// back. Points are appended in file order, which is the order of the boundary's vertices.
class DbSpatialFilter : public DbDictionaryItem<QVDbSpatialFilter, QVDbSpatialFilterImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    QVDbSpatialFilterImpl& filter = *m_pImpl;
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "PointsSize"))
      reserveFor(handler, filter.m_points, attributeCount, attributes);
    else if (is(name, "Point"))
      filter.m_points.push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    else if (is(name, "Normal"))
      filer.ReadVector3d(filter.m_normal, attributeCount, attributes);
    else if (is(name, "BasePoint"))
      filer.ReadPoint3d(filter.m_origin, attributeCount, attributes);
    else if (is(name, "Enabled"))
      filer.ReadBool(filter.m_enabled, attributeCount, attributes);
    else if (is(name, "ClippingFront"))
      filer.ReadBool(filter.m_clippingFront, attributeCount, attributes);
    else if (is(name, "FrontClipZ"))
      filer.ReadDouble(filter.m_frontClip, attributeCount, attributes);
    else if (is(name, "ClippingBack"))
      filer.ReadBool(filter.m_clippingBack, attributeCount, attributes);
    else if (is(name, "BackClipZ"))
      filer.ReadDouble(filter.m_backClip, attributeCount, attributes);
    else if (is(name, "InverseBlockRefXForm"))
      m_inverseBlock.push_back(readTemporary<double>(handler, attributeCount, attributes));
    else if (is(name, "ToClipSpace"))
      m_clipSpace.push_back(readTemporary<double>(handler, attributeCount, attributes));
    else if (is(name, "InvertedClip"))
      filer.ReadBool(filter.m_inverted, attributeCount, attributes);
    else if (is(name, "InvertedClipPoint"))
      filter.m_invertedPoints.push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    return nullptr;
  }

  // Each matrix element carries a single number whose place follows from how many came before it,
  // so the two lists are gathered first and laid out here. The base class's own ending runs first.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbDictionaryItem::onEnd(handler, name);
    setRows(m_pImpl->m_inverseBlock, m_inverseBlock);
    setRows(m_pImpl->m_clipSpace, m_clipSpace);
  }

 private:
  // One list per matrix, so that the values of both may come interleaved without disturbing each
  // other's positions.
  std::vector<double> m_inverseBlock;
  std::vector<double> m_clipSpace;
};

// The id list of one layer index entry. It is no dictionary item and takes no key, so it calls
// onCreate and commonChild itself where the others call itemChild.
class DbIdBuffer : public TDbObject<QVDbIdBuffer, QVDbIdBufferImpl> {
 public:
  using TDbObject::TDbObject;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // Has to come before anything touches m_pImpl below. The flag stops onCreate from being called
    // again for children that follow once the reactors are complete.
    if (!m_reactorsComplete)
      onCreate(handler, name, attributeCount, attributes);
    if (std::unique_ptr<IBase> child = commonChild(handler, name, attributeCount, attributes))
      return child;
    // readOver is handed the byte the object holds now, so the read starts from that value and not
    // from zero.
    if (is(name, "UnkU8"))
      m_pImpl->setLeadingByte(readOver(handler, m_pImpl->leadingByte(), attributeCount, attributes));
    else if (is(name, "SoftPointer"))
      m_pImpl->ids().push_back(handleId(handler, attributeCount, attributes));
    return nullptr;
  }
};

// An object element of a class the start-up did not register is left out
// with its subtree.
template <class T>
bool registered(const char* element) {
  // A null class descriptor is the sign that the class was not registered. The warning names the
  // element, as nothing else tells that its content was passed over.
  if (T::desc() != nullptr)
    return true;
  Log::Get("core")->warn(QVDB::XmlLoaderMessages::kClassNotRegisteredLog, element);
  return false;
}

// Collects one entry of a layer index and adds it to the index when the element ends, so its
// children may come in any order. It does not own the index, which has to outlive it.
class Entry : public DbObject {
 public:
  explicit Entry(QVDbLayerIndexImpl* index) : m_index(index) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Name")) {
      handler->filer->ReadString(m_name, attributeCount, attributes);
    } else if (is(name, "Id")) {
      unsigned long handle = 0;
      // The handle is what ties the entry to its buffer: the nested DbIdBuffer is not told which
      // entry it belongs to. An entry may therefore name a buffer without containing its element.
      handler->filer->ReadHandle(handle, attributeCount, attributes);
      m_bufferHandle = handle;
      m_buffer = handler->idOf(m_bufferHandle);
    } else if (is(name, "Entries")) {
      // Taken as the file gives it and not compared with the number of ids in the buffer.
      handler->filer->ReadUInt32(m_count, attributeCount, attributes);
    } else if (is(name, "QvDbIdBuffer") && registered<QVDbIdBuffer>(name)) {
      // The name is tested before registered(), so the warning is logged only for an id buffer
      // element and not for every other child.
      return made(std::make_unique<DbIdBuffer>(handler), handler, attributeCount, attributes);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler*, const char*) override {
    // An item is added even if children were missing; it then has an empty name, a default id or a
    // count of 0.
    QVDbLayerIndexImpl::Item item;
    item.name = m_name;
    // Read as unsigned but held signed: 5 stays 5, while 4294967295 is stored as -1.
    item.count = static_cast<std::int32_t>(m_count);
    item.idBuffer = m_buffer;
    m_index->items().push_back(item);
  }

 private:
  QVDbLayerIndexImpl* m_index;
  QVDB::String m_name;
  std::uint64_t m_bufferHandle = 0;
  QVDbObjectId m_buffer;
  unsigned m_count = 0;
};

// Reads the time stamp itself and leaves each "Entry" to a processor of its own. Entries are
// appended as they end, so the items keep the order of the file.
class DbLayerIndex : public DbDictionaryItem<QVDbLayerIndex, QVDbLayerIndexImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "UpdatedAt"))
      m_pImpl->lastUpdated().setJulianFraction(readTemporary<double>(handler, attributeCount, attributes));
    else if (is(name, "EntriesSize"))
      reserveFor(handler, m_pImpl->items(), attributeCount, attributes);
    else if (is(name, "Entry"))
      return std::make_unique<Entry>(m_pImpl);
    return nullptr;
  }
};

// The layers are kept as names, in file order and with repeats; none is looked up in the database
// here.
class DbLayerFilter : public DbDictionaryItem<QVDbLayerFilter, QVDbLayerFilterImpl> {
 public:
  using DbDictionaryItem::DbDictionaryItem;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = itemChild(handler, name, attributeCount, attributes))
      return child;
    if (is(name, "LayersFilterSize"))
      reserveFor(handler, m_pImpl->layers(), attributeCount, attributes);
    else if (is(name, "LayerFilter"))
      m_pImpl->layers().push_back(readTemporary<QVDB::String>(handler, attributeCount, attributes));
    return nullptr;
  }
};

// The common way to start a processor P for an object stored under `key` in its dictionary; made()
// receives the new processor with the element's attributes.
template <class P>
std::unique_ptr<IBase> itemOf(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                              const char** attributes) {
  return made(std::make_unique<P>(handler, key), handler, attributeCount, attributes);
}

// P is the processor and T the database class whose registration decides. The check comes before P
// is constructed, so for an unregistered class no processor exists and null is returned. `element`
// serves only the log message.
template <class P, class T>
std::unique_ptr<IBase> registeredItemOf(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                        const char** attributes, const char* element) {
  if (!registered<T>(element))
    return nullptr;
  return itemOf<P>(handler, key, attributeCount, attributes);
}

}  // namespace

// Draw-order tables and groups start without a registration check, unlike the filters and indexes
// below.
std::unique_ptr<IBase> sortentsTableItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                         const char** attributes) {
  return itemOf<DbSortentsTable>(handler, key, attributeCount, attributes);
}

std::unique_ptr<IBase> groupItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                 const char** attributes) {
  return itemOf<DbGroup>(handler, key, attributeCount, attributes);
}

// The element name is passed as a literal because this function receives only the key; it has to
// match the element this function is dispatched for, or the warning would name the wrong one.
std::unique_ptr<IBase> spatialFilterItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                         const char** attributes) {
  return registeredItemOf<DbSpatialFilter, QVDbSpatialFilter>(handler, key, attributeCount, attributes,
                                                               "QvDbSpatialFilter");
}

std::unique_ptr<IBase> layerIndexItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                      const char** attributes) {
  return registeredItemOf<DbLayerIndex, QVDbLayerIndex>(handler, key, attributeCount, attributes,
                                                         "QvDbLayerIndex");
}

std::unique_ptr<IBase> layerFilterItem(XmlfileSAXHandler* handler, const QVDB::String& key, int attributeCount,
                                       const char** attributes) {
  return registeredItemOf<DbLayerFilter, QVDbLayerFilter>(handler, key, attributeCount, attributes,
                                                           "QvDbLayerFilter");
}

}  // namespace XmlProcessor
