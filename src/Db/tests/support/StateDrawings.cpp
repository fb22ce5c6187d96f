/*
 * Puts an evaluation graph with a single node into a block's extension dictionary, going through
 * the database so that graph and node get ids of their own. The lookup by name finds the block and
 * hands it to the same builder. Failures are reported to the running test and show in the result
 * as null ids or an empty list.
 */
#include "support/StateDrawings.h"

#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/DbTypedOpen.h>

#include "Blocks/DbEvalGraphImpl.h"

#include <gtest/gtest.h>

namespace qvtest {

BlockGraph makeBlockDynamic(QVDbDatabase& db, const QVDbObjectId& block) {
  auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  if (record == nullptr) {
    ADD_FAILURE() << "the block does not open";
    return {};
  }
  record->createExtensionDictionary();
  auto* extension = record->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* graph = new QVDbEvalGraph;
  BlockGraph made;
  // Until setAt accepts the graph it belongs to this function, so a refusal deletes it. After that
  // it is only closed.
  if (extension == nullptr || extension->setAt(L"ACAD_ENHANCEDBLOCK", graph, made.graph) != QVDB::eOk) {
    delete graph;
    record->close();
    ADD_FAILURE() << "the graph could not be added";
    return {};
  }
  auto* node = new QVDbBlockLinearParameter;
  if (db.addAcDbObject(made.node, node, made.graph) != QVDB::eOk) {
    delete node;
    ADD_FAILURE() << "the node could not be added";
  } else {
    // The graph's node list and its last node number are set together: the one node is number 1,
    // so the last number is 1 as well.
    QVDbEvalGraphImpl::getImpl(graph)->m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo(made.node, 1));
    QVDbEvalGraphImpl::getImpl(graph)->m_nLastNode = 1;
    node->close();
  }
  graph->close();
  extension->close();
  record->close();
  return made;
}

std::vector<std::uint64_t> dynamicBlockGraph(QVDbDatabase& db, const wchar_t* blockName) {
  QVDbBlockTable* blocks = nullptr;
  QVDbObjectId block;
  if (db.getBlockTable(blocks, QVDB::kForRead) != QVDB::eOk) {
    ADD_FAILURE() << "no block table";
    return {};
  }
  const QVDB::ErrorStatus found = blocks->getAt(blockName, block);
  // The table is closed before the result is tested, so neither path leaves it open.
  blocks->close();
  if (found != QVDB::eOk) {
    ADD_FAILURE() << "no block of the name";
    return {};
  }
  const BlockGraph made = makeBlockDynamic(db, block);
  if (made.graph.isNull())
    return {};
  return {static_cast<std::uint64_t>(made.graph.handle())};
}

}  // namespace qvtest
