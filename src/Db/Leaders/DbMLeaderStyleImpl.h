// QVDbMLeaderStyleImpl: the data of a multileader style, in the order the
// style's forms file it, with the setters the multileaders use.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/MeasurementValue.h>
#include <QV/Ge/GeScale3d.h>

#include "Objects/DbObjectImpl.h"

class QVDbMText;
class QVDbXrecord;

class QVDbMLeaderStyleImpl : public QVDbObjectImpl {
 public:
  using Style = QVDbMLeaderStyle;

  // The format version the style's forms carry.
  static short m_Version;

  QVDbMLeaderStyleImpl();
  ~QVDbMLeaderStyleImpl() override;

  static QVDbMLeaderStyleImpl* getImpl(const QVDbObject* style);

  // From version AC1024 on the record opens with the format version (any
  // other than m_Version makes a proxy) and ends with the attachment fields;
  // the text angle type and align-left flag are filed only for files that
  // know them (AC1021 from maintenance 22, or marked by the version data).
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Files older than AC1024 get the version data; files up to AC1014 lose
  // the style (the save's put-back brings it back).
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Drops the version data and restores the fields an older file kept in
  // the round-trip record; a record with unknown content stays as it is.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // A DXF colour word: methods by layer, by block, by colour, by index,
  // foreground and none are taken whole, any other gives by layer.
  static void setColorFromDxf(unsigned word, QVCmColor& color);
  // Whether a file of the version holds no style: its multileaders lose
  // the reference.
  static bool leftOutBy(int version);
  // Empties the object's "ACAD_MLEADERVER" data.
  static void clearVersionXData(QVDbObject* object);
  // Adds that data (1070 m_Version) or raises a 1 to m_Version.
  static void fixVersionXData(QVDbObject* object);

  // The defaults of a new style, with the sizes of the measurement (or the
  // construction sizes); the description, default text, leader linetype,
  // text style and recompute mark stay.
  void init(QVDB::MeasurementValue measurement, bool keepConstructionSizes);
  void setModifiedForRecompute() { m_recompute = true; }
  bool isModifiedForRecompute() const { return m_recompute; }

  // Each stores its value; all but the leader type and the content type
  // also set the recompute mark. eOk.
  QVDB::ErrorStatus setLeaderLineType(Style::LeaderType type);
  QVDB::ErrorStatus setLeaderLineColor(const QVCmColor& color);
  QVDB::ErrorStatus setLeaderLineTypeId(QVDbObjectId id);
  QVDB::ErrorStatus setLeaderLineWeight(QVDB::LineWeight weight);
  QVDB::ErrorStatus setEnableLanding(bool on);
  QVDB::ErrorStatus setLandingGap(double gap);
  QVDB::ErrorStatus setEnableDogleg(bool on);
  QVDB::ErrorStatus setDoglegLength(double length);
  QVDB::ErrorStatus setArrowSymbolId(QVDbObjectId id);
  QVDB::ErrorStatus setArrowSize(double size);
  QVDB::ErrorStatus setContentType(Style::ContentType type);
  QVDB::ErrorStatus setTextStyleId(QVDbObjectId id);
  // The attachment of the direction (1 left, 2 right, 3 top, 4 bottom); any
  // other direction changes none and is eInvalidInput (the mark is set all
  // the same).
  QVDB::ErrorStatus setTextAttachmentType(Style::TextAttachmentType type, Style::LeaderDirectionType direction);
  QVDB::ErrorStatus setTextAngleType(Style::TextAngleType type);
  QVDB::ErrorStatus setTextAlignmentType(Style::TextAlignmentType type);
  QVDB::ErrorStatus setTextColor(const QVCmColor& color);
  QVDB::ErrorStatus setTextHeight(double height);
  QVDB::ErrorStatus setEnableFrameText(bool on);
  QVDB::ErrorStatus setBlockId(QVDbObjectId id);
  QVDB::ErrorStatus setBlockColor(const QVCmColor& color);
  QVDB::ErrorStatus setBlockScale(const QVGeScale3d& scale);
  QVDB::ErrorStatus setBlockRotation(double rotation);
  QVDB::ErrorStatus setBlockConnectionType(Style::BlockConnectionType type);
  QVDB::ErrorStatus setScale(double scale);
  QVDB::ErrorStatus setTextAttachmentDirection(Style::TextAttachmentDirection direction);
  QVDB::ErrorStatus setExtendLeaderToText(bool on);
  // Text style, colour, height and contents of the text, and a copy of its
  // "TEXT" field in place of the style's own; eInvalidInput for null.
  QVDB::ErrorStatus setDefaultMText(const QVDbMText* mtext);

  QVDB::String m_description;
  short m_drawMLeaderOrderType = 1;
  short m_drawLeaderOrderType = 0;
  short m_contentType = 2;
  short m_leftAttachment = 7;
  short m_rightAttachment = 6;
  short m_textAngleType = 1;
  short m_textAlignmentType = 0;
  short m_blockConnectionType = 0;
  double m_firstSegmentAngleConstraint = 0.0;
  double m_secondSegmentAngleConstraint = 0.0;
  int m_maxLeaderSegmentsPoints = 2;
  short m_leaderLineType = 1;
  QVDbObjectId m_leaderLineTypeId;
  QVCmColor m_leaderLineColor;
  QVDB::LineWeight m_leaderLineWeight = QVDB::kLnWtByBlock;
  bool m_enableDogleg = true;
  double m_landingGap = 0.4;
  bool m_enableLanding = true;
  double m_doglegLength = 2.0;
  QVDbObjectId m_arrowSymbolId;
  double m_arrowSize = 0.18;
  QVDB::String m_defaultMText;
  QVDbObjectId m_textStyleId;
  bool m_textAlignAlwaysLeft = false;
  QVCmColor m_textColor;
  double m_textHeight = 0.2;
  bool m_enableFrameText = false;
  double m_alignSpace = 5.0;
  QVDbObjectId m_blockId;
  QVCmColor m_blockColor;
  QVGeScale3d m_blockScale{1.0, 1.0, 1.0};
  bool m_blockScaleEnabled = true;
  double m_blockRotation = 0.0;
  bool m_blockRotationEnabled = true;
  double m_scale = 1.0;
  bool m_overwritePropChanged = false;
  bool m_annotative = false;
  bool m_recompute = false;
  double m_breakSize = 0.125;
  short m_textAttachmentDirection = 0;
  short m_topAttachment = 9;
  short m_bottomAttachment = 9;
  bool m_extendLeaderToText = false;

 private:
  // Whether a record of the version holds the text angle type and the
  // align-left flag.
  bool holdsAngleAndAlign(int version, QVDB::MaintenanceReleaseVersion maintenance) const;
  // False where the record holds what this version does not know.
  bool readRoundTrip(QVDbXrecord* xrecord);
};
