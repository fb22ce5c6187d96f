// QVDbMlineImpl: the data of a multiline, its DWG, DXF and XML forms and its
// drawing from the stored vertex data and the style's colours, linetypes,
// caps and fill.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbMline.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Entity/EntityImpl.h"

#include <cstdint>

class QVDbDxfLoader;

struct MLVertex {
  QVGePoint3d m_position;
  // Of the segment that starts here.
  QVGeVector3d m_direction;
  // Element points lie on the line through the position along it.
  QVGeVector3d m_miterDirection;
  // One per element, in the style's order.
  QVArray<QVMLSegment> m_segments;
};

class QVDbMlineImpl : public QVDbEntityImpl {
 public:
  enum Flags : std::uint16_t {
    kHasVertex = 0x1,
    kClosed = 0x2,
    kSuppressStartCaps = 0x4,
    kSuppressEndCaps = 0x8,
    // Explode without caps, end lines and interior miters.
    kExplodeBare = 0x8000,
  };

  QVDbMlineImpl();
  ~QVDbMlineImpl() override;

  static QVDbMlineImpl* getImpl(const QVDbMline* mline);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  bool isClosed() const { return (m_flags & kClosed) != 0; }
  // The style and the low 8 bits of its element count; the id is kept even
  // when the safe open then fails.
  QVDB::ErrorStatus setStyle(const QVDbObjectId& id);
  // The flags as DWG and DXF carry them: the vertex bit from the vertices,
  // of the rest only closed and the two cap bits.
  std::uint16_t filedFlags() const;

  double m_scale = 1.0;
  QVGePoint3d m_basePoint;
  QVGeVector3d m_normal{0.0, 0.0, 1.0};
  std::uint16_t m_flags = 0;
  std::uint8_t m_justification = 1;
  std::uint8_t m_lineCount = 0;
  QVArray<MLVertex> m_vertices;
  QVDbObjectId m_styleId;

 private:
  // The style's name, "BYLAYER" when the id opens as no multiline style.
  QVDB::String styleName() const;
  // The next `count` groups of the object as doubles, fewer when it ends
  // first.
  static void readDxfParams(QVDbDxfFiler* filer, int count, QVArray<double>& params);
};
