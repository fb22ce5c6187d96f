// QVDbMLeaderImpl: a multileader's data (style, override bits, the
// properties the bits let govern, labels and its own context), its DWG, DXF
// and XML forms, its load conversion, the choice of the current context,
// the layout queries on a context, and its drawing.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/LineWeight.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/Gi.h>

#include "Entity/EntityImpl.h"
#include "Leaders/DbMLeaderAnnotContextImpl.h"

#include <cstdint>

class QVDbBlockReference;
class QVDbContextDataSubManager;
class QVDbObjectContextDataManager;
class QVDbDatabaseImpl;
class QVDbMLeader;
class QVDbMText;
class QVDbXrecord;
class QVGiCommonDraw;
class QVGiContext;
class QVGiGeometry;
class QVGiSubEntityTraits;
class QVCmEntityColor;

class QVDbMLeaderImpl : public QVDbEntityImpl {
 public:
  using Style = QVDbMLeaderStyle;
  static constexpr short kFormatVersion = 2;

  // Override bits of the entity, by bit number.
  enum OverrideBit : int {
    kLeaderLineTypeBit = 0,
    kLeaderLineColorBit = 1,
    kLeaderLineTypeIdBit = 2,
    kLeaderLineWeightBit = 3,
    kEnableLandingBit = 4,
    kLandingGapBit = 5,
    kEnableDoglegBit = 6,
    kDoglegLengthBit = 7,
    kArrowSymbolBit = 8,
    kArrowSizeBit = 9,
    kContentTypeBit = 10,
    kTextStyleBit = 11,
    kLeftAttachmentBit = 12,
    kTextAngleBit = 13,
    kTextAlignmentBit = 14,
    kTextColorBit = 15,
    kTextHeightBit = 16,
    kFrameTextBit = 17,
    kDefaultTextBit = 18,
    kBlockIdBit = 19,
    kBlockColorBit = 20,
    kBlockScaleBit = 21,
    kBlockRotationBit = 22,
    kBlockConnectionBit = 23,
    kScaleBit = 24,
    kRightAttachmentBit = 25,
    kAttachmentDirectionBit = 27,
    kTopAttachmentBit = 28,
    kBottomAttachmentBit = 29,
    kExtendToTextBit = 30,
  };

  QVDbMLeaderImpl();
  ~QVDbMLeaderImpl() override;

  static QVDbMLeaderImpl* getImpl(const QVDbObject* leader);

  // --- filing
  // A format version other than 2 makes a proxy; counts beyond the data
  // left end the read with eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The entity part, then the multileader part when its marker follows.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The part after the marker "AcDbMLeader", into `context` (the own one
  // when null).
  virtual QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer, QVDbMLeaderAnnotContextImpl* context);
  virtual QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer, const QVDbMLeaderAnnotContextImpl* context) const;
  using QVDbEntityImpl::dxfOutFields;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Files before AC1024 hold no text attachment direction, attachments of
  // the top and bottom and leader lines' own properties, those before
  // AC1027 no extension of the leader to the text: their read gives a new
  // multileader's, and the save names one that holds others.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Whether a DWG record of the version, which holds colours as their
  // indexes alone, gives a colour of the multileader back otherwise.
  bool coloursLostBy(int version) const;
  // Whether a leader line holds its own type, colour, linetype, weight or
  // arrowhead, which records before AC1024 have no place for.
  bool linesOwnPropertiesSet() const;
  // Not implemented.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;
  // The filed flag: context data alone do not make a multileader annotative.
  bool isAnnotative() const override { return m_annotative; }

  // --- load conversion
  // Only where a top or bottom attachment is 10: the content moves by the
  // text's half width and, for a top attachment, up by its height.
  void composeFromR21(QVDbObject* object, QVDbMLeaderAnnotContextImpl* context, short, short);
  void checkForAnnoBug(QVDbObject* object, bool repair);
  // The line at position `index`, counting the lines of all roots in order.
  static ML_Leader* getLeaderLineForComposeForLoad(QVDbMLeaderAnnotContextImpl* context, int index);
  void updateLabels() { m_labels.clear(); }
  // False (the record kept) when a section of a later release or content
  // out of place stops the reading.
  bool readRoundTrip(QVDbObject* object, QVDbXrecord* xrecord, QVDB::SaveFileType type,
                     QVDB::AcDbDwgVersion version);

  // --- overrides
  bool isOverride(int bit) const { return (m_overrideFlags >> (bit & 31)) & 1u; }
  void setOverride(int bit, bool on);

  // The sub-manager "ACDB_ANNOTATIONSCALES" of the store, added when missing.
  static QVDbContextDataSubManager* annotationScales(QVDbObjectContextDataManager& manager);

  // --- current context
  QVDbMLeaderAnnotContextImpl* getCurContextData(const QVDbObject* object, QVGiCommonDraw* draw) const;
  QVDbMLeaderAnnotContextImpl* getCurContextData0(const QVDbObject* object, QVGiCommonDraw* draw) const;
  QVDbMLeaderAnnotContextImpl* current() const { return getCurContextData(publicObject(), nullptr); }
  // The text of the context's content (or of a content reset to none).
  QVDbMText* mtext(const QVDbObject* object, QVDbMLeaderAnnotContextImpl* context, bool addUnderline,
                   bool noAlignmentCode);

  // --- layout
  short contentType() const;
  bool wasResetToNoneTextContext(QVDbMLeaderImpl* impl, QVDbMLeaderAnnotContextImpl* context,
                                 MLContent_Text*& content, bool strict) const;
  bool checkDirectionByUcs(QVDbMLeaderImpl* impl, QVDbMLeaderAnnotContextImpl* context,
                           QVGeVector3d& direction) const;
  QVDbMText* mtext(const QVDbObject* object, QVDbMLeaderAnnotContextImpl* context, MLContent_Text* content,
                   bool addUnderline, bool noAlignmentCode);
  QVDbMText* mtext();
  static double getMTextFieldHeight(const QVDbObject* object, QVDbMText* text);
  static double getMTextFieldWidth(const QVDbObject* object, QVDbMText* text);
  static bool isShxText(QVDbMText* text, bool fallback);
  QVGeVector3d getMTextShiftOffsetByTextAttachmentType(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                                       QVDbMLeaderAnnotContextImpl* context, short type);
  bool getMTextCtxPointsByDirType(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                  QVDbMLeaderAnnotContextImpl* context, short dirType, QVGePoint3dArray& points);
  bool isMTextCtxSingleLine(const QVDbObject* object, QVDbMLeaderImpl* impl, QVDbMLeaderAnnotContextImpl* context);
  short getStyleLeftRightAttachmentType(QVDbMLeaderImpl* impl, QVDbMLeaderAnnotContextImpl* context,
                                        ML_LeaderRoot* root, const QVDbMText* text, bool* outFlag) const;
  static short getDirectionType(const QVDbMLeaderAnnotContextImpl* context, const ML_LeaderRoot* root);
  static ML_LeaderRoot* findLeaderRootByDirType(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                                QVDbMLeaderAnnotContextImpl* context, short dirType);
  static double getLandingGapHorizontal(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                        const QVDbMLeaderAnnotContextImpl* context);
  short textAttachmentDirection(const QVDbObject* object, QVDbMLeaderImpl* impl,
                                const QVDbMLeaderAnnotContextImpl* context) const;
  bool isDoglegEnabled(const QVDbObject* object, QVDbMLeaderImpl* impl,
                       const QVDbMLeaderAnnotContextImpl* context) const;
  bool isDoglegEnabled(QVDbMLeaderImpl* impl, const QVDbMLeaderAnnotContextImpl* context, const ML_Leader* line,
                       const ML_LeaderRoot* root, bool force) const;
  bool isDoglegEnabled(QVDbMLeaderImpl* impl, const QVDbMLeaderAnnotContextImpl* context,
                       const ML_LeaderRoot* root, bool force) const;
  bool enableDogleg() const;
  double doglegLength() const;
  double doglegLength(unsigned leaderIndex) const;
  double landingGap() const;
  double textHeight() const;
  double arrowSize() const;
  double scale() const;
  bool extendLeaderToText() const { return m_extendLeaderToText; }
  QVDB::ErrorStatus setExtendLeaderToText(bool on);
  QVCmColor blockColor() const;
  QVGeScale3d blockScale() const;
  double blockRotation() const;
  short blockConnectionType() const;
  QVDbObjectId arrowSymbolId(int lineIndex) const;
  QVDB::ErrorStatus getBlockPosition(QVGePoint3d& point) const;
  QVDB::ErrorStatus getTextLocation(QVGePoint3d& point) const;
  QVDB::ErrorStatus getToleranceLocation(QVGePoint3d& point) const;
  QVDB::ErrorStatus getConnectionPoint(QVGePoint3d& point) const;
  QVDB::ErrorStatus getJoinPoint(QVGePoint3d& point) const;
  QVDB::ErrorStatus getDoglegDirection(int leaderIndex, QVGeVector3d& direction) const;
  static QVDB::ErrorStatus getLeaderIndexes(const QVDbMLeaderAnnotContextImpl* context, QVArray<int>& indexes);
  QVDB::ErrorStatus getLeaderIndexes(QVArray<int>& indexes) const;
  static QVDB::ErrorStatus getLeaderLineIndexes(const QVDbMLeaderAnnotContextImpl* context, QVArray<int>& indexes);
  static QVDB::ErrorStatus getLeaderLineIndexes(const QVDbMLeaderAnnotContextImpl* context, int leaderIndex,
                                                QVArray<int>& indexes);
  int numLeaderLines() const;
  QVDB::ErrorStatus numVertices(int lineIndex, int& count) const;
  int numVertices(QVDbMLeaderAnnotContextImpl* context, ML_LeaderRoot*& root, ML_Leader*& line) const;
  QVDB::ErrorStatus getVertex(int lineIndex, int vertexIndex, QVGePoint3d& point) const;
  QVDB::ErrorStatus getFirstVertex(int lineIndex, QVGePoint3d& point) const;
  QVDB::ErrorStatus getLastVertex(int lineIndex, QVGePoint3d& point) const;
  QVDB::ErrorStatus getLastVertex(const QVDbObject* object, QVDbMLeaderAnnotContextImpl* context,
                                  ML_LeaderRoot*& root, ML_Leader*& line, QVGePoint3d& point) const;
  short textAttachmentType(short direction) const;
  // A style with the entity's overrides, owned by the caller.
  QVDbMLeaderStyle* MLeaderStyleForMLeaderOverrides(const QVDbObject* object);
  // A reference of the block content, owned by the caller; null without one.
  QVDbBlockReference* createBlockReference(QVDbMLeaderAnnotContextImpl* context, QVDbMLeaderStyle* style) const;
  // Not implemented.
  void setMText(const QVDbMText* text);
  void setLastVertex(int lineIndex, const QVGePoint3d& point);

  // --- drawing
  // Draws the current context; the entities it makes go to `out`, whose
  // owner is the caller.
  bool draw(const QVDbObject* object, QVGiCommonDraw* draw, QVGiGeometry& geometry, QVArray<QVRxObject*>& out);
  QVCmEntityColor getLeaderLineColor(QVDbMLeaderImpl* impl, const QVCmEntityColor& traitsColor,
                                     QVDbMLeaderStyle* style, const ML_Leader* line) const;
  void drawArrowHead(const QVDbMLeaderAnnotContextImpl* context, QVGiGeometry* geometry,
                     QVGiSubEntityTraits* traits, QVGiContext* giContext, QVGiRegenType regenType,
                     const double& size, QVGePoint3dArray& points, int, QVArray<QVRxObject*>& out,
                     QVDbDatabaseImpl* database) const;
  void drawUnderlines(const QVDbObject* object, QVGiGeometry& geometry, QVGiCommonDraw* draw, QVDbMText*,
                      QVDbMLeaderAnnotContextImpl* context, MLContent_Text* content, QVDbMLeaderStyle* style,
                      QVArray<QVRxObject*>& out, QVGiSubEntityTraits* traits);
  // Not implemented.
  void getContextData();
  void drawForExtents();
  void drawMTextBox();

  // --- data, in the documented order
  QVDbMLeaderAnnotContextImpl m_defaultContext;
  QVArray<ML_Label> m_labels;
  QVArray<ML_ArrowHeadPool> m_arrowHeads;
  short m_contentType = 0;
  std::uint32_t m_overrideFlags = 0;
  QVDbObjectId m_leaderStyleId;
  short m_leaderLineType = 1;
  QVCmColor m_leaderColor;
  QVDbObjectId m_leaderLineTypeId;
  int m_leaderLineWeight = -2;
  bool m_doglegEnabled = true;
  bool m_landingEnabled = true;
  double m_landingDistance = 0.0;
  QVDbObjectId m_arrowHeadId;
  double m_arrowHeadSize = 4.0;
  QVDbObjectId m_textStyleId;
  short m_textAngleType = 0;
  short m_textAlignmentType = 0;
  QVCmColor m_textColor;
  bool m_textFrameEnabled = false;
  QVDbObjectId m_blockId;
  QVCmColor m_blockColor;
  QVGeScale3d m_blockScale = QVGeScale3d(1.0, 1.0, 1.0);
  bool m_textDirectionNegative = false;
  double m_blockRotation = 0.0;
  short m_blockConnectionType = 0;
  short m_ipeAlign = 0;
  short m_justification = 1;
  double m_scale = 1.0;
  short m_attachmentDirection = 0;
  bool m_extendLeaderToText = false;
  bool m_annotative = false;

 private:
  QVDB::ErrorStatus dwgInLists(QVDbDwgFiler* filer, int version);
  void readLabel(QVDbDxfFiler* filer);
};

// The vectorizer of a multileader's explode: drawing puts the entities it
// makes into the collector, whose owner is the one exploding.
class VectorizerForExplode : public QVDbBaseVectorizerForExplode {
 public:
  VectorizerForExplode() = default;
  ~VectorizerForExplode() override;

  QVArray<QVRxObject*> m_collector;
};

// A leader line drawn with the spans of its breaks left out: starts and
// ends pair up to the shorter list, a break lacking either is passed over.
void drawLineWithBreaks(const QVGePoint3dArray& points, const QVArray<QvDbMLeaderBreaks::BreakInfo>& breaks,
                        QVGiGeometry& geometry, QVGeVector3d* normal);

// Finds where a leader line meets a block: the block's circles, taken in
// the block reference's transform, are cut with the probe line; the cut
// farthest along the probe direction is the best point (the probe origin
// while none is found).
class QVGiDrawEntityForIntersection : public QVDbBaseVectorizer {
 public:
  QVGiDrawEntityForIntersection();
  ~QVGiDrawEntityForIntersection() override;

  QVGiRegenType regenType() const override;
  bool draw(QVGiDrawable* drawable) override;
  bool circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) override;
  using QVDbBaseVectorizer::circle;
  void affectTraits(const QVGiSubEntityTraitsData* from, QVGiSubEntityTraitsData& to) const override;
  // Not implemented.
  bool setExtents(QVGePoint3d* extents) const override;
  using QVDbBaseVectorizer::setExtents;
  void polylineOut(int count, const QVGePoint3d* points);

  QVGePoint3d m_origin;
  QVGePoint3d m_bestPoint;
  QVGeVector3d m_direction;
  double m_bestParameter = 0.0;
  QVGeMatrix3d m_transform;
};
