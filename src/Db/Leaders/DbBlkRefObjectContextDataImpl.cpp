/*
 * Reads and writes the scale-dependent fields of block references and tolerance frames. The DWG
 * and XML methods are overrides that run the common part themselves before their own fields. The
 * DXF methods handle just the own groups, since the public class runs the common levels before
 * calling them. DWG values carry no tags, so each read has to follow the order of its write, while
 * DXF values are told apart by group code.
 */
#include "Leaders/DbBlkRefObjectContextDataImpl.h"

#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

// ============================================================ block reference

QVDbBlkRefObjectContextDataImpl::QVDbBlkRefObjectContextDataImpl() = default;

QVDbBlkRefObjectContextDataImpl::~QVDbBlkRefObjectContextDataImpl() = default;

// The cast is unchecked: the data has to have been built with this implementation class or one
// derived from it.
QVDbBlkRefObjectContextDataImpl* QVDbBlkRefObjectContextDataImpl::getImpl(const QVDbBlkRefObjectContextData* data) {
  return static_cast<QVDbBlkRefObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// After the common fields: rotation, position, the three scale factors.
QVDB::ErrorStatus QVDbBlkRefObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  // When the common part fails nothing more is read, and the fields below keep the values they
  // had.
  const QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  // Five untagged values in the order dwgOutContextData writes them; swapping two lines on one
  // side alone would misread existing drawings.
  m_rotation = filer->ReadDouble();
  m_position = filer->ReadPoint3d();
  m_scale.sx = filer->ReadDouble();
  m_scale.sy = filer->ReadDouble();
  m_scale.sz = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlkRefObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  // The common part's result is not used; the method answers eOk.
  QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
  filer->WriteDouble(m_rotation);
  filer->WritePoint3d(m_position);
  filer->WriteDouble(m_scale.sx);
  filer->WriteDouble(m_scale.sy);
  filer->WriteDouble(m_scale.sz);
  return QVDB::eOk;
}

void QVDbBlkRefObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
  // The marker goes between the common part and this class's fields.
  QVDB::writeContextMarker(filer, QVDbBlkRefObjectContextData::desc(), L"QvDbBlkRefObjectContextData");
  filer.WriteDouble(m_rotation, L"Rotation", -1, false);
  QVDB::WriteXmlDump(filer, m_position, L"PositionInEcs", -1);
  QVDB::WriteXmlDump(filer, m_scale, L"ScaleFactors", -1);
}

// Reads to the end of the data. A group that is absent leaves its field alone, and of a repeated
// group the last one counts. A new object given just 10 and 41 = 2.0 ends with scale (2, 1, 1) and
// rotation 0.
QVDB::ErrorStatus QVDbBlkRefObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10: filer->ReadPoint3d(m_position); break;
      case 41: m_scale.sx = filer->ReadDouble(); break;
      case 42: m_scale.sy = filer->ReadDouble(); break;
      case 43: m_scale.sz = filer->ReadDouble(); break;
      case 50: m_rotation = filer->ReadDouble(); break;
      // Unknown groups are passed over; the next nextItem call moves on.
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlkRefObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  // The rotation leads here as in DWG, though the DXF reader does not depend on the order.
  filer->WriteDouble(50, m_rotation);
  filer->WritePoint3d(10, m_position);
  filer->WriteDouble(41, m_scale.sx);
  filer->WriteDouble(42, m_scale.sy);
  filer->WriteDouble(43, m_scale.sz);
  return QVDB::eOk;
}

// ============================================================ tolerance frame

QVDbFcfObjectContextDataImpl::QVDbFcfObjectContextDataImpl() = default;

QVDbFcfObjectContextDataImpl::~QVDbFcfObjectContextDataImpl() = default;

QVDbFcfObjectContextDataImpl* QVDbFcfObjectContextDataImpl::getImpl(const QVDbFcfObjectContextData* data) {
  return static_cast<QVDbFcfObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data));
}

// The location comes before the direction, as dwgOutContextData writes them; a failing common part
// leaves both unchanged.
QVDB::ErrorStatus QVDbFcfObjectContextDataImpl::dwgInContextData(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextDataImpl::dwgInContextData(filer);
  if (status != QVDB::eOk)
    return status;
  m_location = filer->ReadPoint3d();
  m_horizontal = filer->ReadVector3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFcfObjectContextDataImpl::dwgOutContextData(QVDbDwgFiler* filer) const {
  QVDbAnnotScaleObjectContextDataImpl::dwgOutContextData(filer);
  filer->WritePoint3d(m_location);
  filer->WriteVector3d(m_horizontal);
  return QVDB::eOk;
}

void QVDbFcfObjectContextDataImpl::xmlOutContextData(IQVXmlDBFiler& filer) {
  QVDbAnnotScaleObjectContextDataImpl::xmlOutContextData(filer);
  QVDB::writeContextMarker(filer, QVDbFcfObjectContextData::desc(), L"QvDbFcfObjectContextData");
  QVDB::WriteXmlDump(filer, m_location, L"Point", -1);
  QVDB::WriteXmlDump(filer, m_horizontal, L"XDir", -1);
}

// The same loop as for the block reference. Without a group 11 a new object keeps its zero
// direction.
QVDB::ErrorStatus QVDbFcfObjectContextDataImpl::dxfInFieldsEx(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10: filer->ReadPoint3d(m_location); break;
      case 11: filer->ReadVector3d(m_horizontal); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFcfObjectContextDataImpl::dxfOutFieldsEx(QVDbDxfFiler* filer) const {
  // The codes have to stay those dxfInFieldsEx switches on, or the values would be dropped on
  // reading.
  filer->WritePoint3d(10, m_location);
  filer->WriteVector3d(11, m_horizontal);
  return QVDB::eOk;
}
