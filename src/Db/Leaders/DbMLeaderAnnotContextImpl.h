// QVDbMLeaderAnnotContextImpl: what of a multileader depends on the
// annotation scale: its leader roots with their lines and breaks, the content
// (a multiline text or a block reference) with its placement, the sizes of
// its layout and the plane it is laid out in, with the DWG, DXF and XML forms.
// A multileader holds one by value; each further scale is a
// QVDbMLeaderObjectContextData, whose implementation is the same record.
// Also the value types a multileader keeps beside its contexts.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Leaders/DbObjectContextDataImpl.h"

#include <cstdint>

class QVDbMLeaderImpl;
class QVDbMLeaderObjectContextData;

namespace QvDbMLeaderBreaks {

// The breaks of one segment of a leader line; starts and ends pair up by
// index.
struct BreakInfo {
  int m_segment = 0;
  QVArray<QVGePoint3d> m_startPoints;
  QVArray<QVGePoint3d> m_endPoints;
};

}  // namespace QvDbMLeaderBreaks

struct ML_Leader {
  // Never filed; the load conversion tests it for zero.
  double m_firstValue = 0.0;
  QVArray<QVGePoint3d> m_points;
  QVArray<QvDbMLeaderBreaks::BreakInfo> m_breaks;
  int m_leaderLineIndex = 0;
  // The leader index of the root that holds the line, set by the readers.
  int m_leaderRootIndex = 0;
  short m_leaderType = 1;
  QVCmColor m_lineColor = byBlockColor();
  QVDbObjectId m_linetypeId;
  int m_lineWeight = -2;
  double m_arrowSize = 0.0;
  QVDbObjectId m_arrowSymbolId;
  std::uint32_t m_overrideFlags = 0;

  static QVCmColor byBlockColor();
};

struct ML_LeaderRoot {
  bool m_lastLeaderPoint = false;
  QVGePoint3d m_connectionPoint;
  bool m_baseVector = false;
  QVGeVector3d m_direction = QVGeVector3d(0.0, 0.0, 0.0);
  QVArray<QVGePoint3d> m_breakStartPoints;
  QVArray<QVGePoint3d> m_breakEndPoints;
  int m_leaderIndex = 0;
  double m_landingDistance = 0.0;
  QVArray<ML_Leader> m_leaders;
  short m_attachmentDirection = 0;
};

// One attribute value of a block content.
struct ML_Label {
  QVDbObjectId m_attributeDefinitionId;
  QVDB::String m_text;
  short m_uiIndex = 0;
  double m_width = 0.0;
};

struct ML_ArrowHeadPool {
  bool m_isDefault = false;
  QVDbObjectId m_arrowHeadId;
};

// The content of a context: its kind is fixed by the subclass.
class CMLContent {
 public:
  explicit CMLContent(short contentType) : m_contentType(contentType) {}
  CMLContent(const CMLContent&) = delete;
  CMLContent& operator=(const CMLContent&) = delete;
  // The four common fields.
  virtual void copyFrom(CMLContent* source);
  virtual ~CMLContent();

  short m_contentType;
  QVGePoint3d m_location;
  QVGeVector3d m_normal = QVGeVector3d(0.0, 0.0, 1.0);
  double m_rotation = 0.0;
};

class MLContent_Text : public CMLContent {
 public:
  MLContent_Text();
  ~MLContent_Text() override;
  using CMLContent::copyFrom;
  // Every field, the common ones included.
  virtual void copyFrom(MLContent_Text* source);

  QVDB::String m_text;
  QVDbObjectId m_textStyleId;
  QVGeVector3d m_direction = QVGeVector3d(1.0, 0.0, 0.0);
  double m_boundaryWidth = 0.0;
  double m_boundaryHeight = 0.0;
  double m_lineSpacingFactor = 1.0;
  short m_lineSpacingStyle = 1;
  QVCmColor m_textColor = ML_Leader::byBlockColor();
  short m_alignment = 1;
  short m_flowDirection = 5;
  QVCmColor m_backgroundColor;
  double m_backgroundScaleFactor = 0.0;
  std::uint32_t m_backgroundTransparency = 0x01000000u;
  bool m_backgroundFillEnabled = false;
  bool m_backgroundMaskFillOn = false;
  short m_columnType = 0;
  bool m_textHeightAutomatic = false;
  double m_columnWidth = 0.0;
  double m_columnGutter = 0.0;
  bool m_columnFlowReversed = false;
  QVArray<double> m_columnSizes;
  bool m_wordBreak = false;
  bool m_flag4 = false;
};

class MLContent_Block : public CMLContent {
 public:
  MLContent_Block();
  ~MLContent_Block() override;
  using CMLContent::copyFrom;
  virtual void copyFrom(MLContent_Block* source);

  QVDbObjectId m_blockRecordId;
  QVGeScale3d m_scale = QVGeScale3d(1.0, 1.0, 1.0);
  QVCmColor m_blockColor = ML_Leader::byBlockColor();
  QVGeMatrix3d m_transformation;
};

class QVDbMLeaderAnnotContextImpl;

// What the load fixes of a per-scale record need of its multileader.
struct MLeaderLoadFacts {
  bool extendLeaderToText = false;
  bool annotationScaling = false;
  bool dogleg = true;
  // The record the multileader holds by value.
  const QVDbMLeaderAnnotContextImpl* current = nullptr;
  QVDbObjectId extensionDictionary;
};

class QVDbMLeaderAnnotContextImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  using ContentType = QVDbMLeaderStyle::ContentType;

  QVDbMLeaderAnnotContextImpl();
  ~QVDbMLeaderAnnotContextImpl() override;

  // The record alone (no object part): roots and content are replaced, the
  // plane rebuilt. A count beyond the data left ends the read with
  // eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // runtime_error "Illegal entity type" for a text flag without text.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Framed by "CONTEXT_DATA{" and "}" inside a multileader, unframed in a
  // context data object. eInvalidInput for a framed block that starts with
  // neither 40 nor 300; data that end early keep what was read.
  using QVDbAnnotScaleObjectContextDataImpl::dxfInFields;
  using QVDbAnnotScaleObjectContextDataImpl::dxfOutFields;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer, bool unframed);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer, bool unframed) const;
  // A child "QvDbMLeaderAnnotContext" of the filer's element.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The conversion of a context data record: the context of its scale.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The fixes of DWG files older than R2010 for a record of one root, which
  // the multileader's conversion applies: an annotative text's per-scale
  // record is moved onto the current record's connection point (when the
  // round-trip record says the file came from a newer program), a block's
  // location of an R2000 file is moved by the offset of its base point.
  void fixOlderFile(const MLeaderLoadFacts& facts, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);

  // The plane through the base point along base direction and vertical;
  // a zero axis is replaced by a perpendicular of the other (both zero: the
  // x and y axes).
  void updatePlane();
  void clearContent();
  // The content of the kind, made when the record holds another; null for
  // no content (0 or 3) and for unknown kinds (content type 0 then).
  CMLContent* newContent(ContentType type);
  // A copy of `source`, which must not be this record's content.
  CMLContent* newContent(CMLContent* source);
  // The content when it is of the kind; null otherwise.
  CMLContent* getContent(ContentType type) const;
  bool hasContent() const;
  // Not implemented.
  void setScale(const QVDbObject* object, QVDbMLeaderImpl* leader, double scale, bool apply);
  // Everything but the annotation scale, roots and content deeply.
  void copyFrom(const QVDbMLeaderAnnotContextImpl* source);

  MLContent_Text* textContent() const;
  MLContent_Block* blockContent() const;
  // The content object whatever the content type says (a text reset to no
  // content keeps its object).
  CMLContent* content() const { return m_pContent; }

  QVArray<ML_LeaderRoot> m_leaderRoots;
  double m_overallScale = 1.0;
  QVGePoint3d m_contentBasePoint;
  double m_textHeight = 0.0;
  double m_arrowHeadSize = 0.0;
  double m_landingGap = 0.0;
  short m_textLeftAttachment = 0;
  short m_textRightAttachment = 0;
  short m_textAlignType = 0;
  short m_attachmentType = 1;
  bool m_hasTextContent = false;
  bool m_hasBlockContent = false;
  QVGePlane m_plane;
  QVGePoint3d m_basePoint;
  QVGeVector3d m_baseDirection = QVGeVector3d(0.0, 0.0, 0.0);
  QVGeVector3d m_baseVertical = QVGeVector3d(0.0, 0.0, 0.0);
  bool m_normalReversed = false;
  short m_contentType = 0;
  short m_textTopAttachment = 9;
  short m_textBottomAttachment = 9;

 private:
  void replaceContent(CMLContent* content);
  QVDB::ErrorStatus dwgInRoot(QVDbDwgFiler* filer, ML_LeaderRoot& root, bool r2010);
  QVDB::ErrorStatus dwgInText(QVDbDwgFiler* filer);
  void dxfInText(QVDbDxfFiler* filer);
  void dxfInBlock(QVDbDxfFiler* filer);
  void fixAnnotative(const MLeaderLoadFacts& facts);
  void fixBlock(const MLeaderLoadFacts& facts);

  CMLContent* m_pContent = nullptr;
};

class QVDbMLeaderObjectContextDataImpl : public QVDbMLeaderAnnotContextImpl {
 public:
  QVDbMLeaderObjectContextDataImpl();
  ~QVDbMLeaderObjectContextDataImpl() override;

  static QVDbMLeaderObjectContextDataImpl* getImpl(const QVDbMLeaderObjectContextData* data);

  // The object part, the common prefix, then the record.
  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
};
