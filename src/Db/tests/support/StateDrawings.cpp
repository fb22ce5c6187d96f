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

std::vector<std::uint64_t> dynamicBlockGraph(QVDbDatabase& db, const wchar_t* blockName) {
  QVDbBlockTable* blocks = nullptr;
  QVDbObjectId recordId;
  if (db.getBlockTable(blocks, QVDB::kForRead) != QVDB::eOk || blocks->getAt(blockName, recordId) != QVDB::eOk) {
    ADD_FAILURE() << "no block of the name";
    return {};
  }
  blocks->close();
  auto* record = recordId.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  if (record == nullptr) {
    ADD_FAILURE() << "the block does not open";
    return {};
  }
  record->createExtensionDictionary();
  auto* extension = record->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* graph = new QVDbEvalGraph;
  QVDbObjectId graphId;
  auto* node = new QVDbBlockLinearParameter;
  QVDbObjectId nodeId;
  if (extension == nullptr || extension->setAt(L"ACAD_ENHANCEDBLOCK", graph, graphId) != QVDB::eOk ||
      db.addAcDbObject(nodeId, node, graphId) != QVDB::eOk) {
    ADD_FAILURE() << "the graph or its node could not be added";
    return {};
  }
  QVDbEvalGraphImpl::getImpl(graph)->m_nodes.push_back(QVDbEvalGraphImpl::NodeInfo(nodeId, 1));
  QVDbEvalGraphImpl::getImpl(graph)->m_nLastNode = 1;
  node->close();
  graph->close();
  extension->close();
  record->close();
  return {static_cast<std::uint64_t>(graphId.handle())};
}

}  // namespace qvtest
