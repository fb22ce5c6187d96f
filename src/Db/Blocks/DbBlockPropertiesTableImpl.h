// QVDbBlockPropertiesTableImpl: the columns and rows of a block properties
// table, with the header and trailer values the files carry around them.
// Values are result buffers held through shared pointers: copying a column
// or a row shares them.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/SharedPtr.h>
#include <QV/Base/String.h>
#include <QV/Db/ResBuf.h>

#include "Blocks/DbBlockParametersImpl.h"

#include <cstdint>

class QVDbEvalGraph;

class QVDbBlockPropertiesTableImpl : public QVDbBlock1PtParameterImpl {
 public:
  struct Column {
    // Takes what the source says of itself when it opens: a parameter its
    // node id and whether its property `connection` is flagged, an
    // attribute definition whether it is constant.
    explicit Column(const QVDbObjectId& source = QVDbObjectId(), const QVDB::String& connection = QVDB::String());

    QVDbObjectId m_sourceId;
    std::int16_t m_nShortA = 0;
    std::int16_t m_nShortB = -1;
    QVDB::String m_sTextA;
    QVDB::String m_sConnection;
    std::uint64_t m_nodeId = 0;
    QVSharedPtr<resbuf> m_value1;
    QVSharedPtr<resbuf> m_value2;
    bool m_bConstant = false;
    bool m_bFlag2 = true;
    bool m_bFlag3 = true;
    bool m_bFlag4 = false;
    bool m_bAttribute = false;
    QVDB::String m_sTextB;
    QVDbObjectId m_ownedId;
  };

  struct Row {
    std::int32_t m_nRowValue = 0;
    // One per column; null is an empty cell.
    QVArray<QVSharedPtr<resbuf> > m_cells;
  };

  // The name under which the table reports its row.
  static constexpr wchar_t kCurrentRow[] = L"currentRow";

  QVDbBlockPropertiesTableImpl() = default;
  ~QVDbBlockPropertiesTableImpl() override;

  static QVDbBlockPropertiesTableImpl* getImpl(const QVDbObject* table);
  // The node id of the graph's properties table, from its extended data
  // "AcadBPTGraphNodeId"; 0 when it names none.
  static std::uint64_t bptNodeId(const QVDbEvalGraph* graph);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void getProperties(QVArray<QVDbBlkParamPropertyDescriptor>& descriptors) const override;
  resbuf* getPropertyValue(const QVDB::String& name, const QVGeMatrix3d& transform) const override;

  QVDB::String m_sPropertyName;
  QVDB::String m_sPropertyDescription;
  std::int32_t m_nHeaderValue = 2;
  QVArray<Column> m_columns;
  QVArray<Row> m_rows;
  std::int32_t m_nTrailerValue = 0;
  bool m_bTrailerFlag1 = false;
  bool m_bTrailerFlag2 = true;
  bool m_bTrailerFlag3 = false;
  int m_nCurrentRow = -1;
};
