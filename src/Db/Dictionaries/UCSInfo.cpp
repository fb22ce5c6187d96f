/*
 * Dumps a user coordinate system to XML as a comment and seven named values, with the two UCS
 * references given as 64-bit handles.
 */
#include "Dictionaries/UCSInfo.h"

#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

std::uint64_t handleOf(const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); }

}  // namespace

void QVUCSInfo::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvUCSInfo");
  filer.WritePoint3d(m_origin.x, m_origin.y, m_origin.z, L"UcsOrigin", -1, false);
  filer.WriteVector3d(m_xAxis.x, m_xAxis.y, m_xAxis.z, L"UcsXAxisDir", -1, false);
  filer.WriteVector3d(m_yAxis.x, m_yAxis.y, m_yAxis.z, L"UcsYAxisDir", -1, false);
  // The XML value is 8 bits wide while the field has 32; view types from 0 to 255 come through
  // unchanged.
  auto orthoViewType = static_cast<std::uint8_t>(m_orthoViewType);
  filer.WriteUInt8(orthoViewType, L"UcsOrthoViewType", -1, false);
  filer.WriteDouble(m_elevation, L"UcsElevation", -1, false);
  std::uint64_t base = handleOf(m_baseUcsId);
  filer.WriteDbHandle(base, L"BaseUcsId", -1, false);
  std::uint64_t named = handleOf(m_namedUcsId);
  filer.WriteDbHandle(named, L"NamedUcsId", -1, false);
}
