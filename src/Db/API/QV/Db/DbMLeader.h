// QVDbMLeader: a multileader (MULTILEADER), leader roots with leader lines
// pointing at one content (a multi-line text or a block reference), drawn
// after a multileader style whose properties the entity may override one by
// one. Its geometry is a multileader context: its own, and for an
// annotative multileader one per annotation scale. Every query reads the
// current context; most editing operations are not implemented.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/LineWeight.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbAttribute;
class QVDbMText;
class QVDbObjectContextManager;
class QVGeExtents3d;
class QVGePlane;

class QVDbMLeader : public QVDbEntity {
 public:
  QVDbMLeader();
  explicit QVDbMLeader(QVDbObjectImpl* impl);
  ~QVDbMLeader() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  // True only for the explode vectorizer: any other draw goes through
  // subViewportDraw.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Not implemented.
  QVDB::ErrorStatus subErase(bool erasing) override;
  QVDB::ErrorStatus subClose() override;
  // Not implemented.
  void objectClosed(const QVDbObjectId id) override;
  void modified(const QVDbObject* object) override;
  // The pieces drawing makes for explode, owned by the caller. An
  // annotative multileader draws none for explode: eNotApplicable.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;

  // --- queries of the current context
  QVDbObjectId arrowSymbolId(int leaderLineIndex) const;
  double arrowSize() const;
  double blockRotation() const;
  QVGeScale3d blockScale() const;
  QVDB::ErrorStatus getBlockPosition(QVGePoint3d& position) const;
  QVDB::ErrorStatus getConnectionPoint(QVGePoint3d& point) const;
  QVDB::ErrorStatus getDoglegDirection(int leaderIndex, QVGeVector3d& direction) const;
  QVDB::ErrorStatus getFirstVertex(int leaderLineIndex, QVGePoint3d& point) const;
  QVDB::ErrorStatus getLastVertex(int leaderLineIndex, QVGePoint3d& point) const;
  QVDB::ErrorStatus getTextLocation(QVGePoint3d& point) const;
  // Fills the point, then answers eNotImplementedYet.
  QVDB::ErrorStatus getToleranceLocation(QVGePoint3d& point) const;
  QVDB::ErrorStatus getVertex(int leaderLineIndex, int index, QVGePoint3d& point) const;
  int numLeaderLines() const;
  QVDB::ErrorStatus getLeaderIndexes(QVArray<int>& indexes) const;
  QVDB::ErrorStatus getLeaderLineIndexes(QVArray<int>& indexes) const;
  QVDB::ErrorStatus getLeaderLineIndexes(int leaderIndex, QVArray<int>& indexes) const;
  QVDB::ErrorStatus numVertices(int leaderLineIndex, int& count) const;
  int numLeaders() const;
  double doglegLength() const;
  // A new text of the text content, owned by the caller; null for block
  // content.
  QVDbMText* mtext() const;
  QVDbMLeaderStyle::TextAttachmentType textAttachmentType(QVDbMLeaderStyle::LeaderDirectionType direction) const;
  QVDbMLeaderStyle::TextAttachmentDirection textAttachmentDirection() const;
  QVDB::ErrorStatus setExtendLeaderToText(bool on);
  bool extendLeaderToText() const;
  bool enableDogleg() const;
  QVGeVector3d normal() const;
  QVDbMLeaderStyle::ContentType contentType() const;
  QVDbMLeaderStyle::BlockConnectionType blockConnectionType() const;
  QVCmColor blockColor() const;
  double scale() const;
  QVDbObjectId MLeaderStyle() const;
  QVDbObjectId arrowSymbolId() const;
  QVDbObjectId leaderLineTypeId() const;
  QVDbMLeaderStyle::LeaderType leaderLineType() const;
  QVDB::LineWeight leaderLineWeight() const;
  bool enableFrameText() const;
  bool enableAnnotationScale() const;
  // The object context manager of the entity's database (null outside
  // one), not the entity's own store of context data.
  QVDbObjectContextManager* getContextDataManager() const;
  QVDB::ErrorStatus setEnableAnnotationScale(bool on);

  // --- not implemented
  QVDB::ErrorStatus addFirstVertex(int leaderLineIndex, const QVGePoint3d& point);
  QVDB::ErrorStatus addLastVertex(int leaderLineIndex, const QVGePoint3d& point);
  QVDB::ErrorStatus addLeaderLine(int leaderIndex, int& leaderLineIndex);
  QVDB::ErrorStatus setArrowSymbolId(int leaderLineIndex, const QVDbObjectId& id);
  QVDbObjectId blockContentId() const;
  QVDB::ErrorStatus connectionPoint(const QVGeVector3d& vector, QVGePoint3d& point) const;
  QVDB::ErrorStatus getArrowSize(int leaderLineIndex, double& size) const;
  QVDB::ErrorStatus getArrowSymbolId(int leaderLineIndex, QVDbObjectId& id) const;
  QVDB::ErrorStatus getBlockAttributeValue(const QVDbObjectId& definition, QVDB::String& value) const;
  QVDB::ErrorStatus getBlockAttributeValue(const QVDbObjectId& definition, QVDbAttribute*& attribute) const;
  QVDB::ErrorStatus getContentGeomExtents(QVGeExtents3d& extents) const;
  QVDB::ErrorStatus getLeaderIndex(int leaderLineIndex, int& leaderIndex) const;
  QVDB::ErrorStatus getLeaderLineTypeId(int leaderLineIndex, QVDbObjectId& id) const;
  QVDB::ErrorStatus setArrowSize(double size);
  QVDB::ErrorStatus setArrowSize(int leaderLineIndex, double size);
  QVDB::ErrorStatus setBlockAttributeValue(const QVDbObjectId& definition, const QVDB::String& value);
  QVDB::ErrorStatus setBlockContentId(const QVDbObjectId& block);
  QVDB::ErrorStatus setBlockPosition(const QVGePoint3d& position);
  QVDB::ErrorStatus setBlockRotation(double rotation);
  QVDB::ErrorStatus setBlockScale(const QVGeScale3d& scale);
  QVDB::ErrorStatus getLeaderLineWeight(int leaderLineIndex, QVDB::LineWeight& weight) const;
  QVDB::ErrorStatus getOverridedMLeaderStyle(QVDbMLeaderStyle& style);
  double landingGap() const;
  QVCmColor leaderLineColor() const;
  QVDB::ErrorStatus removeLeaderLine(int leaderLineIndex);
  QVDB::ErrorStatus removeLeaderLineRefAssoc(int leaderLineIndex) const;
  QVDB::ErrorStatus setBlockConnectionType(QVDbMLeaderStyle::BlockConnectionType type);
  QVDB::ErrorStatus plane(QVGePlane& plane) const;
  QVDbObjectId postMLeaderToDb(QVDbDatabase* db);
  QVDB::ErrorStatus recomputeBreakPoints();
  QVDB::ErrorStatus removeFirstVertex(int leaderLineIndex);
  QVDB::ErrorStatus removeLastVertex(int leaderLineIndex);
  QVDB::ErrorStatus setEnableDogleg(bool on);
  QVDB::ErrorStatus setEnableFrameText(bool on);
  QVDB::ErrorStatus setEnableLanding(bool on);
  QVDB::ErrorStatus setFirstVertex(int leaderLineIndex, const QVGePoint3d& point);
  QVDB::ErrorStatus setLandingGap(double gap);
  QVDB::ErrorStatus setMText(const QVDbMText* text);
  QVDB::ErrorStatus setPlane(const QVGePlane& plane);
  QVDB::ErrorStatus setScale(double scale);
  QVDB::ErrorStatus setTextAlignmentType(QVDbMLeaderStyle::TextAlignmentType type);
  QVDB::ErrorStatus setTextAngleType(QVDbMLeaderStyle::TextAngleType type);
  QVDB::ErrorStatus setTextAttachmentDirection(QVDbMLeaderStyle::TextAttachmentDirection direction);
  QVDB::ErrorStatus setTextAttachmentType(QVDbMLeaderStyle::TextAttachmentType type);
  QVDB::ErrorStatus setTextAttachmentType(QVDbMLeaderStyle::TextAttachmentType type,
                                          QVDbMLeaderStyle::LeaderDirectionType direction);
  QVDB::ErrorStatus setTextColor(const QVCmColor& color);
  QVDB::ErrorStatus setToleranceLocation(const QVGePoint3d& point);
  QVDbMLeaderStyle::TextAlignmentType textAlignmentType() const;
  QVDbMLeaderStyle::TextAngleType textAngleType() const;
  QVCmColor textColor() const;
  QVDB::ErrorStatus updateContentScale();
  QVDB::ErrorStatus updateLeaderLinePosition();
  QVDB::ErrorStatus setLeaderLineColor(const QVCmColor& color);
  QVDB::ErrorStatus setLeaderLineWeight(QVDB::LineWeight weight);
  QVDB::ErrorStatus setLeaderLineType(QVDbMLeaderStyle::LeaderType type);
  QVDB::ErrorStatus getLeaderLineColor(int leaderLineIndex, QVCmColor& color) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
