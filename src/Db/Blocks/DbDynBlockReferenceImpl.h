// The records behind a dynamic block reference view and its properties.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbBlockElement.h>

#include <cstdint>

class QVDbDynBlockReferenceImpl {
 public:
  // Whether the record is a dynamic block definition: its extension
  // dictionary holds "ACAD_ENHANCEDBLOCK" and it carries the extended data
  // "AcDbDynamicBlockTrueName" or "AcDbDynamicBlockTrueName2".
  static bool isDynamicBlock(const QVDbObjectId& blockTableRecord);

  QVDbObjectId m_referenceId;
  QVDbObjectId m_dynamicId;
  QVDbObjectId m_anonymousId;
};

class QVDbDynBlockReferencePropertyImpl {
 public:
  QVDbObjectId m_referenceId;
  std::uint64_t m_nodeId = 0;
  QVDbBlkParamPropertyDescriptor m_descriptor;
};
