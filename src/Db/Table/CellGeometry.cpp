/*
 * Files the geometry of a table cell to and from DXF and dumps it to XML. The scalar groups may
 * come in any order, but group 94, the content count, ends the read: the contents follow it
 * directly and take their own groups from the filer.
 */
#include <QV/Db/CellGeometry.h>

#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

QVDB::ErrorStatus QVCellGeometry::dxfInFields(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 93:
        m_cellFlag = filer->ReadInt32();
        break;
      case 40:
        m_widthWithGap = filer->ReadDouble();
        break;
      case 41:
        m_heightWithGap = filer->ReadDouble();
        break;
      case 330:
        m_objectId = filer->ReadObjectId();
        break;
      case 94: {
        const int count = filer->ReadInt32();
        if (count < 0)
          return QVDB::eBadDxfSequence;
        if (count == 0)
          return QVDB::eOk;
        // Grown one content at a time, so that a count the data does not
        // hold reserves nothing.
        m_contents.clear();
        for (int i = 0; i < count; ++i) {
          // Data that ends before the announced number of contents is an error: a count of 3 with
          // data for only 2 stops here at i = 2.
          if (filer->atEOF())
            return QVDB::eBadDxfSequence;
          m_contents.push_back(QVCellGeometryData());
          const QVDB::ErrorStatus status = m_contents[m_contents.size() - 1].dxfInFields(filer);
          if (status != QVDB::eOk)
            return status;
        }
        // Set only after all contents were read, so a read that fails halfway leaves the former
        // count beside a partly filled vector. The loops of the writers therefore have to stop at
        // the smaller of count and size.
        m_contentCount = count;
        return QVDB::eOk;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellGeometry::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteInt32(93, m_cellFlag);
  filer->WriteDouble(40, m_widthWithGap);
  filer->WriteDouble(41, m_heightWithGap);
  filer->WriteObjectId(330, m_objectId);
  filer->WriteInt32(94, m_contentCount);
  for (int i = 0; i < m_contentCount && static_cast<unsigned>(i) < m_contents.size(); ++i)
    m_contents[static_cast<unsigned>(i)].dxfOutFields(filer);
  return QVDB::eOk;
}

void QVCellGeometry::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCellGeometry");
  filer.WriteInt32(m_cellFlag, L"Flag", -1, false);
  filer.WriteDouble(m_widthWithGap, L"WidthWithGap", -1, false);
  filer.WriteDouble(m_heightWithGap, L"HeigthWithGap", -1, false);
  QVDB::WriteXmlDump(filer, m_objectId, L"ObjectId", -1);
  filer.WriteInt32(m_contentCount, L"AmContents", -1, false);
  for (int i = 0; i < m_contentCount && static_cast<unsigned>(i) < m_contents.size(); ++i)
    m_contents[static_cast<unsigned>(i)].WriteXmlDump(filer);
}
