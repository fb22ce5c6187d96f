// QVDbSectionImpl: the stored state of a section plane and its DWG, DXF and
// XML forms. `vertices` holds the section line (its first `planeVertices`
// entries) followed by the back line that closes the boundary; a file that
// carries the section line alone gets its back line built on read.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Entity/EntityImpl.h"

#include <cstdint>

class IQVXmlDBFiler;
class QVDbSection;

class QVDbSectionImpl : public QVDbEntityImpl {
 public:
  QVDbSectionImpl();
  ~QVDbSectionImpl() override;

  static QVDbSectionImpl* getImpl(const QVDbSection* section);

  // eMakeMeProxy for a vertex count the data left cannot hold.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbSection" marker keeps the section as it is.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The entity's, then that of the settings it owns.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // Appends the back line to the section line. False, with the vertices
  // left as they were, for a section line whose last segment runs along
  // the normal: no back line is known for it. out_of_range when
  // `planeVertices` exceeds the stored vertices.
  bool createBackVertices();
  // Zero when the first segment is degenerate or along the vertical
  // direction; needs two stored vertices.
  QVGeVector3d normalImpl() const;

  // The number of section-line vertices the writers write: `planeVertices`
  // within the stored vertices.
  std::int32_t sectionLineCount() const;

  std::int32_t state = 1;
  QVDB::String name;
  QVGeVector3d verticalDirection;
  QVCmColor indicatorFillColor;
  std::int32_t indicatorTransparency = 70;
  std::int32_t planeVertices = 0;
  QVArray<QVGePoint3d> vertices;
  double topPlane = 5.0;
  double bottomPlane = 5.0;
  QVDbObjectId settingsId;
  bool liveSectionEnabled = false;
  bool viewDirection = false;

 private:
  // After a read: the back line, unless the file gave one or the section
  // is a plane.
  void completeAfterRead();
};
