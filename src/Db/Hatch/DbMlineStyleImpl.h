// QVDbMlineStyleImpl: the data of a multiline style and its DWG, DXF and XML
// forms.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbMlineStyleImpl : public QVDbObjectImpl {
 public:
  // The flag bits as kept in memory, DXF and XML.
  enum Flags : std::uint16_t {
    kFilled = 0x1,
    kShowMiters = 0x2,
    kStartSquareCap = 0x10,
    kStartInnerArcs = 0x20,
    kStartRoundCap = 0x40,
    kEndSquareCap = 0x100,
    kEndInnerArcs = 0x200,
    kEndRoundCap = 0x400,
  };

  struct Segment {
    QVCmColor m_color;
    QVDbObjectId m_linetypeId;
    double m_offset = 0.0;

    void set(const QVCmColor& color, const QVDbObjectId& linetypeId, double offset);
  };

  QVDbMlineStyleImpl();
  ~QVDbMlineStyleImpl() override;

  static QVDbMlineStyleImpl* getImpl(const QVDbObject* style);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Files before AC1018 hold the index of a colour alone: a save of such a
  // version names a style of a fill or element colour they cannot hold.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // Fewer than 32 characters and no blank.
  static bool isValidName(const QVDB::String& name);
  QVDB::ErrorStatus setName(const QVDB::String& name);
  int addElement(double offset, const QVCmColor& color, const QVDbObjectId& linetypeId, bool sorted);
  QVDB::ErrorStatus getElementAt(int index, double& offset, QVCmColor& color, QVDbObjectId& linetypeId) const;

  // DWG keeps the bits of each pair (filled and miters, and the round caps
  // and inner arcs of each end) the other way round.
  static std::uint16_t flagsToDwg(std::uint16_t flags);
  static std::uint16_t flagsFromDwg(std::uint16_t bits);

  QVDB::String m_name;
  QVDB::String m_description;
  QVCmColor m_fillColor;
  double m_startAngle;
  double m_endAngle;
  std::uint16_t m_flags = 0;
  QVArray<Segment> m_segments;

 private:
  // The element groups after a DXF count: each element from its offset (49)
  // on, with its colour (62) and linetype name (6).
  void readDxfElements(QVDbDxfFiler* filer, unsigned count);
};
