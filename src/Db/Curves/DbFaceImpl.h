// QVDbFaceImpl: the four world corners of a 3D face and its invisible-edge
// flags (bit 2^i hides edge i; other bits stay as read). DWG files from
// R2000 on hold a compact record; older files and every non-file filer
// hold the full one.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include <cstdint>

#include "Entity/EntityImpl.h"

class QVDbFace;

class QVDbFaceImpl : public QVDbEntityImpl {
 public:
  static constexpr unsigned short kCornerCount = 4;

  QVDbFaceImpl();
  ~QVDbFaceImpl() override;

  static QVDbFaceImpl* getImpl(const QVDbFace* face);

  // A failure of the common data is answered before the face's own fields
  // are read or written.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The edges with the continuous linetype of the face's (else the
  // context's) database; the extents pass only hands the corners' box on.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  bool isPlanar() const override { return false; }
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  // Every index above 3 throws logic_error "invalid index > 3".
  const QVGePoint3d& corner(unsigned short index) const;
  void setCorner(unsigned short index, const QVGePoint3d& point);
  bool edgeVisiblity(unsigned short index) const;
  void setEdgeVisible(unsigned short index, bool visible);

  std::uint8_t flags() const { return m_flags; }
  void setFlags(std::uint8_t flags) { m_flags = flags; }

 private:
  void dwgInCompact(QVDbDwgFiler* filer);
  void dwgOutCompact(QVDbDwgFiler* filer) const;

  QVGePoint3d m_corners[kCornerCount];
  std::uint8_t m_flags = 0;
};
