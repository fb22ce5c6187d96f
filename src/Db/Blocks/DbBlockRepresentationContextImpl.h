// QVDbBlockRepresentationContextImpl: the records and the working graph of
// a representation context, the steps of filling it, and the cache layout
// in the extension dictionary of its block reference:
//   "AcDbBlockRepresentation" (dictionary)
//     "AppDataCache" (dictionary)
//       "ACAD_ENHANCEDBLOCKDATA" (dictionary: node id -> xrecord)
//       "ACAD_ENHANCEDBLOCKHDATA" (read only)
//     "AcDbRepData" (representation data naming the definition block)
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>

#include <map>
#include <memory>

class QVDbAttribute;
class QVDbAttributeDefinition;
class QVDbBlockReference;
class QVDbBlockRepresentationContext;
class QVDbBlockTableRecord;
class QVDbDynBlockReference;
class QVDbEntity;
class QVDbEvalExpr;
class QVDbEvalGraph;

class QVDbBlockRepresentationContextImpl {
 public:
  // The attribute a definition maps to: the object itself when the block
  // record is outside a database, else its id.
  struct MappedAttribute {
    QVDbAttribute* object = nullptr;
    QVDbObjectId id;
  };

  explicit QVDbBlockRepresentationContextImpl(QVDbBlockRepresentationContext* context);
  ~QVDbBlockRepresentationContextImpl();

  // The reference's context; with `validate`, a database reference whose
  // extension dictionary lost "AcDbBlockRepresentation" loses its context
  // (deleted) and null is answered.
  static QVDbBlockRepresentationContext* getRepresentationContext(QVDbBlockReference* reference, bool validate);

  void init(const QVDbDynBlockReference& dynamicReference, QVDbBlockReference* reference, QVDbEvalGraph* graph,
            bool instanceFlag, bool fromCache);
  QVDbEvalGraph* getGraph() const { return m_pGraph.get(); }
  void updateCachedData(QVDbBlockReference* reference);
  QVDbObjectId getBlockData() const { return m_blockDataId; }
  QVDbEvalExpr* getRepresentationNode(unsigned long nodeId);
  bool originalPathToRepresentationPath(const QVDbObjectIdArray& ids, QVArray<QVDbEntity*>& entities) const;

  void loadInstanceData(bool instanceFlag, bool fromCache);
  void updateAttributeMap();
  // Applying a properties table's row is not built: a graph that names one
  // is logged and left as it is.
  void updateBPT();
  QVDbObjectId getBlockHData() const;
  QVDbBlockReference* getReference() const;
  QVDbObjectId getOriginal() const { return m_definitionId; }
  QVDbObjectId getRepresentation() const;
  QVDbBlockTableRecord* getBlock() const;

  const std::map<const QVDbAttributeDefinition*, MappedAttribute>& attributeMap() const { return m_attributeMap; }
  bool representationNotInDb() const { return m_bRepresentationNotInDb; }

 private:
  // A working copy of the graph's records: each context has its own.
  void takeWorkingGraph(const QVDbEvalGraph* graph);

  QVDbBlockRepresentationContext* m_pContext;
  QVDbObjectId m_definitionId;
  QVDbObjectId m_representationId;
  QVDbObjectId m_blockDataId;
  QVDbObjectId m_referenceId;
  QVDbObjectId m_graphId;
  QVDbBlockReference* m_pReference = nullptr;
  std::unique_ptr<QVDbEvalGraph> m_pGraph;
  bool m_bRepresentationNotInDb = false;
  std::map<const QVDbAttributeDefinition*, MappedAttribute> m_attributeMap;
};
