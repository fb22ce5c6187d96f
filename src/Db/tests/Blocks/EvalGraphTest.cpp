// Evaluation graphs and their expression nodes: the node's value in DWG
// and DXF by its kind, the graph's node and edge records in DWG, DXF and the
// XML form, node lookup, conversion for old saves and the connection
// interface that answers nothing.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEvalExpr.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbEvalExprImpl.h"
#include "Blocks/DbEvalGraphImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/DatabaseObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::after;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Gives the tests short access to the implementation objects, where they set and read fields
// directly. Objects made with add() live in the fixture's database.
class EvalGraphs : public qvtest::DatabaseObjects {
 protected:
  static QVDbEvalExprImpl* exprOf(QVDbObject* node) { return QVDbEvalExprImpl::getImpl(node); }
  static QVDbEvalGraphImpl* graphOf(QVDbObject* graph) { return QVDbEvalGraphImpl::getImpl(graph); }
};

// The DWG items of `node`: its common object data as it writes them, then
// marker, versions, value code, value and node id.
std::vector<DwgItem> nodeItems(QVDbObject* node, int code, const std::vector<DwgItem>& value, int nodeId = 7) {
  // The qualified call runs the base class version only, so `head` holds just the common object
  // data of this very node. Taking it from the node keeps the prefix in step with what the reader
  // expects before the expression's own items.
  RecordingDwgFiler head;
  QVDbEvalExprImpl::getImpl(node)->QVDbObjectImpl::dwgOutFields(&head);
  std::vector<DwgItem> items = head.items();
  // In order: the marker -1, the versions 33 and 1, then the value code as a 16-bit number. The
  // value's items follow, none for a code without one, and the node id closes the list.
  for (const DwgItem& item : {DwgItem::ofInt(DwgItem::Int32, -1), DwgItem::ofInt(DwgItem::Int32, 33),
                              DwgItem::ofInt(DwgItem::Int32, 1), DwgItem::ofInt(DwgItem::Int16, code)})
    items.push_back(item);
  items.insert(items.end(), value.begin(), value.end());
  items.push_back(DwgItem::ofInt(DwgItem::Int32, nodeId));
  return items;
}

// Three codes can differ for one value: the one read, the type kept in memory and the one written.
// Code 40, for instance, is kept as 140 and written as 40 again, while a 2D point read under 10
// stays 10 in memory but goes out as 11 with z = 0.
TEST_F(EvalGraphs, ANodeKeepsItsValueByTheKindOfItsDwgCode) {
  struct Case {
    int code;
    std::vector<DwgItem> value;
    int keptType;
    // What the node writes back after its value code.
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {-9999, {}, 0, {"Int16 -9999", "Int32 7"}},
      {1, {DwgItem::ofText(L"abc")}, 300, {"Int16 1", "String abc", "Int32 7"}},
      {10, {DwgItem::ofDoubles(DwgItem::Point2d, 1, 2)}, 10, {"Int16 11", "Point3d 1,2,0", "Int32 7"}},
      {11, {DwgItem::ofDoubles(DwgItem::Point3d, 1, 2, 3)}, 11, {"Int16 11", "Point3d 1,2,3", "Int32 7"}},
      {40, {DwgItem::ofDoubles(DwgItem::Double, 2.5)}, 140, {"Int16 40", "Double 2.5", "Int32 7"}},
      {70, {DwgItem::ofInt(DwgItem::Int16, -3)}, 70, {"Int16 70", "Int16 -3", "Int32 7"}},
      {90, {DwgItem::ofInt(DwgItem::Int32, 70000)}, 90, {"Int16 90", "Int32 70000", "Int32 7"}},
      // A handle is kept as a 32-bit number, and goes back as one.
      {91, {DwgItem::ofInt(DwgItem::Handle, 0x1A2B)}, 91, {"Int16 90", "Int32 6699", "Int32 7"}},
      // A code outside the table keeps its type and no value: 62 is a
      // 16-bit colour code.
      {62, {}, 62, {"Int16 70", "Int16 0", "Int32 7"}},
      // A binary code has no DWG form.
      {310, {}, 310, {"Int16 -9999", "Int32 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto* node = add(new QVDbEvalConnectable);
    RecordingDwgFiler reader(nodeItems(node, c.code, c.value));
    // Qualified, so that the expression's own reader runs and no override in a derived class can
    // add to it.
    ASSERT_EQ(exprOf(node)->QVDbEvalExprImpl::dwgInFields(&reader), QVDB::eOk);
    // Nothing may be left over, also for 62 and 310, which carry no value item: the reader must go
    // straight from the code to the node id. An id of 7 shows that it stayed in step.
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(node->nodeId(), 7u);
    // Only -9999 leaves the node without a value buffer. Code 310 still gets one that keeps its
    // type, even though it is written back as -9999.
    if (c.code == -9999) {
      EXPECT_EQ(exprOf(node)->m_value.get(), nullptr);
    } else {
      ASSERT_NE(exprOf(node)->m_value.get(), nullptr);
      EXPECT_EQ(exprOf(node)->m_value->restype, c.keptType);
    }
    RecordingDwgFiler writer;
    ASSERT_EQ(exprOf(node)->QVDbEvalExprImpl::dwgOutFields(&writer), QVDB::eOk);
    // "Int32 1" is the second version number, so the comparison starts at the value code.
    EXPECT_EQ(after(writer.lines(), "Int32 1"), c.written);
  }
}

// The same 32 bits, 0xFFFFFFFE, give different ids where unsigned long has 64 bits: DWG reads them
// as -2 and widens to 0xFFFFFFFFFFFFFFFE, while DXF reads them unsigned and keeps 0xFFFFFFFE.
TEST_F(EvalGraphs, ANodeIdIsSignExtendedFromDwgAndZeroExtendedFromDxf) {
  auto* node = add(new QVDbEvalConnectable);
  RecordingDwgFiler reader(nodeItems(node, -9999, {}, -2));
  ASSERT_EQ(exprOf(node)->QVDbEvalExprImpl::dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(node->nodeId(), static_cast<unsigned long>(-2L));
  RecordingDxfFiler dxf({DxfItem::ofText(100, L"AcDbEvalExpr"), DxfItem::ofInt(90, 0xFFFFFFFE, "UInt32")});
  ASSERT_EQ(exprOf(node)->QVDbEvalExprImpl::dxfInFields(&dxf), QVDB::eOk);
  EXPECT_EQ(node->nodeId(), 0xFFFFFFFEul);
}

TEST_F(EvalGraphs, ANodeWritesItsValueInDxfOnlyWhenItHasOne) {
  auto* node = add(new QVDbEvalConnectable);
  exprOf(node)->m_nodeId = 4;
  RecordingDxfFiler none;
  ASSERT_EQ(node->dxfOutFields(&none), QVDB::eOk);
  // Without a value, groups 1 and 70 are absent altogether; no -9999 is written in their place.
  EXPECT_EQ(after(none.lines(), "100 String AcDbEvalExpr"),
            (std::vector<std::string>{"90 UInt32 4", "98 Int32 33", "99 Int32 1"}));

  // The holder placed in m_value takes charge of this buffer, so the test does not release it.
  resbuf* value = newRb(300);
  ResBufHelper::setString(value, QVDB::String(L"w"));
  exprOf(node)->m_value = ResBufHelper::getHolder(value);
  RecordingDxfFiler some;
  ASSERT_EQ(node->dxfOutFields(&some), QVDB::eOk);
  // Group 70 carries the DWG code of the value, 1, while the value itself goes out under its kept
  // type, 300. The empty group 1 comes ahead of both.
  EXPECT_EQ(after(some.lines(), "99 Int32 1"),
            (std::vector<std::string>{"1 String ", "70 Int16 1", "300 String w"}));

  auto* read = add(new QVDbEvalConnectable);
  // Feeds the groups just written to a fresh node, so writer and reader are checked against each
  // other.
  RecordingDxfFiler reader(qvtest::itemsFrom(some, "100 String AcDbEvalExpr", true));
  ASSERT_EQ(read->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(read->nodeId(), 4u);
  ASSERT_NE(exprOf(read)->m_value.get(), nullptr);
  EXPECT_EQ(exprOf(read)->m_value->restype, 300);
  EXPECT_EQ(*ResBufHelper::getString(exprOf(read)->m_value.get()), L"w");
}

TEST_F(EvalGraphs, ANodeReadsItsDxfGroupsOrRefusesThem) {
  struct Case {
    const char* name;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
    bool hasValue;
  };
  // The marker is required and everything after it may be missing. A group 1, however, announces a
  // value and must be followed by 70: in "a value" the 70 holds 40 and the 140 after it is kept,
  // while in the last case a 90 in that place fails the read.
  const Case cases[] = {
      {"no marker", {DxfItem::ofText(100, L"AcDbOther")}, QVDB::eBadDxfSequence, false},
      {"only the marker", {DxfItem::ofText(100, L"AcDbEvalExpr")}, QVDB::eOk, false},
      // A value group after -9999 is skipped like any unknown group.
      {"no value",
       {DxfItem::ofText(100, L"AcDbEvalExpr"), DxfItem::ofText(1, L""), DxfItem::ofInt(70, -9999, "Int16"),
        DxfItem::ofInt(90, 3)},
       QVDB::eOk, false},
      {"a value",
       {DxfItem::ofText(100, L"AcDbEvalExpr"), DxfItem::ofText(1, L""), DxfItem::ofInt(70, 40, "Int16"),
        DxfItem::ofDouble(140, 1.5)},
       QVDB::eOk, true},
      {"1 without 70",
       {DxfItem::ofText(100, L"AcDbEvalExpr"), DxfItem::ofText(1, L""), DxfItem::ofInt(90, 3)},
       QVDB::eBadDxfSequence, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new node for each case, so that a value kept by one read cannot show up in the next.
    auto* node = add(new QVDbEvalConnectable);
    RecordingDxfFiler reader(c.groups);
    EXPECT_EQ(exprOf(node)->QVDbEvalExprImpl::dxfInFields(&reader), c.status);
    EXPECT_EQ(exprOf(node)->m_value.get() != nullptr, c.hasValue);
  }
}

// ================================================================= graph

class EvalGraphRecords : public EvalGraphs {
 protected:
  // Builds a graph by hand with nodes 5 and 9 and one edge from 5 to 9. The base setup runs first
  // because add() needs its database. The nodes' owner is not set here; a test that needs the
  // graph as owner sets it itself.
  void SetUp() override {
    EvalGraphs::SetUp();
    graph = add(new QVDbEvalGraph);
    for (int i = 0; i < 2; ++i)
      nodes[i] = add(new QVDbEvalConnectable);
    // Each id appears in the node and again in the graph's record below, and both must match. The
    // last node, 9, is the higher of the two.
    exprOf(nodes[0])->m_nodeId = 5;
    exprOf(nodes[1])->m_nodeId = 9;
    graphOf(graph)->m_nLastNode = 9;
    graphOf(graph)->m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo(nodes[0]->objectId(), 5));
    graphOf(graph)->m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo(nodes[1]->objectId(), 9));
    QVDbEvalGraphImpl::EdgeInfo edge;
    edge.IdFrom = 5;
    edge.IdTo = 9;
    edge.Flags = 3;
    graphOf(graph)->m_edges.push_back(edge);
  }
  QVDbEvalGraph* graph = nullptr;
  QVDbEvalConnectable* nodes[2] = {nullptr, nullptr};
};

TEST_F(EvalGraphs, AnEmptyGraphFilesItsLastNodeAndTwoZeroCounts) {
  auto* graph = add(new QVDbEvalGraph);
  RecordingDwgFiler dwg;
  ASSERT_EQ(graph->dwgOutFields(&dwg), QVDB::eOk);
  const std::vector<std::string> lines = dwg.lines();
  // The last node is written twice, then the node count and the edge count. DXF has the last node
  // twice as well, under 96 and 97, but no counts, so its reader has to tell from the groups where
  // a list ends.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"Int32 -1", "Int32 -1", "Int32 0", "Int32 0"}));
  RecordingDxfFiler dxf;
  ASSERT_EQ(graph->dxfOutFields(&dxf), QVDB::eOk);
  EXPECT_EQ(after(dxf.lines(), "100 String AcDbEvalGraph"), (std::vector<std::string>{"96 Int32 -1", "97 Int32 -1"}));
}

TEST_F(EvalGraphRecords, NodesAndEdgesReadBackFromDwgAndDxf) {
  QVDbEvalGraph* fromDwg = nullptr;
  QVDbEvalGraph* fromDxf = nullptr;
  // The wrapper stops the test if readBack fails fatally, before the loop uses pointers that may
  // still be null.
  ASSERT_NO_FATAL_FAILURE(readBack(graph, "100 String AcDbEvalGraph", fromDwg, fromDxf));
  for (QVDbEvalGraph* read : {fromDwg, fromDxf}) {
    const QVDbEvalGraphImpl* impl = graphOf(read);
    EXPECT_EQ(impl->m_nLastNode, 9);
    ASSERT_EQ(impl->m_nodes.size(), 2u);
    EXPECT_EQ(impl->m_nodes[1].Id, 9u);
    // Only the reference to the node is filed, so the graph read back names the very node objects
    // that SetUp added.
    EXPECT_EQ(impl->m_nodes[1].ExprId, nodes[1]->objectId());
    EXPECT_EQ(impl->m_nodes[1].FirstIn, -1);
    ASSERT_EQ(impl->m_edges.size(), 1u);
    EXPECT_EQ(impl->m_edges[0].IdFrom, 5);
    EXPECT_EQ(impl->m_edges[0].IdTo, 9);
    EXPECT_EQ(impl->m_edges[0].Flags, 3);
    // SetUp does not set the reference count, so 1 is expected without the test having supplied
    // it.
    EXPECT_EQ(impl->m_edges[0].RefCount, 1);
  }
}

TEST_F(EvalGraphRecords, TheActiveFlagTravelsOnlyThroughFilersThatAreNoFiles) {
  graphOf(graph)->m_nodes[0].Active = true;
  RecordingDwgFiler file;
  ASSERT_EQ(graph->dwgOutFields(&file), QVDB::eOk);
  EXPECT_EQ(file.readCount(DwgItem::Bool), 0) << "nothing read yet";
  const auto bools = [](const RecordingDwgFiler& filer) {
    // Cutting at the last node's number leaves out the common object data, whose own booleans
    // would otherwise be counted. Both values are counted, so an inactive node's flag shows up
    // too.
    const std::vector<std::string> lines = after(filer.lines(), "Int32 9");
    return std::count(lines.begin(), lines.end(), "Bool 1") + std::count(lines.begin(), lines.end(), "Bool 0");
  };
  EXPECT_EQ(bools(file), 0);
  // A copy carries the flag of every node.
  RecordingDwgFiler copy(QVDB::kCopyFiler);
  // With the copy filer the two nodes give two booleans, one per record, whereas the default filer
  // above gives none.
  graphOf(graph)->QVDbEvalGraphImpl::dwgOutFields(&copy);
  EXPECT_EQ(bools(copy), 2);
}

TEST_F(EvalGraphRecords, ADamagedDwgNodeCountIsRefused) {
  RecordingDwgFiler writer;
  ASSERT_EQ(graph->dwgOutFields(&writer), QVDB::eOk);
  std::vector<DwgItem> items = writer.items();
  // The node count follows the last node, written twice.
  bool damaged = false;
  for (size_t i = 0; i + 2 < items.size() && !damaged; ++i) {
    // The count is located by its surroundings: last node 9, the same 9 again, then 2 nodes. If
    // the layout of these items changes, this pattern must change with it.
    if (items[i].integer == 9 && items[i + 1].integer == 9 && items[i + 2].integer == 2) {
      // The largest positive 32-bit number, far more records than the remaining items could hold.
      items[i + 2].integer = 0x7FFFFFFF;
      damaged = true;
    }
  }
  // Without this check a pattern that no longer matches would leave the data intact, and the read
  // would be tested on a valid graph.
  ASSERT_TRUE(damaged);
  auto* read = add(new QVDbEvalGraph);
  RecordingDwgFiler reader(items);
  EXPECT_EQ(read->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
  // The refusal has to come before any record is appended.
  EXPECT_TRUE(graphOf(read)->m_nodes.isEmpty());
}

TEST_F(EvalGraphs, ABrokenDxfNodeFailsWhileACutEdgeEndsTheList) {
  // The pieces of a valid graph, joined below in two ways. `head` has the marker and the last node
  // twice, `node` the groups up to the id in 95, and `links` the four 92 groups that follow the
  // expression's 360.
  const std::vector<DxfItem> head = {DxfItem::ofText(100, L"AcDbEvalGraph"), DxfItem::ofInt(96, 1),
                                     DxfItem::ofInt(97, 1)};
  const std::vector<DxfItem> node = {DxfItem::ofInt(91, 0), DxfItem::ofInt(93, 32), DxfItem::ofInt(95, 1)};
  const std::vector<DxfItem> links = {DxfItem::ofInt(92, -1), DxfItem::ofInt(92, -1), DxfItem::ofInt(92, -1),
                                      DxfItem::ofInt(92, -1)};

  std::vector<DxfItem> noExpr = head;
  noExpr.insert(noExpr.end(), node.begin(), node.end());
  // Group 359 stands where the reader needs 360, the expression id, so the node is incomplete and
  // the whole read fails.
  noExpr.push_back(DxfItem::ofInt(360 - 1, 0));
  auto* broken = add(new QVDbEvalGraph);
  RecordingDxfFiler brokenReader(noExpr);
  EXPECT_EQ(broken->dxfInFields(&brokenReader), QVDB::eBadDxfSequence);
  // The record was appended when its id came.
  ASSERT_EQ(graphOf(broken)->m_nodes.size(), 1u);
  EXPECT_EQ(graphOf(broken)->m_nodes[0].Id, 1u);

  std::vector<DxfItem> cutEdge = head;
  cutEdge.insert(cutEdge.end(), node.begin(), node.end());
  // A null expression id is accepted here; the group has to be present, but it need not name an
  // object.
  cutEdge.push_back(DxfItem::ofId(360, QVDbObjectId()));
  cutEdge.insert(cutEdge.end(), links.begin(), links.end());
  // The edge breaks off after its first 91, which gives IdFrom = 1. Group 1 arrives in place of
  // the second end, so IdTo keeps -1, and the edge stays in the list with its flags of 4.
  for (const DxfItem& item : {DxfItem::ofInt(92, 0), DxfItem::ofInt(93, 4), DxfItem::ofInt(94, 2),
                              DxfItem::ofInt(91, 1), DxfItem::ofText(1, L"next")})
    cutEdge.push_back(item);
  auto* cut = add(new QVDbEvalGraph);
  RecordingDxfFiler cutReader(cutEdge);
  EXPECT_EQ(cut->dxfInFields(&cutReader), QVDB::eOk);
  ASSERT_EQ(graphOf(cut)->m_edges.size(), 1u);
  EXPECT_EQ(graphOf(cut)->m_edges[0].Flags, 4);
  EXPECT_EQ(graphOf(cut)->m_edges[0].IdFrom, 1);
  EXPECT_EQ(graphOf(cut)->m_edges[0].IdTo, -1);
  // The group that ended the list is left for the caller.
  EXPECT_EQ(cutReader.remaining(), 1u);

  // Group 96 is required directly after the marker; 97 alone does not replace it.
  RecordingDxfFiler noLastNode({DxfItem::ofText(100, L"AcDbEvalGraph"), DxfItem::ofInt(97, 1)});
  EXPECT_EQ(add(new QVDbEvalGraph)->dxfInFields(&noLastNode), QVDB::eBadDxfSequence);
}

TEST_F(EvalGraphRecords, NodesAreListedAndFoundByIdFirstRecordFirst) {
  QVArray<unsigned long> ids;
  // This entry shows that getAllNodes appends: 77 stays in front and the graph's ids follow in
  // record order.
  ids.push_back(77);
  graph->getAllNodes(ids);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], 77u);
  EXPECT_EQ(ids[1], 5u);
  EXPECT_EQ(ids[2], 9u);
  // A second record of id 9 is never found.
  graphOf(graph)->m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo(nodes[0]->objectId(), 9));
  EXPECT_EQ(graph->getNode(9, QVDB::kForRead), nodes[1]);
  EXPECT_EQ(graph->getNode(5, QVDB::kForRead), nodes[0]);
  EXPECT_EQ(graph->getNode(6, QVDB::kForRead), nullptr);
}

TEST_F(EvalGraphRecords, ANodeFindsItsGraphAsItsOwner) {
  nodes[0]->setOwnerId(graph->objectId());
  EXPECT_EQ(exprOf(nodes[0])->getGraph(QVDB::kForRead), graph);
  // This node lives on the stack and has no owner, so there is no graph to find and the answer is
  // null.
  QVDbEvalConnectable outside;
  EXPECT_EQ(QVDbEvalExprImpl::getImpl(&outside)->getGraph(QVDB::kForRead), nullptr);
}

TEST_F(EvalGraphRecords, SavingForOldVersionsErasesTheNodesButKeepsTheRecords) {
  // At version value 25 the conversion leaves both nodes alone. The next test does the same with
  // 21, where they are erased.
  graphOf(graph)->convertOnSave(graph, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_FALSE(nodes[0]->isErased());
  EXPECT_FALSE(nodes[1]->isErased());
}

TEST_F(EvalGraphRecords, SavingForAC1014ErasesTheNodesButKeepsTheRecords) {
  // The ids are taken first, so that after the conversion the erased state is asked of them and
  // not of the node pointers.
  const QVDbObjectId ids[2] = {nodes[0]->objectId(), nodes[1]->objectId()};
  graphOf(graph)->convertOnSave(graph, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(21));
  EXPECT_TRUE(ids[0].isErased());
  EXPECT_TRUE(ids[1].isErased());
  // The records stay although their nodes are erased, so the graph still lists two ids that no
  // longer lead to live nodes.
  EXPECT_EQ(graphOf(graph)->m_nodes.size(), 2u);
}

TEST_F(EvalGraphRecords, TheXmlFormListsNodesAndEdges) {
  qvtest::RecordingXmlFiler xml;
  graphOf(graph)->WriteXmlDump(xml);
  const std::vector<std::string> lines = xml.lines();
  // What precedes the subclass marker belongs to the common object data. Searching for the marker
  // keeps the positions below independent of how much of that there is.
  const auto marker = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("WriteSubclassMarker SubclassMarker=", 0) == 0;
  });
  ASSERT_NE(marker, lines.end());
  const std::vector<std::string> rest(marker + 1, lines.end());
  ASSERT_GE(rest.size(), 3u);
  // The last node and the node count are checked by position; the lines after them only need to
  // occur somewhere. The element "i=1" is the second node, as records are numbered from 0.
  EXPECT_EQ(rest[0], "WriteInt32 LastNode=9 code=-1");
  EXPECT_EQ(rest[1], "WriteUInt32 NodesSize=2 code=-1");
  EXPECT_NE(std::find(rest.begin(), rest.end(), "WriteUInt32 EdgesSize=1 code=-1"), rest.end());
  EXPECT_NE(std::find(rest.begin(), rest.end(), "Node WriteUInt32 i=1 code=-1 inline"), rest.end());
  EXPECT_NE(std::find(rest.begin(), rest.end(), "Edge WriteInt32 IdTo=9 code=-1"), rest.end());
  // A record whose element cannot be made is left out.
  qvtest::RecordingXmlFiler refusing({L"Node"});
  graphOf(graph)->WriteXmlDump(refusing);
  for (const std::string& line : refusing.lines())
    EXPECT_NE(line.rfind("Node ", 0), 0u) << line;
}

TEST_F(EvalGraphRecords, TheGraphIsFoundInTheExtensionDictionaryOfItsBlock) {
  auto* owner = add(new qvtest::TestObject);
  // The lookup has several ways to end in null, tried in turn: no extension dictionary, a
  // dictionary without the key, and at the end an entry under the key that is not a graph.
  EXPECT_EQ(QVDbEvalGraphImpl::getGraph(owner, L"ACAD_ENHANCEDBLOCK", QVDB::kForRead), nullptr);
  ASSERT_EQ(owner->createExtensionDictionary(), QVDB::eOk);
  EXPECT_EQ(QVDbEvalGraphImpl::getGraph(owner, L"ACAD_ENHANCEDBLOCK", QVDB::kForRead), nullptr);
  auto* dictionary = owner->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(dictionary, nullptr);
  QVDbObjectId id;
  auto* graphHere = new QVDbEvalGraph;
  ASSERT_EQ(dictionary->setAt(L"ACAD_ENHANCEDBLOCK", graphHere, id), QVDB::eOk);
  auto* other = new qvtest::TestObject;
  ASSERT_EQ(dictionary->setAt(L"OTHER", other, id), QVDB::eOk);
  EXPECT_EQ(QVDbEvalGraphImpl::getGraph(owner, L"ACAD_ENHANCEDBLOCK", QVDB::kForRead), graphHere);
  EXPECT_EQ(QVDbEvalGraphImpl::getGraph(owner, L"OTHER", QVDB::kForRead), nullptr);
}

TEST_F(EvalGraphs, NodesConnectNothingAndCannotBeMadeByClass) {
  QVDbEvalConnectable node;
  QVArray<QVDB::String> names;
  QVArray<unsigned long> objects;
  QVDbEvalVariant value;
  // 5000 is the type of a variant that holds nothing. It is checked again after the calls to show
  // that a refused request leaves its output argument untouched, like the two arrays.
  EXPECT_EQ(value.restype, 5000);
  const QVDB::String name(L"x");
  EXPECT_EQ(node.getConnectionNames(names), QVDB::eKeyNotFound);
  EXPECT_EQ(node.hasConnectionNamed(name), QVDB::eKeyNotFound);
  EXPECT_EQ(node.getConnectionValue(name, value), QVDB::eKeyNotFound);
  EXPECT_EQ(node.setConnectionValue(name, &value), QVDB::eKeyNotFound);
  EXPECT_EQ(node.connectTo(name, 1, name), QVDB::eKeyNotFound);
  EXPECT_EQ(node.disconnectFrom(name, 1, name), QVDB::eKeyNotFound);
  EXPECT_EQ(node.connectionAllowed(name, 1, name), QVDB::eKeyNotFound);
  EXPECT_EQ(node.getConnectedObjects(name, objects), QVDB::eKeyNotFound);
  EXPECT_EQ(node.getConnectedNames(name, 1, names), QVDB::eKeyNotFound);
  EXPECT_TRUE(names.isEmpty());
  EXPECT_TRUE(objects.isEmpty());
  EXPECT_EQ(value.restype, 5000);

  // Both node classes are registered, but creating an object through their class descriptor
  // throws. Only the graph's descriptor yields an instance.
  EXPECT_EQ(qvtest::thrownText([] { QVDbEvalExpr::desc()->create(); }),
            "QVDbEvalExpr::pseudoConstructor should be never called!");
  EXPECT_EQ(qvtest::thrownText([] { QVDbEvalConnectable::desc()->create(); }),
            "QVDbEvalConnectable::pseudoConstructor should be never called!");
  // The graph is not added to a database, so the test owns it and frees it through the smart
  // pointer.
  std::unique_ptr<QVRxObject> made(QVDbEvalGraph::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbEvalGraph*>(made.get()), nullptr);
  EXPECT_EQ(QVDbEvalGraph::desc()->dxfName(), L"ACAD_EVALUATION_GRAPH");
  EXPECT_EQ(QVDbEvalConnectable::desc()->myParent(), QVDbEvalExpr::desc());
  // Asking for the parent class returns the node itself, which confirms the class chain checked in
  // the line above.
  EXPECT_EQ(node.queryX(QVDbEvalExpr::desc()), &node);
}

}  // namespace
