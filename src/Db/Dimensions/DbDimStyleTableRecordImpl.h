// QVDbDimStyleTableRecordImpl: a dimension style's data; so far its
// revision and the variables the record answers, with the defaults of a new
// imperial style.
#pragma once

#include <QV/Base/DbHardPointerId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>

#include <cstdint>

#include "SymbolTables/DbSymbolTableRecordImpl.h"

class QVDbDimStyleTableRecord;

class QVDbDimStyleTableRecordImpl : public QVDbSymbolTableRecordImpl {
 public:
  QVDbDimStyleTableRecordImpl() = default;
  ~QVDbDimStyleTableRecordImpl() override;

  static QVDbDimStyleTableRecordImpl* getImpl(const QVDbDimStyleTableRecord* record);

  QVDB::String dxfClassName() const override;

  // The revision of `record`; 0 for null. Cached graphics that depend on a
  // style compare it with the revision they were made with.
  static std::uint32_t getRevision(const QVDbDimStyleTableRecord* record);
  // One more change; wraps at 2^32.
  void bumpRevision() { ++m_revision; }

  std::uint32_t m_revision = 0;
  QVDbHardPointerId m_dimtxsty;
  QVCmColor m_dimclrd = QVCmColor(QVCmEntityColor(QVCmEntityColor::kByBlock));
  QVCmColor m_dimclrt = QVCmColor(QVCmEntityColor(QVCmEntityColor::kByBlock));
  QVDB::LineWeight m_dimlwd = QVDB::kLnWtByBlock;
  double m_dimscale = 1.0;
  double m_dimtxt = 0.18;
};
