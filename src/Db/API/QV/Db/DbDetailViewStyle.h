// QVDbDetailViewStyle ("AcDbDetailViewStyle", DXF name
// "ACDBDETAILVIEWSTYLE"): how the detail views of a model-documentation
// drawing are annotated: identifier, arrows, boundary, view label,
// connection line, border and model edge. A drawing keeps these styles in
// the dictionary "ACAD_DETAILVIEWSTYLE". Setters store the value unchanged.
#pragma once

#include <QV/Db/CmColor.h>
#include <QV/Db/DbModelDocViewStyle.h>
#include <QV/Db/LineWeight.h>

class QVDbField;

class QVDbDetailViewStyle : public QVDbModelDocViewStyle {
 public:
  // Bit 1 (value 2) of the placement word is the arrows' switch.
  enum IdentifierPlacement : int {
    kOutsideBoundary = 0,
    kOutsideBoundaryWithLeader = 1,
    kOnBoundary = 2,
    kOnBoundaryWithLeader = 3,
  };
  enum ModelEdge : int {
    kSmooth = 0,
    kSmoothWithBorder = 1,
    kSmoothWithConnectionLine = 2,
    kJagged = 3,
  };

  QVDbDetailViewStyle();
  explicit QVDbDetailViewStyle(QVDbObjectImpl* impl);
  ~QVDbDetailViewStyle() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // A style already in a database keeps its place and name: its own id.
  // Otherwise it is filed in "ACAD_DETAILVIEWSTYLE", made when missing.
  // invalid_argument for an empty name.
  QVDbObjectId postViewStyleToDb(QVDbDatabase* db, const QVDB::String& name) override;

  QVDbObjectId identifierStyleId() const;
  QVDB::ErrorStatus setIdentifierStyleId(const QVDbObjectId& id);
  QVCmColor identifierColor() const;
  QVDB::ErrorStatus setIdentifierColor(const QVCmColor& color);
  double identifierHeight() const;
  QVDB::ErrorStatus setIdentifierHeight(double height);
  double identifierOffset() const;
  QVDB::ErrorStatus setIdentifierOffset(double offset);
  // The whole placement word, the arrows' bit included.
  IdentifierPlacement identifierPlacement() const;
  QVDB::ErrorStatus setIdentifierPlacement(IdentifierPlacement placement);
  QVDbObjectId arrowSymbolId() const;
  QVDB::ErrorStatus setArrowSymbolId(const QVDbObjectId& id);
  QVCmColor arrowSymbolColor() const;
  QVDB::ErrorStatus setArrowSymbolColor(const QVCmColor& color);
  double arrowSymbolSize() const;
  QVDB::ErrorStatus setArrowSymbolSize(double size);
  bool showArrows() const;
  QVDB::ErrorStatus setShowArrows(bool show);
  QVDB::LineWeight boundaryLineWeight() const;
  QVDB::ErrorStatus setBoundaryLineWeight(QVDB::LineWeight weight);
  QVCmColor boundaryLineColor() const;
  QVDB::ErrorStatus setBoundaryLineColor(const QVCmColor& color);
  QVDbObjectId boundaryLineTypeId() const;
  QVDB::ErrorStatus setBoundaryLineTypeId(const QVDbObjectId& id);
  QVDB::LineWeight connectionLineWeight() const;
  QVDB::ErrorStatus setConnectionLineWeight(QVDB::LineWeight weight);
  QVCmColor connectionLineColor() const;
  QVDB::ErrorStatus setConnectionLineColor(const QVCmColor& color);
  QVDbObjectId connectionLineTypeId() const;
  QVDB::ErrorStatus setConnectionLineTypeId(const QVDbObjectId& id);
  QVDbObjectId viewLabelTextStyleId() const;
  QVDB::ErrorStatus setViewLabelTextStyleId(const QVDbObjectId& id);
  QVCmColor viewLabelTextColor() const;
  QVDB::ErrorStatus setViewLabelTextColor(const QVCmColor& color);
  double viewLabelTextHeight() const;
  QVDB::ErrorStatus setViewLabelTextHeight(double height);
  double viewLabelOffset() const;
  QVDB::ErrorStatus setViewLabelOffset(double offset);
  AttachmentPoint viewLabelAttachment() const;
  QVDB::ErrorStatus setViewLabelAttachment(AttachmentPoint attachment);
  TextAlignment viewLabelAlignment() const;
  QVDB::ErrorStatus setViewLabelAlignment(TextAlignment alignment);
  QVDB::String viewLabelPattern() const;
  // The pattern for a null field; a field is an internal inconsistency.
  QVDB::String getViewLabelPattern(QVDbField* field) const;
  // Not implemented: the pattern stays.
  QVDB::ErrorStatus setViewLabelPattern(const QVDB::String& pattern, const QVDbField* field);
  bool showViewLabel() const;
  QVDB::ErrorStatus setShowViewLabel(bool show);
  ModelEdge modelEdge() const;
  QVDB::ErrorStatus setModelEdge(ModelEdge edge);
  QVDB::LineWeight borderLineWeight() const;
  QVDB::ErrorStatus setBorderLineWeight(QVDB::LineWeight weight);
  QVCmColor borderLineColor() const;
  QVDB::ErrorStatus setBorderLineColor(const QVCmColor& color);
  QVDbObjectId borderLineTypeId() const;
  QVDB::ErrorStatus setBorderLineTypeId(const QVDbObjectId& id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
