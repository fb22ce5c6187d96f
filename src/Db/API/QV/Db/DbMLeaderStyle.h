// QVDbMLeaderStyle: a multileader style ("AcDbMLeaderStyle", DXF
// "MLEADERSTYLE"), kept in the dictionary "ACAD_MLEADERSTYLE" under its name,
// which is its only name: the defaults a multileader takes where it does not
// override them. The facade offers posting, the database defaults and a few
// getters; its other accessors are not implemented, and the data is set
// through the implementation (QVDbMLeaderStyleImpl).
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/LineWeight.h>
#include <QV/Ge/GeScale3d.h>

class QVDbDatabase;

class QVDbMLeaderStyle : public QVDbObject {
 public:
  // Stored and filed as 16-bit numbers; only the numbers have a meaning
  // here.
  enum ContentType : short { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2, kToleranceContent = 3 };
  enum DrawMLeaderOrderType : short { kDrawContentFirst = 0, kDrawLeaderFirst = 1 };
  enum DrawLeaderOrderType : short { kDrawLeaderHeadFirst = 0, kDrawLeaderTailFirst = 1 };
  enum LeaderType : short { kInVisibleLeader = 0, kStraightLeader = 1, kSplineLeader = 2 };
  enum TextAttachmentType : short {};
  enum TextAngleType : short {};
  enum TextAlignmentType : short {};
  enum BlockConnectionType : short {};
  enum TextAttachmentDirection : short {};
  enum SegmentAngleType : short {};
  // Which attachment a direction selects.
  enum LeaderDirectionType : short { kUnknownLeader = 0, kLeftLeader = 1, kRightLeader = 2, kTopLeader = 3,
                                     kBottomLeader = 4 };

  QVDbMLeaderStyle();
  // Adopts `impl`.
  explicit QVDbMLeaderStyle(QVDbObjectImpl* impl);
  ~QVDbMLeaderStyle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  virtual unsigned bitFlags() const;
  virtual const wchar_t* description() const;
  using QVDbObject::getName;
  virtual QVDB::ErrorStatus getName(QVDB::String& name) const;
  virtual QVDB::ErrorStatus setDescription(const wchar_t* description);
  virtual QVDB::ErrorStatus setName(const wchar_t* name);

  // Puts the style into the database's style dictionary (made when missing)
  // under `name`, replacing an entry of that name; the style's id. A style
  // already in a database gives the null id and stays where it is; an empty
  // name is an internal inconsistency.
  QVDbObjectId postMLeaderStyleToDb(QVDbDatabase* db, const QVDB::String& name);
  // The defaults of the database (the style's own when `db` is null): the
  // sizes of its MEASUREMENT for a style in a database, the construction
  // sizes for one that is not; its first text style, the ByBlock linetype,
  // left attachment 1, leader and text by block. logic_error
  // "QVDbMLeaderStyle::setDatabaseDefaults: database is null" without any.
  void setDatabaseDefaults(QVDbDatabase* db);

  QVCmColor textColor() const;
  QVCmColor blockColor() const;
  double blockRotation() const;
  QVGeScale3d blockScale() const;
  QVDbObjectId leaderLineTypeId() const;
  QVDB::LineWeight leaderLineWeight() const;
  QVCmColor leaderLineColor() const;

  // Not implemented.
  double alignSpace() const;
  bool annotative() const;
  double arrowSize() const;
  QVDbObjectId arrowSymbolId() const;
  BlockConnectionType blockConnectionType() const;
  QVDbObjectId blockId() const;
  double breakSize() const;
  ContentType contentType() const;
  QVDB::String defaultMText() const;
  double doglegLength() const;
  DrawLeaderOrderType drawLeaderOrderType() const;
  DrawMLeaderOrderType drawMLeaderOrderType() const;
  bool enableDogleg() const;
  bool enableFrameText() const;
  bool enableLanding() const;
  bool extendLeaderToText() const;
  SegmentAngleType firstSegmentAngleConstraint() const;
  bool isRenamable() const;
  double landingGap() const;
  LeaderType leaderLineType() const;
  int maxLeaderSegmentsPoints() const;
  bool overwritePropChanged() const;
  QVDB::ErrorStatus postMLeaderStyleToDb(QVDbDatabase* db, const wchar_t* name, QVDbObjectId& id);
  double scale() const;
  SegmentAngleType secondSegmentAngleConstraint() const;
  QVDB::ErrorStatus setAlignSpace(double space);
  QVDB::ErrorStatus setAnnotative(bool on);
  QVDB::ErrorStatus setArrowSize(double size);
  QVDB::ErrorStatus setArrowSymbolId(QVDbObjectId id);
  QVDB::ErrorStatus setArrowSymbolId(const wchar_t* name);
  QVDB::ErrorStatus setBlockColor(const QVCmColor& color);
  QVDB::ErrorStatus setBlockConnectionType(BlockConnectionType type);
  QVDB::ErrorStatus setBlockId(QVDbObjectId id);
  QVDB::ErrorStatus setBlockId(const wchar_t* name);
  QVDB::ErrorStatus setBreakSize(double size);
  QVDB::ErrorStatus setContentType(ContentType type);
  QVDB::ErrorStatus setDefaultMText(const QVDB::String& text);
  QVDB::ErrorStatus setDoglegLength(double length);
  QVDB::ErrorStatus setDrawLeaderOrderType(DrawLeaderOrderType type);
  QVDB::ErrorStatus setDrawMLeaderOrderType(DrawMLeaderOrderType type);
  QVDB::ErrorStatus setEnableBlockRotation(bool on);
  QVDB::ErrorStatus setEnableDogleg(bool on);
  QVDB::ErrorStatus setEnableFrameText(bool on);
  QVDB::ErrorStatus setEnableLanding(bool on);
  QVDB::ErrorStatus setExtendLeaderToText(bool on);
  QVDB::ErrorStatus setFirstSegmentAngleConstraint(SegmentAngleType angle);
  QVDB::ErrorStatus setLandingGap(double gap);
  QVDB::ErrorStatus setLeaderLineColor(const QVCmColor& color);
  QVDB::ErrorStatus setLeaderLineType(LeaderType type);
  QVDB::ErrorStatus setLeaderLineTypeId(QVDbObjectId id);
  QVDB::ErrorStatus setLeaderLineWeight(QVDB::LineWeight weight);
  QVDB::ErrorStatus setMaxLeaderSegmentsPoints(int count);
  QVDB::ErrorStatus setScale(double scale);
  QVDB::ErrorStatus setSecondSegmentAngleConstraint(SegmentAngleType angle);
  QVDB::ErrorStatus setTextAlignAlwaysLeft(bool on);
  QVDB::ErrorStatus setTextAlignmentType(TextAlignmentType type);
  QVDB::ErrorStatus setTextAngleType(TextAngleType type);
  QVDB::ErrorStatus setTextAttachmentDirection(TextAttachmentDirection direction);
  QVDB::ErrorStatus setTextAttachmentType(TextAttachmentType type, LeaderDirectionType direction);
  QVDB::ErrorStatus setTextColor(const QVCmColor& color);
  QVDB::ErrorStatus setTextHeight(double height);
  QVDB::ErrorStatus setTextStyleId(QVDbObjectId id);
  bool textAlignAlwaysLeft() const;
  TextAlignmentType textAlignmentType() const;
  TextAngleType textAngleType() const;
  TextAttachmentDirection textAttachmentDirection() const;
  TextAttachmentType textAttachmentType(LeaderDirectionType direction) const;
  double textHeight() const;
  QVDbObjectId textStyleId() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
