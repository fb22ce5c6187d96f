/*
 * Stores, files and draws a block insert repeated in rows and columns. Counts and spacings are
 * kept as a file holds them; steps() turns them into a usable grid with the help of gridCount and
 * the scale factors. subWorldDraw and subGetGeomExtents both start from steps() and apply the same
 * cap on copies, so a change to one has to be matched in the other. DWG filing builds on the block
 * reference's own fields, while DXF filing starts from the entity and handles the placement here.
 */
#include "Hatch/DbMInsertBlockImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kSubclass[] = L"AcDbMInsertBlock";
constexpr wchar_t kXmlName[] = L"QvDbMInsertBlock";

// A count of 2 and more, read as a signed 16-bit number, repeats; any other
// gives one row or column.
unsigned gridCount(std::uint16_t stored) {
  // 0, 1 and 65535 (read as -1) give 1, 12 gives 12, and 40000 reads as -25536 and gives 1. The
  // result lies between 1 and 32767; subGetGeomExtents divides by the column count and relies on
  // it not being 0.
  const auto count = static_cast<std::int16_t>(stored);
  return count >= 2 ? static_cast<unsigned>(count) : 1u;
}

}  // namespace

QVDbMInsertBlockImpl::QVDbMInsertBlockImpl() = default;

QVDbMInsertBlockImpl::~QVDbMInsertBlockImpl() = default;

QVDbMInsertBlockImpl* QVDbMInsertBlockImpl::getImpl(const QVDbMInsertBlock* insert) {
  return dynamic_cast<QVDbMInsertBlockImpl*>(QVDbObjectImpl::getImpl(insert));
}

void QVDbMInsertBlockImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbBlockReferenceImpl::deepCopy(source);
  // A source of another class hands over just the block reference data, and the grid here stays as
  // it was.
  if (const auto* other = dynamic_cast<const QVDbMInsertBlockImpl*>(source)) {
    m_rowSpacing = other->m_rowSpacing;
    m_columnSpacing = other->m_columnSpacing;
    m_rows = other->m_rows;
    m_columns = other->m_columns;
  }
}

// ============================================================ filing

QVDB::ErrorStatus QVDbMInsertBlockImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockReferenceImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Columns come before rows and column spacing before row spacing. dwgOutFields writes in the
  // same order; changing one side alone would swap the fields.
  m_columns = static_cast<std::uint16_t>(filer->ReadInt16());
  m_rows = static_cast<std::uint16_t>(filer->ReadInt16());
  m_columnSpacing = filer->ReadDouble();
  m_rowSpacing = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMInsertBlockImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlockReferenceImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(static_cast<short>(m_columns));
  filer->WriteInt16(static_cast<short>(m_rows));
  filer->WriteDouble(m_columnSpacing);
  filer->WriteDouble(m_rowSpacing);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMInsertBlockImpl::dxfInFields(QVDbDxfFiler* filer) {
  // The entity's reader is called and not the block reference's, because the insert's groups stand
  // in this class's own subclass section, read below.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // Starts from the present values, so a group the file leaves out keeps what the object holds.
  DxfPlacement placement{toPlane(QVDbBlockReferenceImpl::position()), scaleFactorsItl(),
                         QVDbBlockReferenceImpl::rotation(), QVDbBlockReferenceImpl::normal()};
  readGroups(filer, [&](int code) {
    if (readDxfPlacementGroup(filer, code, placement))
      return true;
    switch (code) {
      case 44:
        m_columnSpacing = filer->ReadDouble();
        return true;
      case 45:
        m_rowSpacing = filer->ReadDouble();
        return true;
      case 70:
        m_columns = static_cast<std::uint16_t>(filer->ReadInt16());
        return true;
      case 71:
        m_rows = static_cast<std::uint16_t>(filer->ReadInt16());
        return true;
      default:
        // Skipped: the common data is not read inside this subclass.
        return true;
    }
  });
  // Applied after the loop: the point of group 10 lies in the plane of the normal, and group 210
  // may follow it, as it does in dxfOutFields.
  setDxfPlacement(placement);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMInsertBlockImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  if (hasAttributeList())
    filer->WriteInt16(66, 1);
  const QVDB::String name = QVSymbolUtilities::getSymbolName(blockRecordId());
  if (name.isEmpty() && filer->filerType() == QVDB::kFileFiler)
    throw std::logic_error(Msg::kEmptyRecordName);
  filer->WriteName(2, name);
  filer->WritePoint3d(10, toPlane(QVDbBlockReferenceImpl::position()));
  const QVGeScale3d scale = scaleFactorsItl();
  filer->WriteDoubleOpt(41, scale.sx, 1.0);
  filer->WriteDoubleOpt(42, scale.sy, 1.0);
  filer->WriteDoubleOpt(43, scale.sz, 1.0);
  filer->WriteAngleOpt(50, QVDbBlockReferenceImpl::rotation(), 0.0);
  filer->WriteInt16(70, static_cast<short>(m_columns));
  filer->WriteInt16(71, static_cast<short>(m_rows));
  filer->WriteDoubleOpt(44, m_columnSpacing, 0.0);
  filer->WriteDoubleOpt(45, m_rowSpacing, 0.0);
  filer->WriteVector3dOpt(210, QVDbBlockReferenceImpl::normal(), QVGeVector3d::kZAxis);
  return QVDB::eOk;
}

void QVDbMInsertBlockImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbBlockReferenceImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbMInsertBlock::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  auto columns = static_cast<std::int16_t>(m_columns);
  auto rows = static_cast<std::int16_t>(m_rows);
  filer.WriteInt16(columns, L"NumCols", -1, false);
  filer.WriteInt16(rows, L"NumRows", -1, false);
  double columnSpacing = m_columnSpacing;
  double rowSpacing = m_rowSpacing;
  filer.WriteDouble(columnSpacing, L"ColDist", -1, false);
  filer.WriteDouble(rowSpacing, L"RowDist", -1, false);
}

// ============================================================ drawing

QVDbMInsertBlockImpl::Steps QVDbMInsertBlockImpl::steps() const {
  Steps steps;
  // The step is taken in the block's own coordinates, which the block
  // transform scales: dividing by the factor keeps copies a spacing apart.
  const QVGeScale3d scale = scaleFactorsItl();
  if (scale.sx == 0.0 || scale.sy == 0.0)
    return steps;
  // With a spacing of 10 and a factor of 2 the step is 5, which the block transform scales back to
  // 10.
  steps.columnStep = m_columnSpacing / scale.sx;
  steps.rowStep = m_rowSpacing / scale.sy;
  // A tiny factor can overflow the quotient, as 1e300 / 1e-300 does. A fresh Steps is returned
  // because the steps of this one are already set.
  if (!std::isfinite(steps.columnStep) || !std::isfinite(steps.rowStep))
    return Steps();
  steps.columns = gridCount(m_columns);
  steps.rows = gridCount(m_rows);
  return steps;
}

bool QVDbMInsertBlockImpl::subWorldDraw(QVGiWorldDraw* draw) {
  QVDbBlockTableRecord* block = getBlock();
  if (draw == nullptr || block == nullptr)
    return false;
  const Steps grid = steps();
  if (static_cast<unsigned long long>(grid.rows) * grid.columns > kMaxDrawnCopies)
    Log::Get("core")->warn(Msg::kMInsertCopiesCappedLog, grid.rows, grid.columns, kMaxDrawnCopies);
  QVGiGeometry& geometry = draw->geometry();
  // The block transform stays pushed while each copy's translation goes on top of it, so offsets
  // count in block coordinates. Each push needs its pop, or later drawing would be displaced.
  geometry.pushModelTransform(blockTransform());
  unsigned drawn = 0;
  // Both loops test the cap: the inner one stops within a row, the outer one keeps further rows
  // from starting.
  for (unsigned row = 0; row < grid.rows && drawn < kMaxDrawnCopies; ++row) {
    for (unsigned column = 0; column < grid.columns && drawn < kMaxDrawnCopies; ++column, ++drawn) {
      const QVGeVector3d offset(column * grid.columnStep, row * grid.rowStep, 0.0);
      geometry.pushModelTransform(QVGeMatrix3d::translation(offset));
      geometry.draw(block);
      geometry.popModelTransform();
    }
  }
  geometry.popModelTransform();
  return true;
}

QVDB::ErrorStatus QVDbMInsertBlockImpl::subGetGeomExtents(QVGeExtents3d& extents) const {
  // Kept apart from the caller's extents, which may already hold other boxes that the expansion
  // below would stretch too.
  QVGeExtents3d first;
  const QVDB::ErrorStatus status = QVDbBlockReferenceImpl::subGetGeomExtents(first);
  if (status != QVDB::eOk || !first.isValidExtents())
    return status;
  const Steps grid = steps();
  const unsigned columns = std::min(grid.columns, kMaxDrawnCopies);
  // Capping the columns first keeps the product within 32767 * 10000, which fits 32 bits. For 3000
  // rows of 4 columns, copies is 10000 and the rounded-up division gives 2500 rows; for 3000 rows
  // of 5 it gives 2000.
  const unsigned copies = std::min(grid.rows * columns, kMaxDrawnCopies);
  const unsigned rows = (copies + columns - 1) / columns;
  // The copies' boxes lie between those of the corner copies.
  const QVGeMatrix3d transform = blockTransform();
  // The box is already placed by the block transform, so the steps have to pass through it too; as
  // vectors they take its rotation and scale but not its translation. A single row or column gives
  // a zero vector and no growth.
  QVGeVector3d across((columns - 1) * grid.columnStep, 0.0, 0.0);
  QVGeVector3d up(0.0, (rows - 1) * grid.rowStep, 0.0);
  first.expandBy(across.transformBy(transform));
  first.expandBy(up.transformBy(transform));
  extents.addExt(first);
  return QVDB::eOk;
}
