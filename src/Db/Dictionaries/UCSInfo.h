// QVUCSInfo: a user coordinate system as UCS records, views and layouts keep
// it. Each owner files these members itself, in its own order and with its
// own group codes; only the XML form is shared. Owners are deleted through
// their own classes: the destructor is not virtual.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>

class IQVXmlDBFiler;

class QVUCSInfo {
 public:
  QVUCSInfo() = default;
  QVUCSInfo(const QVUCSInfo&) = default;
  QVUCSInfo& operator=(const QVUCSInfo&) = default;

  // A comment "QvUCSInfo", then every member.
  virtual void WriteXmlDump(IQVXmlDBFiler& filer);

  QVGePoint3d m_origin{0.0, 0.0, 0.0};
  QVGeVector3d m_xAxis{1.0, 0.0, 0.0};
  QVGeVector3d m_yAxis{0.0, 1.0, 0.0};
  // 0 for none, else the orthographic view the system stands for; files
  // carry it as 16 bits.
  std::int32_t m_orthoViewType = 0;
  double m_elevation = 0.0;
  // The UCS an orthographic UCS is relative to; null for the world.
  QVDbObjectId m_baseUcsId;
  QVDbObjectId m_namedUcsId;
};
