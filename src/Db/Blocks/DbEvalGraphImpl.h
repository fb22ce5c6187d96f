// QVDbEvalGraphImpl: the node and edge records of an evaluation graph, kept
// and filed exactly as read (the list links are never walked or repaired).
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbEvalExpr;
class QVDbEvalGraph;

class QVDbEvalGraphImpl : public QVDbObjectImpl {
 public:
  struct NodeInfo {
    NodeInfo() = default;
    // `id` is sign-extended.
    NodeInfo(const QVDbObjectId& expr, int id);

    std::uint64_t Id = 0;
    QVDbObjectId ExprId;
    bool Active = false;
    std::int32_t FirstIn = -1;
    std::int32_t LastIn = -1;
    std::int32_t FirstOut = -1;
    std::int32_t LastOut = -1;
  };

  struct EdgeInfo {
    std::int32_t IdFrom = -1;
    std::int32_t IdTo = -1;
    std::int64_t Flags = 0;
    std::int64_t RefCount = 1;
    std::int32_t PrevIn = -1;
    std::int32_t NextIn = -1;
    std::int32_t PrevOut = -1;
    std::int32_t NextOut = -1;
    std::int32_t Reverse = -1;
  };

  QVDbEvalGraphImpl() = default;
  ~QVDbEvalGraphImpl() override;

  static QVDbEvalGraphImpl* getImpl(const QVDbObject* graph);
  // The graph under `key` in the extension dictionary of `owner`, opened
  // with `mode`; null when any step is missing.
  static QVDbEvalGraph* getGraph(const QVDbObject* owner, const QVDB::String& key, QVDB::OpenMode mode);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  void getAllNodes(QVArray<unsigned long>& nodes) const;
  QVDbEvalExpr* getNode(const unsigned long& id, QVDB::OpenMode mode) const;

  // Nothing in the engine sets it on a new graph: no node yet.
  std::int64_t m_nLastNode = -1;
  QVArray<NodeInfo> m_nodes;
  QVArray<EdgeInfo> m_edges;
  // The block record whose instance a working copy stands for; not filed.
  QVDbObjectId m_blockId;
};
