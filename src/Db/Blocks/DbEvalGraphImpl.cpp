#include "Blocks/DbEvalGraphImpl.h"

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEvalExpr.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Blocks/DbEvalExprImpl.h"
#include "Blocks/DynBlockClasses.h"
#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"

#include <algorithm>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbEvalGraph";
// Every node record carries this constant after its index.
constexpr int kNodeConstant = 32;
// Seven numbers of two bits at least per node, ten per edge.
constexpr std::uint64_t kMinNodeBits = 14;
constexpr std::uint64_t kMinEdgeBits = 20;

std::int32_t low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(value)); }

}  // namespace

QVDbEvalGraphImpl::NodeInfo::NodeInfo(const QVDbObjectId& expr, int id)
    : Id(static_cast<std::uint64_t>(static_cast<std::int64_t>(id))), ExprId(expr) {}

QVDbEvalGraphImpl::~QVDbEvalGraphImpl() = default;

QVDbEvalGraphImpl* QVDbEvalGraphImpl::getImpl(const QVDbObject* graph) {
  return dynamic_cast<QVDbEvalGraphImpl*>(QVDbObjectImpl::getImpl(graph));
}

QVDbEvalGraph* QVDbEvalGraphImpl::getGraph(const QVDbObject* owner, const QVDB::String& key, QVDB::OpenMode mode) {
  if (owner == nullptr)
    return nullptr;
  const QVDbObjectId dictionaryId = owner->extensionDictionary();
  if (dictionaryId.isNull())
    return nullptr;
  auto* dictionary = dictionaryId.safeOpenObject<QVDbDictionary>(QVDB::kForRead);
  if (dictionary == nullptr)
    return nullptr;
  QVDbObject* entry = nullptr;
  if (dictionary->getAt(key.c_str(), entry, mode) != QVDB::eOk || entry == nullptr)
    return nullptr;
  QVRxClass* graphClass = QVDbEvalGraph::desc();
  if (graphClass == nullptr || entry->queryX(graphClass) == nullptr)
    return nullptr;
  return dynamic_cast<QVDbEvalGraph*>(entry);
}

// --- DWG: the last node twice, the nodes, the edges.

QVDB::ErrorStatus QVDbEvalGraphImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_nodes.clear();
  m_edges.clear();
  m_nLastNode = filer->ReadInt32();
  filer->ReadInt32();
  const int nodeCount = filer->ReadInt32();
  if (nodeCount > 0 && !qvdynblock::countFits(filer, *this, nodeCount, kMinNodeBits, "evaluation graph"))
    return QVDB::eDwgObjectImproperlyRead;
  const bool persistent = filer->filerType() == QVDB::kFileFiler || filer->isPersistentMode();
  for (int i = 0; i < nodeCount; ++i) {
    NodeInfo node;
    filer->ReadInt32();
    filer->ReadInt32();
    node.Id = static_cast<std::uint64_t>(static_cast<std::int64_t>(filer->ReadInt32()));
    node.ExprId = filer->ReadHardOwnershipId();
    node.FirstIn = filer->ReadInt32();
    node.LastIn = filer->ReadInt32();
    node.FirstOut = filer->ReadInt32();
    node.LastOut = filer->ReadInt32();
    if (!persistent)
      node.Active = filer->ReadBool();
    m_nodes.push_back(node);
  }
  const int edgeCount = filer->ReadInt32();
  if (edgeCount > 0 && !qvdynblock::countFits(filer, *this, edgeCount, kMinEdgeBits, "evaluation graph"))
    return QVDB::eDwgObjectImproperlyRead;
  for (int i = 0; i < edgeCount; ++i) {
    EdgeInfo edge;
    filer->ReadInt32();
    edge.Flags = filer->ReadInt32();
    edge.RefCount = filer->ReadInt32();
    edge.IdFrom = filer->ReadInt32();
    edge.IdTo = filer->ReadInt32();
    edge.PrevIn = filer->ReadInt32();
    edge.NextIn = filer->ReadInt32();
    edge.PrevOut = filer->ReadInt32();
    edge.NextOut = filer->ReadInt32();
    edge.Reverse = filer->ReadInt32();
    m_edges.push_back(edge);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEvalGraphImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(low32(m_nLastNode));
  filer->WriteInt32(low32(m_nLastNode));
  filer->WriteInt32(static_cast<int>(m_nodes.size()));
  const bool persistent = filer->filerType() == QVDB::kFileFiler || filer->isPersistentMode();
  for (unsigned i = 0; i < m_nodes.size(); ++i) {
    const NodeInfo& node = m_nodes[i];
    filer->WriteInt32(static_cast<int>(i));
    filer->WriteInt32(kNodeConstant);
    filer->WriteInt32(low32(static_cast<std::int64_t>(node.Id)));
    filer->WriteHardOwnershipId(node.ExprId);
    filer->WriteInt32(node.FirstIn);
    filer->WriteInt32(node.LastIn);
    filer->WriteInt32(node.FirstOut);
    filer->WriteInt32(node.LastOut);
    if (!persistent)
      filer->WriteBool(node.Active);
  }
  filer->WriteInt32(static_cast<int>(m_edges.size()));
  for (unsigned i = 0; i < m_edges.size(); ++i) {
    const EdgeInfo& edge = m_edges[i];
    filer->WriteInt32(static_cast<int>(i));
    filer->WriteInt32(low32(edge.Flags));
    filer->WriteInt32(low32(edge.RefCount));
    filer->WriteInt32(edge.IdFrom);
    filer->WriteInt32(edge.IdTo);
    filer->WriteInt32(edge.PrevIn);
    filer->WriteInt32(edge.NextIn);
    filer->WriteInt32(edge.PrevOut);
    filer->WriteInt32(edge.NextOut);
    filer->WriteInt32(edge.Reverse);
  }
  return QVDB::eOk;
}

// --- DXF: 96 and 97 the last node; per node 91 index, 93, 95, 360 and four
// 92; per edge 92 index, 93, 94, two 91 and five 92.

QVDB::ErrorStatus QVDbEvalGraphImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass) || !qvdynblock::takeGroup(filer, 96))
    return QVDB::eBadDxfSequence;
  m_nLastNode = filer->ReadInt32();
  if (!qvdynblock::takeGroup(filer, 97))
    return QVDB::eBadDxfSequence;
  filer->ReadInt32();
  m_nodes.clear();
  while (qvdynblock::takeGroup(filer, 91)) {
    filer->ReadInt32();
    if (!qvdynblock::takeGroup(filer, 93))
      return QVDB::eBadDxfSequence;
    filer->ReadInt32();
    if (!qvdynblock::takeGroup(filer, 95))
      return QVDB::eBadDxfSequence;
    m_nodes.push_back(NodeInfo(QVDbObjectId(), filer->ReadInt32()));
    NodeInfo& node = m_nodes.last();
    if (!qvdynblock::takeGroup(filer, 360))
      return QVDB::eBadDxfSequence;
    node.ExprId = filer->ReadObjectId();
    for (std::int32_t* field : {&node.FirstIn, &node.LastIn, &node.FirstOut, &node.LastOut}) {
      if (!qvdynblock::takeGroup(filer, 92))
        return QVDB::eBadDxfSequence;
      *field = filer->ReadInt32();
    }
  }
  m_edges.clear();
  while (qvdynblock::takeGroup(filer, 92)) {
    filer->ReadInt32();
    m_edges.push_back(EdgeInfo());
    EdgeInfo& edge = m_edges.last();
    std::int64_t flags = 0;
    std::int64_t refCount = 0;
    if (!qvdynblock::takeGroup(filer, 93))
      break;
    flags = filer->ReadInt32();
    edge.Flags = flags;
    if (!qvdynblock::takeGroup(filer, 94))
      break;
    refCount = filer->ReadInt32();
    edge.RefCount = refCount;
    bool complete = true;
    for (std::int32_t* field : {&edge.IdFrom, &edge.IdTo}) {
      if (!(complete = qvdynblock::takeGroup(filer, 91)))
        break;
      *field = filer->ReadInt32();
    }
    if (!complete)
      break;
    for (std::int32_t* field : {&edge.PrevIn, &edge.NextIn, &edge.PrevOut, &edge.NextOut, &edge.Reverse}) {
      if (!(complete = qvdynblock::takeGroup(filer, 92)))
        break;
      *field = filer->ReadInt32();
    }
    if (!complete)
      break;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEvalGraphImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(96, low32(m_nLastNode));
  filer->WriteInt32(97, low32(m_nLastNode));
  for (unsigned i = 0; i < m_nodes.size(); ++i) {
    const NodeInfo& node = m_nodes[i];
    filer->WriteInt32(91, static_cast<int>(i));
    filer->WriteInt32(93, kNodeConstant);
    filer->WriteInt32(95, low32(static_cast<std::int64_t>(node.Id)));
    filer->WriteObjectId(360, node.ExprId);
    filer->WriteInt32(92, node.FirstIn);
    filer->WriteInt32(92, node.LastIn);
    filer->WriteInt32(92, node.FirstOut);
    filer->WriteInt32(92, node.LastOut);
  }
  for (unsigned i = 0; i < m_edges.size(); ++i) {
    const EdgeInfo& edge = m_edges[i];
    filer->WriteInt32(92, static_cast<int>(i));
    filer->WriteInt32(93, low32(edge.Flags));
    filer->WriteInt32(94, low32(edge.RefCount));
    filer->WriteInt32(91, edge.IdFrom);
    filer->WriteInt32(91, edge.IdTo);
    filer->WriteInt32(92, edge.PrevIn);
    filer->WriteInt32(92, edge.NextIn);
    filer->WriteInt32(92, edge.PrevOut);
    filer->WriteInt32(92, edge.NextOut);
    filer->WriteInt32(92, edge.Reverse);
  }
  return QVDB::eOk;
}

void QVDbEvalGraphImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  for (const NodeInfo& node : m_nodes) {
    if (node.ExprId.isNull())
      continue;
    auto* expr = node.ExprId.openObject<QVDbEvalExpr>(QVDB::kForWrite);
    if (expr == nullptr)
      continue;
    if (QVDbEvalExprImpl* impl = QVDbEvalExprImpl::getImpl(expr))
      impl->convertOnSave(expr, type, version);
    expr->downgradeOpen();
  }
  // A node's expression the file leaves out comes back as none: one the
  // save left out before, or one the nodes' conversions just took out.
  if (std::any_of(m_nodes.begin(), m_nodes.end(), [](const NodeInfo& node) { return leftOutBySave(node.ExprId); }))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
}

void QVDbEvalGraphImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  if (database() != nullptr && QVDbDatabaseImpl::getImpl(database())->isPerObjectConverting())
    return;
  for (const NodeInfo& node : m_nodes) {
    if (node.ExprId.isNull())
      continue;
    if (auto* expr = node.ExprId.openObject<QVDbObject>(QVDB::kForWrite))
      expr->convertOnLoad(type, version);
  }
}

void QVDbEvalGraphImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  QVRxClass* cls = isA();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : L"", L"SubclassMarker", 100, false);
  std::int32_t lastNode = low32(m_nLastNode);
  filer.WriteInt32(lastNode, L"LastNode", -1, false);
  filer.WriteUInt32(m_nodes.size(), L"NodesSize", -1, false);
  for (unsigned i = 0; i < m_nodes.size(); ++i) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Node");
    if (child == nullptr)
      continue;
    NodeInfo& node = m_nodes[i];
    child->WriteUInt32(i, L"i", -1, true);
    child->WriteUInt32(static_cast<std::uint32_t>(node.Id & 0xFFFFFFFFu), L"Id", -1, false);
    QVDB::WriteXmlDump(*child, node.ExprId, L"ExprId", -1);
    child->WriteInt32(node.FirstIn, L"FirstIn", -1, false);
    child->WriteInt32(node.LastIn, L"LastIn", -1, false);
    child->WriteInt32(node.FirstOut, L"FirstOut", -1, false);
    child->WriteInt32(node.LastOut, L"LastOut", -1, false);
    child->WriteBool(node.Active, L"Active", -1, false);
  }
  filer.WriteUInt32(m_edges.size(), L"EdgesSize", -1, false);
  for (unsigned i = 0; i < m_edges.size(); ++i) {
    IQVXmlDBFiler* child = filer.AddChildFiler(L"Edge");
    if (child == nullptr)
      continue;
    EdgeInfo& edge = m_edges[i];
    child->WriteUInt32(i, L"i", -1, true);
    std::int32_t flags = low32(edge.Flags);
    child->WriteInt32(flags, L"Flags", -1, false);
    child->WriteUInt32(static_cast<std::uint32_t>(edge.RefCount), L"RefCount", -1, false);
    child->WriteInt32(edge.IdFrom, L"IdFrom", -1, false);
    child->WriteInt32(edge.IdTo, L"IdTo", -1, false);
    child->WriteInt32(edge.PrevIn, L"PrevIn", -1, false);
    child->WriteInt32(edge.NextIn, L"NextIn", -1, false);
    child->WriteInt32(edge.PrevOut, L"PrevOut", -1, false);
    child->WriteInt32(edge.NextOut, L"NextOut", -1, false);
    child->WriteInt32(edge.Reverse, L"Reverse", -1, false);
  }
}

void QVDbEvalGraphImpl::getAllNodes(QVArray<unsigned long>& nodes) const {
  for (const NodeInfo& node : m_nodes)
    nodes.push_back(static_cast<unsigned long>(node.Id));
}

QVDbEvalExpr* QVDbEvalGraphImpl::getNode(const unsigned long& id, QVDB::OpenMode mode) const {
  for (const NodeInfo& node : m_nodes)
    if (node.Id == id)
      return node.ExprId.openObject<QVDbEvalExpr>(mode);
  return nullptr;
}
