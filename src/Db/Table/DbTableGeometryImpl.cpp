// The DWG, DXF and XML forms of the table geometry object, in the order of
// its fields: the row count, the column count, their product, then the
// cells row by row.
#include "Table/DbTableGeometryImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbTableGeometry.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

namespace {

using namespace QVTableDataFiling;

constexpr wchar_t kSubclass[] = L"AcDbTableGeometry";
constexpr wchar_t kXmlName[] = L"QvDbTableGeometry";
// The least a cell takes in the data stream: its flag, two doubles and its
// content count, at two bits each (the id travels with the handles).
constexpr unsigned kLeastCellBits = 4 * 2;
// The least a content geometry takes: eight doubles and an integer.
constexpr unsigned kLeastContentBits = 9 * 2;

// The cell count filed beside the two counts; the counts of a grid in
// memory are small enough, but the product must not overflow on the way.
std::int32_t cellCount(std::int32_t rows, std::int32_t columns) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(rows) * columns);
}

}  // namespace

QVDbTableGeometryImpl::~QVDbTableGeometryImpl() = default;

QVDbTableGeometryImpl* QVDbTableGeometryImpl::getImpl(const QVDbTableGeometry* geometry) {
  return static_cast<QVDbTableGeometryImpl*>(QVDbObjectImpl::getImpl(geometry));
}

void QVDbTableGeometryImpl::setGridSize(int rows, int columns) {
  m_cells.resize(rows > 0 ? static_cast<unsigned>(rows) : 0u);
  for (QVArray<QVCellGeometry>& row : m_cells)
    row.resize(columns > 0 ? static_cast<unsigned>(columns) : 0u);
}

QVDB::ErrorStatus QVDbTableGeometryImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  const int rows = filer->ReadInt32();
  const int columns = filer->ReadInt32();
  filer->ReadInt32();
  // A row without columns is charged as one cell: its place in the grid
  // costs memory though the file holds nothing for it.
  if (rows < 0 || columns < 0 ||
      !filer->bitsCover(static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns > 0 ? columns : 1),
                        kLeastCellBits))
    return QVDB::eDwgObjectImproperlyRead;
  m_numRows = rows;
  m_numColumns = columns;
  setGridSize(rows, columns);
  for (QVArray<QVCellGeometry>& row : m_cells) {
    for (QVCellGeometry& cell : row) {
      cell.m_cellFlag = filer->ReadInt32();
      cell.m_widthWithGap = filer->ReadDouble();
      cell.m_heightWithGap = filer->ReadDouble();
      cell.m_objectId = filer->ReadSoftPointerId();
      unsigned count = 0;
      if (!readDwgCount(filer, kLeastContentBits, count))
        return QVDB::eDwgObjectImproperlyRead;
      cell.m_contentCount = static_cast<std::int32_t>(count);
      const QVDB::ErrorStatus read =
          readInPlace(cell.m_contents, count, [filer](QVCellGeometryData& item) { return item.dwgInFields(filer); });
      if (read != QVDB::eOk)
        return read;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableGeometryImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbObjectImpl::dwgOutFields(filer);
  filer->WriteInt32(m_numRows);
  filer->WriteInt32(m_numColumns);
  filer->WriteInt32(cellCount(m_numRows, m_numColumns));
  for (int r = 0; r < m_numRows; ++r) {
    for (int c = 0; c < m_numColumns; ++c) {
      const QVCellGeometry& cell = m_cells[static_cast<unsigned>(r)][static_cast<unsigned>(c)];
      filer->WriteInt32(cell.m_cellFlag);
      filer->WriteDouble(cell.m_widthWithGap);
      filer->WriteDouble(cell.m_heightWithGap);
      filer->WriteSoftPointerId(cell.m_objectId);
      filer->WriteInt32(cell.m_contentCount);
      for (int i = 0; i < cell.m_contentCount; ++i)
        cell.m_contents[static_cast<unsigned>(i)].dwgOutFields(filer);
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableGeometryImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  int rows = 0;
  int columns = 0;
  // The cells the file itself holds, for the bound on made-up ones.
  std::uint64_t cellsRead = 0;
  // A refused record leaves the grid whole at the counts held before.
  const auto refuse = [this](QVDB::ErrorStatus error) {
    setGridSize(m_numRows, m_numColumns);
    return error;
  };
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 90:
        rows = filer->ReadInt32();
        break;
      case 91:
        columns = filer->ReadInt32();
        break;
      case 92: {
        filer->ReadInt32();
        if (rows < 0 || columns < 0)
          return refuse(QVDB::eBadDxfSequence);
        // Grown cell by cell, so that counts the data does not hold
        // reserve nothing.
        m_cells.clear();
        for (int r = 0; r < rows; ++r) {
          m_cells.push_back(QVArray<QVCellGeometry>());
          for (int c = 0; c < columns; ++c) {
            if (filer->atEOF())
              return refuse(QVDB::eBadDxfSequence);
            QVArray<QVCellGeometry>& row = m_cells[static_cast<unsigned>(r)];
            row.push_back(QVCellGeometry());
            status = row[row.size() - 1].dxfInFields(filer);
            if (status != QVDB::eOk)
              return refuse(status);
            ++cellsRead;
          }
        }
        break;
      }
      default:
        break;
    }
  }
  if (rows < 0 || columns < 0)
    return refuse(QVDB::eBadDxfSequence);
  const std::uint64_t cells = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns > 0 ? columns : 1);
  if (cells > cellsRead + kMostMadeUpCells)
    return refuse(QVDB::eBadDxfSequence);
  m_numRows = rows;
  m_numColumns = columns;
  setGridSize(rows, columns);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableGeometryImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(90, m_numRows);
  filer->WriteInt32(91, m_numColumns);
  filer->WriteInt32(92, cellCount(m_numRows, m_numColumns));
  for (int r = 0; r < m_numRows; ++r)
    for (int c = 0; c < m_numColumns; ++c)
      m_cells[static_cast<unsigned>(r)][static_cast<unsigned>(c)].dxfOutFields(filer);
  return QVDB::eOk;
}

void QVDbTableGeometryImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  QVRxClass* cls = isA();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt32(m_numRows, L"Rows", -1, false);
  filer.WriteInt32(m_numColumns, L"Cols", -1, false);
  std::int32_t product = cellCount(m_numRows, m_numColumns);
  filer.WriteInt32(product, L"RowsAndCols", -1, false);
  for (int r = 0; r < m_numRows; ++r)
    for (int c = 0; c < m_numColumns; ++c)
      m_cells[static_cast<unsigned>(r)][static_cast<unsigned>(c)].WriteXmlDump(filer);
}
