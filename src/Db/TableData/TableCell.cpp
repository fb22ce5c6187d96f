/*
 * Files a table cell and the geometry items that belong to it. The cell's first integer decides
 * how much there is: when it is 0, nothing else is written for the cell, and the DWG reader stops
 * there as well. In DWG the items follow the cell's own fields, after a count that comes before
 * the object id. A geometry item files itself, in DWG by position and in DXF by group code.
 */
#include <QV/Db/TableCell.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

namespace {

using namespace QVTableDataFiling;

// The least a geometry item takes: eight doubles and an integer at two bits.
constexpr unsigned kLeastGeometryBits = 9 * 2;

void writeVector(IQVXmlDBFiler& filer, const QVGeVector3d& value, const wchar_t* name) {
  filer.WriteVector3d(value.x, value.y, value.z, name, -1, false);
}

}  // namespace

QVDB::ErrorStatus QVCellGeometryData::dwgInFields(QVDbDwgFiler* filer) {
  // Nothing in the data marks the single fields, so this order has to equal that of dwgOutFields.
  // The two vectors come first, then the content's width and height, then the outer pair.
  m_distToTopLeft = filer->ReadVector3d();
  m_distToAttachmentPoint = filer->ReadVector3d();
  m_widthContent = filer->ReadDouble();
  m_heightContent = filer->ReadDouble();
  m_width = filer->ReadDouble();
  m_height = filer->ReadDouble();
  m_uknInt32 = filer->ReadInt32();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellGeometryData::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteVector3d(m_distToTopLeft);
  filer->WriteVector3d(m_distToAttachmentPoint);
  filer->WriteDouble(m_widthContent);
  filer->WriteDouble(m_heightContent);
  filer->WriteDouble(m_width);
  filer->WriteDouble(m_height);
  filer->WriteInt32(m_uknInt32);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellGeometryData::dxfInFields(QVDbDxfFiler* filer) {
  // Fields may come in any order as long as 95 is last. If the data ends without a 95, the fields
  // read so far stand and the result is still eOk.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10:
        filer->ReadVector3d(m_distToTopLeft);
        break;
      case 11:
        filer->ReadVector3d(m_distToAttachmentPoint);
        break;
      case 43:
        m_widthContent = filer->ReadDouble();
        break;
      case 44:
        m_heightContent = filer->ReadDouble();
        break;
      case 45:
        m_width = filer->ReadDouble();
        break;
      case 46:
        m_height = filer->ReadDouble();
        break;
      case 95:
        // Whatever its value, the item ends here: a non-zero value would
        // else merge the next item into this one.
        m_uknInt32 = filer->ReadInt32();
        return QVDB::eOk;
      // Other codes are ignored; the item goes on until 95.
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellGeometryData::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteVector3d(10, m_distToTopLeft);
  filer->WriteVector3d(11, m_distToAttachmentPoint);
  filer->WriteDouble(43, m_widthContent);
  filer->WriteDouble(44, m_heightContent);
  filer->WriteDouble(45, m_width);
  filer->WriteDouble(46, m_height);
  // Must stay the last item written, because the reader ends at code 95. Were the height written
  // after it, for example, its 46 would fall outside this item.
  filer->WriteInt32(95, m_uknInt32);
  return QVDB::eOk;
}

void QVCellGeometryData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCellGeometryData");
  writeVector(filer, m_distToTopLeft, L"DistToTopLeft");
  writeVector(filer, m_distToAttachmentPoint, L"DistToAttachmentPoint");
  xmlDouble(filer, m_widthContent, L"WidthContent");
  xmlDouble(filer, m_heightContent, L"HeightContent");
  xmlDouble(filer, m_width, L"Width");
  xmlDouble(filer, m_height, L"Height");
  xmlInt32(filer, m_uknInt32, L"UknInt32");
}

QVDB::ErrorStatus QVTableCell::dwgInFields(QVDbDwgFiler* filer) {
  // Zero means that the cell has no further data, and reading on would take the fields of whatever
  // follows. The other members then keep the values they had, so a cell used again does not become
  // empty by this.
  m_gc91_1 = filer->ReadInt32();
  if (m_gc91_1 == 0)
    return QVDB::eOk;
  m_gc91_2 = filer->ReadInt32();
  m_gc40 = filer->ReadDouble();
  m_gc41 = filer->ReadDouble();
  unsigned count = 0;
  // The count is checked before any item is read, and the id still lies between the count and the
  // items. Reading the items straight after the count would start them at the id's place.
  if (!readDwgCount(filer, kLeastGeometryBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  m_id = filer->ReadSoftPointerId();
  return readInPlace(m_geometry, count,
                                        [filer](QVCellGeometryData& item) { return item.dwgInFields(filer); });
}

QVDB::ErrorStatus QVTableCell::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_gc91_1);
  // The reader stops at the same zero. Fields written after it would never be taken in and would
  // shift everything behind the cell.
  if (m_gc91_1 == 0)
    return QVDB::eOk;
  filer->WriteInt32(m_gc91_2);
  filer->WriteDouble(m_gc40);
  filer->WriteDouble(m_gc41);
  // Count, id, items: the count is the size of the list itself, so it always matches the loop
  // below.
  filer->WriteInt32(static_cast<int>(m_geometry.size()));
  filer->WriteSoftPointerId(m_id);
  for (const QVCellGeometryData& item : m_geometry)
    item.dwgOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVTableCell::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteInt32(91, m_gc91_1);
  if (m_gc91_1 == 0)
    return QVDB::eOk;
  // The same group code as the first integer, so the two can be told apart only by their order.
  // When the first is 0 the second is absent.
  filer->WriteInt32(91, m_gc91_2);
  filer->WriteDouble(40, m_gc40);
  filer->WriteDouble(41, m_gc41);
  filer->WriteObjectId(330, m_id);
  filer->WriteInt32(92, m_gc92);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVTableCell::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

void QVTableCell::WriteXmlDump(IQVXmlDBFiler& filer) {
  // The cell makes its own element, unlike the geometry item, which writes into the filer it is
  // handed. Without a child nothing is dumped.
  IQVXmlDBFiler* child = filer.AddChildFiler(L"TableCell");
  if (child == nullptr)
    return;
  child->WriteComment(L"QvTableCell");
  xmlInt32(*child, m_gc91_1, L"Gc91_1");
  // An element with just this integer therefore stands for a cell without further data.
  if (m_gc91_1 == 0)
    return;
  xmlInt32(*child, m_gc91_2, L"Gc91_2");
  xmlDouble(*child, m_gc40, L"Gc40");
  xmlDouble(*child, m_gc41, L"Gc41");
  xmlHandle(*child, m_id, L"Id");
  xmlUInt32(*child, m_geometry.size(), L"GeometryDataSize");
  for (QVCellGeometryData& item : m_geometry)
    if (IQVXmlDBFiler* element = child->AddChildFiler(L"GeometryData"))
      item.WriteXmlDump(*element);
}
