// QVDbViewTableRecordImpl: a named view keeps, besides the view parameters
// of its base, whether its camera plots and the live section it shows.
#pragma once

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"

class QVDbViewTableRecord;

class QVDbViewTableRecordImpl : public QVDbAbstractViewTableRecordImpl {
 public:
  // Bit 0 of the record flags: a view of paper space.
  static constexpr std::uint8_t kPaperSpaceView = 0x01;

  QVDbViewTableRecordImpl() = default;
  ~QVDbViewTableRecordImpl() override;

  static QVDbViewTableRecordImpl* getImpl(const QVDbViewTableRecord* record);

  // The view part, then the paper-space bit, the UCS (from AC1500 on, when
  // the view has one) and the camera fields (from the R2007 pre-release on).
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Every group that dxfInFields reads, in the versions that carry them.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The sections of the round-trip xrecord into the fields, then a visual
  // style for a view without one.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Names a record whose UCS a version before AC1015 does not hold.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  bool isPaperSpaceView() const { return (flags() & kPaperSpaceView) != 0; }
  // Replaces bit 0 of the flags and keeps the others.
  void setIsPaperSpaceView(bool on);

  bool m_cameraPlottable = false;
  QVDbObjectId m_liveSectionId;
};
