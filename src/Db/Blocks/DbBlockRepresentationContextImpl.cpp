/*
 * Fills a representation context for one block reference and answers from it. init records the
 * ids, makes sure the cache dictionaries exist, hands the context to the reference, copies the
 * evaluation graph, loads the instance data of the nodes into that copy and maps attribute
 * definitions to attributes. The order matters: the cache step yields the dictionary id that the
 * loading may read from, and the loading needs the graph copy. A reference without an id is kept
 * as a raw pointer, and getBlock then answers null.
 */
#include "Blocks/DbBlockRepresentationContextImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockElement.h>
#include <QV/Db/DbBlockPropertiesTable.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockRepresentationContext.h>
#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDynBlockReference.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockPropertiesTableImpl.h"
#include "Blocks/DbBlockReferenceImpl.h"
#include "Blocks/DbEvalGraphImpl.h"

#include <cwctype>
#include <string>

namespace {

constexpr wchar_t kRepresentation[] = L"AcDbBlockRepresentation";
constexpr wchar_t kAppDataCache[] = L"AppDataCache";
constexpr wchar_t kBlockData[] = L"ACAD_ENHANCEDBLOCKDATA";
constexpr wchar_t kBlockHData[] = L"ACAD_ENHANCEDBLOCKHDATA";
constexpr wchar_t kRepData[] = L"AcDbRepData";
// The two tags are extended-data application names by which originalPathToRepresentationPath
// passes over entities: this one in the representation block, the BEDIT one in the definition.
constexpr wchar_t kArrayActionTag[] = L"AcDbBlockArrayActionTag";
constexpr wchar_t kArrayActionBeditTag[] = L"AcDbBlockArrayActionBEDITTag";

// An object without an id cannot be opened again later, so init has to keep the pointer of such a
// reference; null counts as not resident.
bool isResident(const QVDbObject* object) { return object != nullptr && !object->objectId().isNull(); }

QVDbDictionary* dictionaryEntry(const QVDbDictionary* dictionary, const wchar_t* key, QVDB::OpenMode mode) {
  // A null parent gives null, so that lookups can be nested without a test at each level, as
  // getBlockHData does.
  if (dictionary == nullptr)
    return nullptr;
  QVDbObjectId id;
  if (dictionary->getAt(key, id) != QVDB::eOk || id.isNull())
    return nullptr;
  return dynamic_cast<QVDbDictionary*>(id.openObject(mode));
}

// The entry `key` of `parent` as a dictionary, made (with hard-owned
// entries) when it is missing or something else.
QVDbDictionary* takeOrMakeDictionary(QVDbDictionary* parent, const wchar_t* key) {
  if (QVDbDictionary* found = dictionaryEntry(parent, key, QVDB::kForRead))
    return found;
  auto* made = new QVDbDictionary;
  made->setTreatElementsAsHard(true);
  QVDbObjectId id;
  // When setAt fails the new dictionary has no owner, so it is deleted here and the caller gets
  // null.
  if (parent->setAt(key, made, id) != QVDB::eOk) {
    delete made;
    return nullptr;
  }
  return made;
}

bool hasXData(const QVDbEntity* entity, const wchar_t* app) {
  return ResBufChain(entity->xData(app)) != nullptr;
}

// A key of decimal digits only, read as a node id.
bool nodeIdOf(const wchar_t* key, unsigned long& id) {
  if (key == nullptr || *key == 0)
    return false;
  // "12" gives 1, then 1 * 10 + 2 = 12. "12a" is refused at the letter, and id keeps its former
  // value because it is written only after the whole key has passed.
  unsigned long value = 0;
  for (const wchar_t* c = key; *c != 0; ++c) {
    if (*c < L'0' || *c > L'9')
      return false;
    value = value * 10 + static_cast<unsigned long>(*c - L'0');
  }
  id = value;
  return true;
}

}  // namespace

QVDbBlockRepresentationContextImpl::QVDbBlockRepresentationContextImpl(QVDbBlockRepresentationContext* context)
    : m_pContext(context) {}

QVDbBlockRepresentationContextImpl::~QVDbBlockRepresentationContextImpl() = default;

QVDbBlockRepresentationContext* QVDbBlockRepresentationContextImpl::getRepresentationContext(
    QVDbBlockReference* reference, bool validate) {
  QVDbBlockReferenceImpl* impl = QVDbBlockReferenceImpl::getImpl(reference);
  if (impl == nullptr)
    return nullptr;
  // A reference outside a database is answered without the dictionary test even when validate is
  // set.
  if (!validate || !isResident(reference))
    return impl->representationContext();
  const QVDbObjectId dictionaryId = reference->extensionDictionary();
  if (auto* dictionary = dynamic_cast<QVDbDictionary*>(dictionaryId.openObject(QVDB::kForRead))) {
    QVDbObjectId entry;
    if (dictionary->getAt(kRepresentation, entry) == QVDB::eOk && !entry.isNull())
      return impl->representationContext();
  }
  // Setting null deletes the context, so pointers to it that a caller obtained earlier are invalid
  // from here on.
  impl->setRepresentationContext(nullptr);
  return nullptr;
}

// Copies the last node number, the nodes and the edges into a new graph that replaces the former
// working graph, which ends pointers taken from getGraph before. A null source leaves the working
// graph as it was.
void QVDbBlockRepresentationContextImpl::takeWorkingGraph(const QVDbEvalGraph* graph) {
  const QVDbEvalGraphImpl* source = QVDbEvalGraphImpl::getImpl(graph);
  if (source == nullptr)
    return;
  m_pGraph = std::make_unique<QVDbEvalGraph>();
  QVDbEvalGraphImpl* copy = QVDbEvalGraphImpl::getImpl(m_pGraph.get());
  copy->m_nLastNode = source->m_nLastNode;
  copy->m_nodes = source->m_nodes;
  copy->m_edges = source->m_edges;
}

void QVDbBlockRepresentationContextImpl::init(const QVDbDynBlockReference& dynamicReference,
                                              QVDbBlockReference* reference, QVDbEvalGraph* graph,
                                              bool instanceFlag, bool fromCache) {
  // Only a reference without an id is held by pointer. It has to outlive its use here, since
  // getReference returns this pointer without a further check.
  if (!isResident(reference))
    m_pReference = reference;
  m_referenceId = dynamicReference.blockId();
  m_definitionId = dynamicReference.dynamicBlockTableRecord();
  m_representationId = dynamicReference.anonymousBlockTableRecord();
  QVDbBlockReferenceImpl* referenceImpl = QVDbBlockReferenceImpl::getImpl(reference);
  if (graph != nullptr) {
    m_graphId = graph->objectId();
    // This must come after the definition and representation ids are set, which it reads, and
    // before loadInstanceData, which with fromCache reads the m_blockDataId set here.
    updateCachedData(reference);
    if (referenceImpl != nullptr)
      referenceImpl->setRepresentationContext(m_pContext);
    // A working graph that exists already is kept, so a second init loads its instance data over
    // the earlier state instead of starting from a new copy.
    if (!m_pGraph)
      takeWorkingGraph(graph);
    // The working graph is tied to the representation block when that id is valid, otherwise to
    // the definition.
    if (QVDbEvalGraphImpl* working = QVDbEvalGraphImpl::getImpl(m_pGraph.get()))
      working->m_blockId = m_representationId.isValid() ? m_representationId : m_definitionId;
    loadInstanceData(instanceFlag, fromCache);
    updateBPT();
  } else {
    updateCachedData(reference);
    if (referenceImpl != nullptr)
      referenceImpl->setRepresentationContext(m_pContext);
  }
  updateAttributeMap();
}

void QVDbBlockRepresentationContextImpl::updateCachedData(QVDbBlockReference* reference) {
  QVDbObject* holder = reference;
  // A reference without an id cannot hold the cache, so the first reference listed by the
  // representation block, or by the definition when there is no unerased representation, holds it
  // instead. Without any such reference nothing is stored.
  if (!isResident(reference)) {
    const QVDbObjectId recordId = getRepresentation().isNull() ? m_definitionId : getRepresentation();
    auto* record = recordId.safeOpenObject<QVDbBlockTableRecord>(QVDB::kForRead);
    if (record == nullptr)
      return;
    QVDbObjectIdArray references;
    record->getBlockReferenceIds(references, true);
    if (references.isEmpty())
      return;
    holder = dynamic_cast<QVDbObject*>(references[0].openObject(QVDB::kForRead));
  }
  if (holder == nullptr)
    return;
  if (holder->extensionDictionary().isNull() && holder->createExtensionDictionary() != QVDB::eOk)
    return;
  auto* extension = holder->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
  if (extension == nullptr)
    return;
  QVDbDictionary* representation = takeOrMakeDictionary(extension, kRepresentation);
  QVDbDictionary* cache = representation != nullptr ? takeOrMakeDictionary(representation, kAppDataCache) : nullptr;
  if (cache == nullptr)
    return;
  cache->getAt(kBlockData, m_blockDataId);
  if (m_blockDataId.isNull()) {
    auto* data = new QVDbDictionary;
    data->setTreatElementsAsHard(true);
    // setAt fills in m_blockDataId. After a failure the id is set back to null, so that
    // loadInstanceData finds no dictionary and leaves the nodes as they are.
    if (cache->setAt(kBlockData, data, m_blockDataId) != QVDB::eOk) {
      delete data;
      m_blockDataId = QVDbObjectId();
    }
  }
  QVDbObjectId repDataId;
  // Representation data of the right class is kept untouched, with the block it names; a missing
  // entry or one of another class is replaced below.
  if (representation->getAt(kRepData, repDataId) == QVDB::eOk &&
      dynamic_cast<QVDbBlockRepresentationData*>(repDataId.openObject(QVDB::kForRead)) != nullptr)
    return;
  QVRxClass* dataClass = QVDbBlockRepresentationData::desc();
  auto* repData = dataClass != nullptr ? dynamic_cast<QVDbBlockRepresentationData*>(dataClass->create()) : nullptr;
  if (repData == nullptr)
    return;
  repData->setBlock(m_definitionId);
  QVDbObjectId id;
  if (representation->setAt(kRepData, repData, id) != QVDB::eOk)
    delete repData;
}

void QVDbBlockRepresentationContextImpl::loadInstanceData(bool instanceFlag, bool fromCache) {
  if (!m_pGraph)
    return;
  // The cached data hangs on the holder chosen by updateCachedData, while the other dictionary is
  // looked up through m_referenceId and is only read.
  const QVDbObjectId sourceId = fromCache ? m_blockDataId : getBlockHData();
  auto* source = dynamic_cast<QVDbDictionary*>(sourceId.openObject(QVDB::kForRead));
  if (source == nullptr)
    return;
  std::unique_ptr<QVDbDictionaryIterator> it(source->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    unsigned long nodeId = 0;
    // Keys that are not plain node numbers are skipped, as are nodes that are no block elements
    // and entries that are no xrecords; one such entry does not stop the rest.
    if (!nodeIdOf(it->name(), nodeId))
      continue;
    auto* element = dynamic_cast<QVDbBlockElement*>(m_pGraph->getNode(nodeId, QVDB::kForWrite));
    if (element == nullptr)
      continue;
    auto* record = dynamic_cast<QVDbXrecord*>(it->objectId().openObject(QVDB::kForRead));
    if (record == nullptr)
      continue;
    const ResBufChain chain = rbChainOf(*record);
    element->loadInstanceData(chain.get(), instanceFlag);
  }
  // The connections are updated in a second pass, once all records have been loaded, so that no
  // element works with a neighbour whose data is still to come. The pass also takes in elements
  // that had no record.
  QVArray<unsigned long> nodes;
  m_pGraph->getAllNodes(nodes);
  for (unsigned long nodeId : nodes)
    if (auto* element = dynamic_cast<QVDbBlockElement*>(m_pGraph->getNode(nodeId, QVDB::kForRead)))
      element->updateConnections();
}

void QVDbBlockRepresentationContextImpl::updateAttributeMap() {
  // Cleared first, so that an early return leaves an empty map and no entries of an earlier block.
  m_attributeMap.clear();
  QVDbBlockReference* reference = getReference();
  // A multimap, because several attributes of one reference may carry the same tag.
  std::multimap<QVDB::String, QVDbAttribute*> byTag;
  if (reference != nullptr) {
    std::unique_ptr<QVDbObjectIterator> it(reference->attributeIterator());
    for (; it != nullptr && !it->done(); it->step()) {
      auto* attribute = dynamic_cast<QVDbAttribute*>(it->entity(QVDB::kForRead));
      if (attribute == nullptr)
        continue;
      QVDB::String tag;
      attribute->tag(tag);
      byTag.emplace(tag, attribute);
    }
  }
  // The definition stands in when the reference is held by pointer, and also when the
  // representation block is null, erased or does not open.
  QVDbBlockTableRecord* record = m_pReference == nullptr ? getBlock() : nullptr;
  if (record == nullptr)
    record = dynamic_cast<QVDbBlockTableRecord*>(m_definitionId.openObject(QVDB::kForRead));
  if (record == nullptr)
    return;
  m_bRepresentationNotInDb = !isResident(record);
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity, QVDB::kForRead) != QVDB::eOk)
      continue;
    auto* definition = dynamic_cast<QVDbAttributeDefinition*>(entity);
    if (definition == nullptr || definition->isConstant())
      continue;
    QVDB::String tag;
    definition->tag(tag);
    // The first attribute of the tag goes to this definition; a second
    // definition of the tag takes the next one.
    const auto found = byTag.find(tag);
    if (found == byTag.end())
      continue;
    MappedAttribute mapped;
    // An attribute is recorded by pointer when the block record has no id, otherwise by id, so a
    // reader of the map has to consult representationNotInDb first.
    if (m_bRepresentationNotInDb)
      mapped.object = found->second;
    else
      mapped.id = found->second->objectId();
    m_attributeMap[definition] = mapped;
    // Each attribute is used once: with two attributes and three definitions of one tag, the third
    // definition finds none and stays out of the map.
    byTag.erase(found);
  }
}

void QVDbBlockRepresentationContextImpl::updateBPT() {
  auto* graph = dynamic_cast<QVDbEvalGraph*>(m_graphId.openObject(QVDB::kForRead));
  // The stored graph names the node, and the working graph is then asked for it; 0 means that
  // there is no such node.
  const std::uint64_t node = QVDbBlockPropertiesTableImpl::bptNodeId(graph);
  if (node == 0 || !m_pGraph)
    return;
  if (dynamic_cast<QVDbBlockPropertiesTable*>(m_pGraph->getNode(static_cast<unsigned long>(node), QVDB::kForRead)))
    Log::Get("dev")->error("not implemented %s: %s:%d", "updateBPT", __FILE__, __LINE__);
}

QVDbEvalExpr* QVDbBlockRepresentationContextImpl::getRepresentationNode(unsigned long nodeId) {
  // Without a working graph, one is taken from the stored graph and filled from the cached data.
  // If the stored graph does not open either, the answer is null.
  if (!m_pGraph) {
    takeWorkingGraph(m_graphId.safeOpenObject<QVDbEvalGraph>(QVDB::kForRead));
    loadInstanceData(false, true);
  }
  return m_pGraph ? m_pGraph->getNode(nodeId, QVDB::kForRead) : nullptr;
}

// Walks the definition and the representation block side by side and pairs their entities by
// position, so both must hold their untagged entities in the same order. The early failures leave
// entities untouched; a false at the end may leave it partly filled, with null for ids not met.
bool QVDbBlockRepresentationContextImpl::originalPathToRepresentationPath(const QVDbObjectIdArray& ids,
                                                                          QVArray<QVDbEntity*>& entities) const {
  auto* definition = m_definitionId.safeOpenObject<QVDbBlockTableRecord>(QVDB::kForRead);
  QVDbBlockTableRecordIterator* rawDefinition = nullptr;
  if (definition == nullptr || definition->newIterator(rawDefinition, true, true) != QVDB::eOk ||
      rawDefinition == nullptr)
    return false;
  std::unique_ptr<QVDbBlockTableRecordIterator> original(rawDefinition);
  if (original->done())
    return false;
  QVDbBlockTableRecord* representation = m_pReference == nullptr ? getBlock() : nullptr;
  QVDbBlockTableRecordIterator* rawRepresentation = nullptr;
  if (representation == nullptr || representation->newIterator(rawRepresentation, true, true) != QVDB::eOk ||
      rawRepresentation == nullptr)
    return false;
  std::unique_ptr<QVDbBlockTableRecordIterator> shown(rawRepresentation);
  entities.clear();
  entities.resize(ids.size(), nullptr);
  unsigned found = 0;
  // If the definition holds A, a BEDIT-tagged X and B, and the representation holds P, an
  // array-tagged Q and R, then A pairs with P, X and Q are stepped over, and B pairs with R. The
  // first entities of both blocks are paired without a look at their tags.
  while (!original->done() && !shown->done()) {
    QVDbObjectId originalId;
    original->getEntityId(originalId);
    for (unsigned i = 0; i < ids.size(); ++i) {
      if (ids[i] == originalId) {
        QVDbEntity* entity = nullptr;
        shown->getEntity(entity, QVDB::kForWrite);
        entities[i] = entity;
        ++found;
        // Only the first slot with this id is filled, so an id given twice is counted once and the
        // final comparison fails.
        break;
      }
    }
    // Steps at least once, then on past tagged entities; an entity that does not open ends the
    // skipping.
    for (shown->step(true, true); !shown->done(); shown->step(true, true)) {
      QVDbEntity* entity = nullptr;
      if (shown->getEntity(entity, QVDB::kForRead) != QVDB::eOk || entity == nullptr ||
          !hasXData(entity, kArrayActionTag))
        break;
    }
    for (original->step(true, true); !original->done(); original->step(true, true)) {
      QVDbEntity* entity = nullptr;
      if (original->getEntity(entity, QVDB::kForRead) != QVDB::eOk || entity == nullptr ||
          !hasXData(entity, kArrayActionBeditTag))
        break;
    }
  }
  // An empty list of ids gives true, provided both blocks could be walked.
  return found == ids.size();
}

// Only looks up and creates nothing: a missing link anywhere on the way from the reference to the
// entry gives a null id.
QVDbObjectId QVDbBlockRepresentationContextImpl::getBlockHData() const {
  auto* reference = dynamic_cast<QVDbObject*>(m_referenceId.openObject(QVDB::kForRead));
  if (reference == nullptr)
    return QVDbObjectId();
  auto* extension = dynamic_cast<QVDbDictionary*>(reference->extensionDictionary().openObject(QVDB::kForRead));
  QVDbDictionary* cache =
      dictionaryEntry(dictionaryEntry(extension, kRepresentation, QVDB::kForRead), kAppDataCache, QVDB::kForRead);
  QVDbObjectId id;
  if (cache == nullptr || cache->getAt(kBlockHData, id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

QVDbBlockReference* QVDbBlockRepresentationContextImpl::getReference() const {
  if (m_pReference != nullptr)
    return m_pReference;
  // A reference in the database is opened for write, unlike the blocks and dictionaries here,
  // which are opened for read.
  return m_referenceId.isNull() ? nullptr : m_referenceId.safeOpenObject<QVDbBlockReference>(QVDB::kForWrite);
}

QVDbObjectId QVDbBlockRepresentationContextImpl::getRepresentation() const {
  // An erased representation block counts as none, which lets the callers fall back to the
  // definition.
  return m_representationId.isErased() ? QVDbObjectId() : m_representationId;
}

QVDbBlockTableRecord* QVDbBlockRepresentationContextImpl::getBlock() const {
  if (m_pReference != nullptr)
    return nullptr;
  const QVDbObjectId id = getRepresentation();
  return id.isNull() ? nullptr : dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForRead));
}
