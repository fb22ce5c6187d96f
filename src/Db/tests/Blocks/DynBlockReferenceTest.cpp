// Dynamic block references and their representation contexts: which
// references are dynamic, the context made once and owned by its
// reference with a working graph of its own, the cache dictionaries made
// once, the attribute map, the published properties and the operations
// that are not built.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockPropertiesTable.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockRepresentationContext.h>
#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDynBlockReference.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/ResBufHelper.h>

#include "Blocks/DbBlockPropertiesTableImpl.h"
#include "Blocks/DbBlockReferenceImpl.h"
#include "Blocks/DbBlockRepresentationContextImpl.h"
#include "Blocks/DbDynBlockReferenceImpl.h"
#include "Blocks/DbEvalExprImpl.h"
#include "Blocks/DbEvalGraphImpl.h"
#include "QvLogCapture.h"
#include "support/FakeSymbolTables.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Table = QVDbBlockPropertiesTableImpl;

// SetUp registers these four application names before a test runs. A true name goes on a
// definition's block record, the representation tag goes on a copied record and holds the
// definition's handle, and the node tag goes on a graph and holds a node id.
constexpr wchar_t kTrueName[] = L"AcDbDynamicBlockTrueName";
constexpr wchar_t kTrueName2[] = L"AcDbDynamicBlockTrueName2";
constexpr wchar_t kRepTag[] = L"AcDbBlockRepBTag";
constexpr wchar_t kTableNode[] = L"AcadBPTGraphNodeId";

// Shared scaffolding for the reference tests. definition() leaves its last table and other node in
// `table` and `other` and appends each graph to `graphs`, so a test that builds two graph
// definitions sees only the second one's nodes in those fields.
class DynBlockReferences : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    for (const wchar_t* app : {kTrueName, kTrueName2, kRepTag, kTableNode})
      tables.addRegApp(db, QVDB::String(app));
  }
  // Puts the object in the database and hands the same pointer back for further setup. The tests
  // do not delete what they pass here. It uses EXPECT because gtest's ASSERT macros cannot return
  // from a function with a result.
  template <class T>
  T* add(T* object) {
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  // Extended data of `app` on `object`: the name, then `item`.
  void tag(QVDbObject* object, const wchar_t* app, resbuf* item) {
    // The application name must head the chain, and `item` hangs behind it. Releasing from the
    // head frees `item` too, so a caller passes a fresh buffer each time and does not touch it
    // afterwards.
    resbuf* data = newRb(1001);
    ResBufHelper::setString(data, QVDB::String(app));
    data->next = item;
    ASSERT_EQ(object->setXData(data), QVDB::eOk);
    relRb(data);
  }
  static resbuf* text(const wchar_t* value) {
    resbuf* rb = newRb(1000);
    ResBufHelper::setString(rb, QVDB::String(value));
    return rb;
  }
  // The object must already be in the database, because its handle is taken from its object id.
  // That is why the callers add() the definition before they tag the copy.
  static resbuf* handleOf(const QVDbObject* object) {
    resbuf* rb = newRb(1005);
    ResBufHelper::setHandle(rb, object->objectId().handle());
    return rb;
  }
  // A block record with a graph under "ACAD_ENHANCEDBLOCK" when `graph`;
  // its graph holds a properties table (node 3) and another node (4).
  QVDbBlockTableRecord* definition(bool graph, const wchar_t* trueName) {
    // The record is added straight to the database and not entered in the block table, so tests
    // reach it by object id alone.
    auto* record = add(new QVDbBlockTableRecord);
    if (trueName != nullptr)
      tag(record, trueName, text(L"Door"));
    // Leaving here keeps `table`, `other` and `graphs` as they were, so they are usable only after
    // a call with `graph` set.
    if (!graph)
      return record;
    EXPECT_EQ(record->createExtensionDictionary(), QVDB::eOk);
    auto* dictionary = record->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
    auto* made = new QVDbEvalGraph;
    QVDbObjectId id;
    EXPECT_EQ(dictionary->setAt(L"ACAD_ENHANCEDBLOCK", made, id), QVDB::eOk);
    table = new QVDbBlockPropertiesTable;
    other = new QVDbEvalConnectable;
    // Each id is stored twice, in the node's own expression data and in the graph's record of it,
    // and the two must agree: 3 for the table, 4 for the other node. The owner is set by hand as
    // well, since the nodes are added to the database and not through the graph.
    for (const auto& node : {std::pair<QVDbObject*, int>{table, 3}, {other, 4}}) {
      QVDbObjectId nodeId;
      EXPECT_EQ(db.addAcDbObject(nodeId, node.first), QVDB::eOk);
      node.first->setOwnerId(made->objectId());
      QVDbEvalExprImpl::getImpl(node.first)->m_nodeId = static_cast<std::uint64_t>(node.second);
      QVDbEvalGraphImpl::getImpl(made)->m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo(nodeId, node.second));
    }
    graphs.push_back(made);
    return record;
  }
  // Several references may share one block. The reference is added to the database directly and is
  // not appended to a block record.
  QVDbBlockReference* reference(QVDbBlockTableRecord* block) {
    auto* made = add(new QVDbBlockReference);
    made->setBlockTableRecord(block->objectId());
    return made;
  }
  // Null stands for three cases: the id does not open as a dictionary, the key is missing, or the
  // entry is something other than a dictionary.
  static QVDbDictionary* entry(QVDbObjectId dictionary, const wchar_t* key) {
    auto* opened = dictionary.openObject<QVDbDictionary>(QVDB::kForRead);
    QVDbObjectId id;
    if (opened == nullptr || opened->getAt(key, id) != QVDB::eOk)
      return nullptr;
    return dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForRead));
  }

  // Declared first so that it is destroyed last, after `tables`. The raw pointers below refer to
  // objects added to it and own nothing.
  QVDbDatabase db{false, false};
  qvtest::FakeSymbolTables tables;
  std::vector<QVDbEvalGraph*> graphs;
  QVDbBlockPropertiesTable* table = nullptr;
  QVDbEvalConnectable* other = nullptr;
};

// With no reference behind it, a view answers with null ids, a null context and an untouched
// property array instead of throwing.
TEST_F(DynBlockReferences, ANullReferenceIsNoDynamicBlock) {
  QVDbDynBlockReference view{QVDbObjectId()};
  EXPECT_TRUE(view.blockId().isNull());
  EXPECT_FALSE(view.isDynamicBlock());
  EXPECT_TRUE(view.dynamicBlockTableRecord().isNull());
  EXPECT_TRUE(view.anonymousBlockTableRecord().isNull());
  EXPECT_EQ(view.getRepresentationContext(), nullptr);
  QVDbDynBlockReferencePropertyArray properties;
  view.getBlockProperties(properties);
  EXPECT_TRUE(properties.isEmpty());
}

TEST_F(DynBlockReferences, ReferencesAreClassifiedByTheirBlockRecords) {
  struct Case {
    const char* name;
    // Makes the block the reference points at; sets `dynamic` and
    // `anonymous` to the records expected.
    std::function<QVDbBlockTableRecord*(QVDbObjectId& dynamic, QVDbObjectId& anonymous)> make;
  };
  // Each case writes only the ids it expects. Both start null, so an output left alone means "not
  // dynamic" or "no anonymous record".
  const Case cases[] = {
      {"a definition with the second true name",
       [&](QVDbObjectId& dynamic, QVDbObjectId&) {
         // The reference points at the definition itself, so that record is the dynamic one and
         // the anonymous id stays null.
         QVDbBlockTableRecord* record = definition(true, kTrueName2);
         dynamic = record->objectId();
         return record;
       }},
      {"a true name without a graph", [&](QVDbObjectId&, QVDbObjectId&) { return definition(false, kTrueName); }},
      {"a representation of a definition",
       [&](QVDbObjectId& dynamic, QVDbObjectId& anonymous) {
         // The reference points at `copy`, whose tag leads by handle to `original`. The view must
         // report both: `original` as the dynamic block and `copy` as the anonymous one.
         QVDbBlockTableRecord* original = definition(true, kTrueName);
         auto* copy = add(new QVDbBlockTableRecord);
         tag(copy, kRepTag, handleOf(original));
         dynamic = original->objectId();
         anonymous = copy->objectId();
         return copy;
       }},
      {"a representation of a block that is not dynamic",
       [&](QVDbObjectId&, QVDbObjectId&) {
         // The handle resolves, but its target has neither a true name nor a graph, so following
         // the tag is not enough to make the reference dynamic.
         QVDbBlockTableRecord* original = definition(false, nullptr);
         auto* copy = add(new QVDbBlockTableRecord);
         tag(copy, kRepTag, handleOf(original));
         return copy;
       }},
      {"a tag that ends with no handle",
       [&](QVDbObjectId&, QVDbObjectId&) {
         // A string follows the application name where a handle would be, so there is no
         // definition to follow.
         auto* copy = add(new QVDbBlockTableRecord);
         tag(copy, kRepTag, text(L"x"));
         return copy;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbObjectId dynamic;
    QVDbObjectId anonymous;
    QVDbBlockReference* ref = reference(c.make(dynamic, anonymous));
    QVDbDynBlockReference view(ref->objectId());
    EXPECT_EQ(view.blockId(), ref->objectId());
    EXPECT_EQ(view.isDynamicBlock(), !dynamic.isNull());
    EXPECT_EQ(view.dynamicBlockTableRecord(), dynamic);
    EXPECT_EQ(view.anonymousBlockTableRecord(), anonymous);
  }
}

// Walks one context through its life: creation, reuse, its cache in the extension dictionary, and
// its loss once that cache is gone. The steps build on each other and cannot be reordered.
TEST_F(DynBlockReferences, TheContextIsMadeOnceKeptByTheReferenceAndWorksOnItsOwnGraph) {
  QVDbBlockTableRecord* block = definition(true, kTrueName);
  QVDbBlockReference* first = reference(block);
  QVDbBlockReference* second = reference(block);
  QVDbDynBlockReference firstView(first->objectId());
  QVDbBlockRepresentationContext* context = firstView.getRepresentationContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(QVDbBlockReferenceImpl::getImpl(first)->representationContext(), context);
  EXPECT_EQ(firstView.getRepresentationContext(), context);
  // The view is a temporary, yet the context is used below: the reference holds it, not the view.
  QVDbBlockRepresentationContext* secondContext = QVDbDynBlockReference(second->objectId()).getRepresentationContext();
  ASSERT_NE(secondContext, nullptr);
  ASSERT_NE(context->getGraph(), nullptr);
  EXPECT_NE(context->getGraph(), secondContext->getGraph());
  // The working graph differs from the definition's graph and from the one of the second reference
  // to the same block. The nodes are not duplicated, though: id 3 still yields the definition's
  // own table.
  EXPECT_NE(context->getGraph(), graphs[0]);
  EXPECT_EQ(context->getRepresentationNode(3), table);
  EXPECT_EQ(context->getRepresentationNode(9), nullptr);

  // The cache: three dictionaries and the representation data, once.
  const QVDbObjectId data = context->getBlockData();
  ASSERT_FALSE(data.isNull());
  QVDbDictionary* representation = entry(first->extensionDictionary(), L"AcDbBlockRepresentation");
  ASSERT_NE(representation, nullptr);
  // The two entries are the representation data and the "AppDataCache" dictionary, both looked up
  // by key in this test.
  EXPECT_EQ(representation->numEntries(), 2u);
  QVDbObjectId repDataId;
  ASSERT_EQ(representation->getAt(L"AcDbRepData", repDataId), QVDB::eOk);
  auto* repData = dynamic_cast<QVDbBlockRepresentationData*>(repDataId.openObject(QVDB::kForRead));
  ASSERT_NE(repData, nullptr);
  // A second update must find what the first one made: the same data id and unchanged entry
  // counts.
  context->updateCachedData(first);
  EXPECT_EQ(context->getBlockData(), data);
  EXPECT_EQ(representation->numEntries(), 2u);
  EXPECT_EQ(entry(representation->objectId(), L"AppDataCache")->numEntries(), 1u);

  // A reference that lost its cache loses its context; the next is new.
  auto* extension = first->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_EQ(extension->remove(L"AcDbBlockRepresentation"), QVDB::eOk);
  // The call with false comes first because it returns the kept context without regard to the
  // missing cache. The call with true notices the loss and makes the reference drop its context,
  // so `context` is not used after it.
  EXPECT_EQ(QVDbBlockRepresentationContextImpl::getRepresentationContext(first, false), context);
  EXPECT_EQ(QVDbBlockRepresentationContextImpl::getRepresentationContext(first, true), nullptr);
  EXPECT_EQ(QVDbBlockReferenceImpl::getImpl(first)->representationContext(), nullptr);
  // Only non-null is checked, since a new context could be given the address of a released one.
  EXPECT_NE(firstView.getRepresentationContext(), nullptr);
}

TEST_F(DynBlockReferences, PropertiesComeFromTheParametersOfTheGraph) {
  QVDbBlockTableRecord* block = definition(true, kTrueName);
  QVDbBlockReference* ref = reference(block);
  Table::getImpl(table)->m_sPropertyName = L"Size";
  QVDbDynBlockReference view(ref->objectId());
  QVDbDynBlockReferencePropertyArray properties;
  // This entry is there before the call to show that getBlockProperties appends: the array ends
  // with two elements, the default one at index 0 and the table's at index 1.
  properties.push_back(new QVDbDynBlockReferenceProperty);
  view.getBlockProperties(properties);
  // The table publishes one; the other node is no parameter.
  ASSERT_EQ(properties.size(), 2u);
  // A default property names no reference to open.
  EXPECT_EQ(qvtest::thrownText([&] { properties[0]->getParameter(); }), "File needs recovery.");
  EXPECT_EQ(properties[1]->impl()->m_nodeId, 3u);
  EXPECT_EQ(properties[1]->impl()->m_descriptor.m_name, L"Size");
  EXPECT_EQ(properties[1]->getParameter(), table);
  // The name is already in the descriptor, but the public getter still throws its not-implemented
  // text.
  EXPECT_EQ(qvtest::thrownText([&] { properties[1]->propertyName(); }), qvtest::notImplementedText("propertyName"));
  // The array holds plain pointers, so the test frees both the property it made and the one the
  // view added.
  for (QVDbDynBlockReferenceProperty* property : properties)
    delete property;
  EXPECT_EQ(qvtest::thrownText([&] { view.resetBlock(); }), qvtest::notImplementedText("resetBlock"));
  EXPECT_EQ(qvtest::thrownText([&] { view.convertToStaticBlock(); }), qvtest::notImplementedText("convertToStaticBlock"));
}

TEST_F(DynBlockReferences, AGraphThatNamesItsTableIsLoggedNotThrown) {
  QVDbBlockTableRecord* block = definition(true, kTrueName);
  resbuf* node = newRb(1071);
  // 3 is the id that definition() gave the table, so the tag on the graph names a node that
  // exists.
  node->resval.rint32 = 3;
  tag(graphs[0], kTableNode, node);
  // Cleared before the context is made, so that the line found at the end can only come from this
  // call.
  qvtest::clearLoggedLines();
  QVDbDynBlockReference view(reference(block)->objectId());
  QVDbBlockRepresentationContext* context = nullptr;
  EXPECT_NO_THROW(context = view.getRepresentationContext());
  EXPECT_NE(context, nullptr);
  EXPECT_TRUE(qvtest::logged("dev", "not implemented updateBPT"));
}

TEST_F(DynBlockReferences, DefinitionsMapToTheReferencesAttributesByTag) {
  QVDbBlockTableRecord* block = definition(true, kTrueName);
  std::vector<QVDbAttributeDefinition*> definitions;
  // Two definitions share the tag A, C is constant, and D gets no attribute below.
  for (const auto& d : std::vector<std::pair<const wchar_t*, bool>>{{L"A", false}, {L"A", false}, {L"C", true}, {L"D", false}}) {
    auto* made = new QVDbAttributeDefinition;
    made->setTag(d.first);
    made->setConstant(d.second);
    ASSERT_EQ(block->appendAcDbEntity(made), QVDB::eOk);
    definitions.push_back(made);
  }
  QVDbBlockReference* ref = reference(block);
  std::vector<QVDbAttribute*> attributes;
  for (const wchar_t* name : {L"A", L"C", L"A"}) {
    auto* made = new QVDbAttribute;
    made->setTag(name);
    ASSERT_EQ(ref->appendAttribute(made), QVDB::eOk);
    attributes.push_back(made);
  }
  // Definitions and attributes are all appended before this call, because the map is inspected as
  // the new context leaves it.
  QVDbBlockRepresentationContext* context = QVDbDynBlockReference(ref->objectId()).getRepresentationContext();
  ASSERT_NE(context, nullptr);
  const auto& map = context->impl()->attributeMap();
  ASSERT_EQ(map.size(), 2u);
  // Equal tags pair up in order: the first A takes attribute 0 and the second A takes attribute 2.
  // C stays out although attribute 1 bears its tag, because its definition is constant, and D has
  // nothing to match.
  EXPECT_EQ(map.at(definitions[0]).id, attributes[0]->objectId());
  EXPECT_EQ(map.at(definitions[1]).id, attributes[2]->objectId());
  EXPECT_EQ(map.count(definitions[2]), 0u);
  EXPECT_EQ(map.count(definitions[3]), 0u);
}

}  // namespace
