// QVDbEvalExprImpl: the fields every graph node files before its own: a
// parent marker, two version numbers, an optional value and the node id.
#pragma once

#include <QV/Base/SharedPtr.h>
#include <QV/Db/ResBuf.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbEvalGraph;
class QVDbEvalExpr;

class QVDbEvalExprImpl : public QVDbObjectImpl {
 public:
  // The node's value does not follow (DWG code, DXF group 70).
  static constexpr int kNoValue = -9999;

  QVDbEvalExprImpl() = default;
  ~QVDbEvalExprImpl() override;

  static QVDbEvalExprImpl* getImpl(const QVDbObject* node);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Saving to AC1014 or older erases the node: those files have no graphs.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  unsigned long nodeId() const { return m_nodeId; }
  // The owning graph of a database-resident node; null for a node without
  // an id.
  QVDbEvalGraph* getGraph(QVDB::OpenMode mode) const;

  std::int32_t m_parentMarker = -1;
  std::uint64_t m_nodeId = 0;
  std::int32_t m_majorVersion = 33;
  std::int32_t m_minorVersion = 1;
  QVSharedPtr<resbuf> m_value;
};
