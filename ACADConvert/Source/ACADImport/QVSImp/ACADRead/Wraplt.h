// The drawing-output wrapper: the one gateway from the engine's 3D geometry
// onto Tarven's sheet. It maps points, vectors, angles and matrices through
// a stack of accumulated transforms (kernel matrices act on row vectors; a
// pushed matrix describes an inner system and acts first), keeps the scales
// of the current matrix, and offers the plane geometry the converters use.
#pragma once

#include "ACADRead/WrapltDimProps.h"

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbMText.h>

#include <gmk/GkContour.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkMatrix.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint.h>
#include <gmk/GkPoint3D.h>

#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>

#include <cstdint>
#include <string>
#include <vector>

struct MathPointProp {
  double m_x = 0;
  double m_y = 0;
};

struct RectProp {
  MathPointProp m_pBot;
  MathPointProp m_pTop;
};

// A layer as the drawing reader fills it.
struct LayerParms {
  enum LayerState { st_ACTIVE = 0, st_READONLY = 1, st_PASSIVE = 1, st_INVISIBLE = 2, st_CURRENT = 3 };
  LayerState m_state = st_ACTIVE;
  uint32_t m_color = 0;
  std::wstring m_name;
  std::wstring m_description;
  int m_number = 0;
  bool m_isPrintable = true;
};

struct LeaderProp {
  double m_x = 0;
  double m_y = 0;
  ArrowEnum m_arrowType = ae_withoutArrow;
  tvapi::tvShelfDirectionEnum m_dirX = tvapi::tvLSNone;
  int m_cText0 = 0;
  std::vector<MathPointProp> m_pPolyline;
};

// Texts and text styles as the text converters fill them.
struct BitFlagsPr {
  bool m_italic = false;
  bool m_bold = false;
  bool m_underLine = false;
  // The item starts a new text line.
  bool m_newLine = false;
  // The new text line begins a paragraph (else its layout wrapped it).
  bool m_beginsParagraph = false;
};

struct TextItemProp {
  // Tarven's item fields (font name, text) hold 255 characters with the
  // terminator; what goes into them is cut to this.
  static constexpr std::size_t kFieldLength = 254;
  int32_t m_style = 0;
  // Sheet units.
  double m_height = 0;
  uint32_t m_color = 0;
  std::wstring m_fontName;
  double m_ksu = 1;
  BitFlagsPr m_flags;
  std::wstring m_srcStr;
  tvapi::tvTextItemEnum m_type = tvapi::tvTItString;
  // The special symbol of a tvTItSpecialSymbol item.
  int32_t m_number = 0;
};

struct TextlineProp {
  std::vector<TextItemProp> m_txtItems;
};

// The frame of a Tarven text.
struct TextProp {
  double m_height = 0;
  double m_width = 0;
  // Degrees.
  double m_angle = 0;
  int32_t m_style = 0;
  bool m_vFormat = false;
  tvapi::tvTextHorizontalFormatEnum m_hFormat = tvapi::tvHFormatNone;
};

struct TextStyleProp {
  // Names hold at most kTextStyleNameLength characters.
  static constexpr std::size_t kTextStyleNameLength = 127;
  std::wstring m_name;
  double m_height = 0;
  double m_ksu = 1;
  double m_step = 0;
  std::wstring m_fontName;
  uint32_t m_color = 0;
  tvapi::tvAlignEnum m_align = tvapi::tvAlignDefault;
  bool m_bold = false;
  bool m_italic = false;
  bool m_underline = false;
  double m_posKS = 0;
  double m_stepParPre = 0;
  double m_stepParPst = 0;
  double m_leftEdge = 0;
  double m_rightEdge = 0;
};

class SLWrapperLT {
 public:
  SLWrapperLT();

  void ResetWLT();
  void AddRefWLT() { ++m_countRefObj; }
  void DecRefWLT() {
    if (m_countRefObj != 0)
      --m_countRefObj;
  }

  GkCartPoint3D ConvertPoint3D(const QVGePoint3d& pnt, bool transform) const;
  void ConvertPoint3D(const QVGePoint3d& src, GkCartPoint3D& dest, bool transform) const;
  GkCartPoint ConvertPt3DTo2D(const QVGePoint3d& pnt, bool transform) const;
  GkCartPoint ConvertPoint2D(const QVGePoint2d& pnt) const { return GkCartPoint(pnt.x, pnt.y); }
  GkVector3D ConvertVector3D(const QVGeVector3d& v, bool transform) const;
  GkVector ConvertVector2D(const QVGeVector2d& v) const { return GkVector(v.x, v.y); }
  GkMatrix3D ConvertMatrix3D(const QVGeMatrix3d& m) const;
  QVGeMatrix3d ConvertMatrix3D(const GkMatrix3D& m) const;
  void ConvertMtr3Dto2D(const GkMatrix3D& mtr3D, GkMatrix& mtr2D) const;
  // From space into a view looking along `direction` at `target`, turned by
  // `twist` radians: what the view shows lies in its x-y plane.
  GkMatrix3D ViewMatrix(const QVGeVector3d& direction, const QVGePoint3d& target, double twist) const;
  // Radians in and out.
  void TransformRadAngleWLT(double& angle) const;

  void AddMtrWLT(const GkMatrix3D& mtr3D);
  // Scales, then a turn of `angle` degrees about Z, then the move.
  void AddMtrWLT(double x, double y, double z, double angle, double _scaleX, double _scaleY, double _scaleZ);
  void DelMtrWLT();
  void SaveMtrAndDeleteIt();
  void RestoreMtrAfterSave();

  void TransformPoint2DWLT(double& x, double& y) const;
  void TransformPointWLT(double& x, double& y, double& z) const;
  void TransformPointWLT(GkCartPoint3D& pnt) const;
  void TransformVectorWLT(double& x, double& y, double& z) const;
  void TransformVectorWLT(GkVector3D& v) const;

  void ScaleWLT(double& v, bool x) const;
  void DivScaleWLT(double& v, bool x) const;
  bool IsNotSingleScaleWLT() const;
  void SetViewPortScaleWLT(double scale) { m_viewPortScale = scale; }
  void ViewPortScaleWLT(double& v) const { v *= m_viewPortScale; }
  void DivViewPortScaleWLT(double& v) const { v /= m_viewPortScale; }
  void InitCurrentViewScale();
  static void EnableUndo(bool enable);

  static void MovePointWLT(double& x, double& y, double ang, double len);
  static double CosDWLT(double x);
  static double SinDWLT(double x);
  static double Angle(double x1, double y1, double x2, double y2);
  static double DistancePntPntWLT(double x1, double y1, double x2, double y2);
  static double DistancePntLineSegWLT(double x, double y, double x1, double y1, double x2, double y2);
  static double DistancePntLineWLT(double x, double y, double x1, double y1, double angle);
  static void IntersectLinLinWLT(double x1, double y1, double angle1, double x2, double y2, double angle2, int& kp,
                                 double& xp, double& yp);
  static void CutLlWLT(double x11, double y11, double x12, double y12, double x21, double y21, double x22, double y22,
                       int& kp, double& xp, double& yp);
  static void PerpendicularWLT(double x, double y, double x1, double y1, double x2, double y2, double& xp, double& yp);
  static void PerpendicularWLT(const GkCartPoint& P, const GkCartPoint& A, const GkCartPoint& B, GkCartPoint& X);
  static void Inflate(RectProp& rect, double x, double y);
  static bool Within(const RectProp& par, const GkCartPoint3D& testPoint);
  static void Within(RectProp& gabarit, const GkCartPoint& point);

  // Dimensions and leaders (WrapltDim.cpp): the properties of a Tarven
  // dimension or leader made empty by the object-creation operations.
  bool SetBaseDimProp(const tvapi::IDrawingObjectPtr& ptr, const DimDrProp& d);
  bool SetShelfAndTextDimProp(const tvapi::IDrawingObjectPtr& ptr, const DimDrProp& d);
  bool SetShelfAndTextLinDimProp(const tvapi::IDrawingObjectPtr& ptr, const DimDrProp& d);
  bool SetLinDimProp(const tvapi::IDrawingObjectPtr& ptr, const LDimProp& p);
  bool SetLinDimDrawProp(const tvapi::IDrawingObjectPtr& ptr, const LDimProp& p);
  bool SetAngDimProp(const tvapi::IDrawingObjectPtr& ptr, const ADimProp& p);
  bool SetRadDiamDimProp(const tvapi::IDrawingObjectPtr& ptr, const RDimProp& p);
  bool SetLeaderProp(const tvapi::ILeaderPtr& ptr, const LeaderProp& l);
  static std::vector<double> GetTVAPIPointsArr(const std::vector<MathPointProp>& arrBranch);
  static tvapi::tvArrowEnum GetLeaderArrowType(ArrowEnum t);
  static WsStyleId ConvertDimTerminator(ArrowEnum t);
  // The angle type of an angular dimension from its two angles (degrees) and
  // its sweep direction.
  static tvapi::tvAngleDimTypeEnum AngleDimType(double ang1, double ang2, int dir);

  // Curves, styles, layers, colourings and groups (WrapltCurves.cpp).
  // The new style's number; 0 when Tarven made none.
  int32_t AddCurveStyle(const CurveStyleProp& newStyle, bool needScale);
  // -1 without a style.
  int32_t SetCurveStyleParam(const tvapi::ICurveStylePtr& ptrCStyle, const CurveStyleProp& newStyle,
                             bool needScale);
  bool GetCurveStyleParam(CurveStyleProp& prop, int32_t styleId);
  void SetLayerParam(const tvapi::ILayerPtr& ptrlay, const LayerParms& prop);
  // A new colouring owning the boundaries it took (their entries emptied);
  // the caller deletes it and what is left in the array. Null for none.
  MdHatch* tvColoring(int32_t color, std::vector<TaCurve*>& boundaries);
  // The colouring stored in the current view; null for none or an empty one.
  tvapi::IAPIObjectPtr tvColoringExWLT(int32_t color, std::vector<TaCurve*>& boundaries);
  // Stores the object, Tarven's from then on, stored or not; null, the
  // object left with the caller, for an empty one or without a document.
  static tvapi::ITarvenAPIObjectPtr StoreSimpleObject(MdViewObj* pObj);
  // A hatch bounded by the closed boundaries; those it took are emptied in
  // the array, their stored curves removed from the drawing later.
  tvapi::IHatchPtr Hatch(const HatchProp& hpr, std::vector<TaCurve*>& boundaries);
  // Both take the kernel curve over.
  static tvapi::ITarvenAPIObjectPtr CreateCurve2D(GkCurve* crv, int32_t id, bool bLibtoolStyle);
  // Not stored; the caller owns it. Null for a degenerate curve.
  static TaCurve* CreateTaCurve(GkCurve* crv, int32_t id, bool bLibtoolStyle);
  tvapi::IAPIObjectPtr GetMapAndSetToModel2DCurve(const GkCurve3D& curve3d, int32_t id, bool transform,
                                                  bool bLibtoolStyle) const;
  // The caller owns the image.
  GkCurve* GetMapCurve3D(const GkCurve3D& curve3d, bool transform) const;
  static bool IsDegenerate(const GkCurve* pCurve);
  GkCurve* CreateLineSeg(const GkCartPoint3D& begin, const GkCartPoint3D& end, bool transform) const;
  // The copy's engine object, in no database, is the caller's to delete.
  OdSmartPtr<OdDbEntity> GetWCSCopy(const OdSmartPtr<OdDbEntity>& pEnt) const;
  // Appends the curve (the contour takes it) joined end to start; true.
  static bool AddCurveWithCheck(GkContour& cont, GkCurve* newCur);
  // Appends to symObjs mirror copies of the curves of objs about the axis
  // through pt1 and pt2; whether symObjs holds a curve. The copies are the
  // caller's.
  static bool SymmetryOrCopyObjs(const std::vector<TaCurve*>& objs, std::vector<TaCurve*>& symObjs,
                                 const GkCartPoint& pt1, const GkCartPoint& pt2);
  // Turns the object about (x, y) of the current view by ang degrees.
  static void Rotate(const tvapi::IAPIObjectPtr& ptrMacro, double x, double y, double ang);
  static void EndGroupWLT(const tvapi::IDrawingGroupPtr& ptrGroup);
  static bool ClearGroupWLT(const tvapi::IDrawingGroupPtr& ptrGroup);
  static bool ExistObjWLT(const tvapi::IDrawingGroupPtr& ptrGroup);

  // Texts and text styles. Heights reach Tarven capped at 10000 unless the
  // text cast is on.
  tvapi::ITextItemPtr AddTextItemInTxtLine(const TextItemProp& pItem, const tvapi::ITextLinePtr& ptrTextLine) const;
  void AddTextItem(const TextItemProp& prop, const tvapi::ITextPtr& ptrText) const;
  // `beginsParagraph`, when given, gets for each line made whether it
  // begins a paragraph.
  void AddTextlines(const TextlineProp& propLine, const tvapi::ITextPtr& ptrText,
                    std::vector<bool>* beginsParagraph = nullptr) const;
  static void SetMTextAlign(const tvapi::ITextPtr& ptrText, tvapi::tvAlignEnum align);
  static void SetTextAlignPos(const tvapi::ITextPtr& ptrText, tvapi::tvAllocationEnum align);
  // The new style's number, -1 when none is made; the record is scaled and
  // named as the style.
  int32_t AddTextStyle(TextStyleProp& prop, bool scale) const;
  bool SetTextStyleParam(int32_t styleNumber, TextStyleProp& prop) const;
  bool GetTextStyleParam(int32_t styleId, TextStyleProp& prop) const;
  // Remembered per style for the process; 5 for a style there is none of.
  double GetTextStyleHeight(int32_t style) const;
  static std::size_t TextStyleHeightCount();
  void IsMirrored(const OdDbMTextPtr& pMText, bool transform, bool& mirroredByX, bool& mirroredByY) const;
  // Radians.
  bool GetTextMirroredStateAndAngle(const OdDbMTextPtr& pMText, bool transform, double& angle) const;
  double GetTextAngl(const OdDbMTextPtr& pMText, bool mirroredByItself, bool mirroredByOwnerX, bool mirroredByOwnerY,
                     bool transform) const;
  bool IsNeedTextTransform() const;
  // The text's outlines, mirrored for a text that is either backwards or
  // upside down (about the axis through position), as one colouring in
  // color; null for what is not a text or leaves no outline. A text laid
  // out untransformed (`placing` given) has its outlines taken where that
  // transform puts them.
  tvapi::IAPIObjectPtr ConvertTransformText(const tvapi::IDrawingTextPtr& text, const GkCartPoint& position,
                                            bool isBackward, bool isUpsideDown, int32_t color,
                                            const GkMatrix3D* placing = nullptr);

  const GkMatrix3D& CurrentMatrix() const { return m_sumMtr3D; }
  std::size_t StackDepth() const { return m_arrMatrix3D.size(); }
  double ScaleX() const { return m_scaleX; }
  double ScaleY() const { return m_scaleY; }
  double ScaleZ() const { return m_scaleZ; }
  double CurrentViewScale() const { return m_currentViewScale; }
  int RefCount() const { return m_countRefObj; }

 private:
  void readScales();
  double textHeight(double height) const;
  void scaleTextStyle(TextStyleProp& prop) const;
  static void clearTextStyleHeights();
  // A point of the view's coordinates on the sheet, through the document's
  // local system.
  static GkCartPoint viewToSheet(GkCartPoint point, MdViewEditor& view);

  GkMatrix3D m_sumMtr3D;
  GkMatrix3D m_savedSumMtr3D;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  double m_scaleZ = 1.0;
  double m_viewPortScale = 1.0;
  double m_currentViewScale = 1.0;
  int m_countRefObj = 0;
  std::vector<GkMatrix3D> m_arrMatrix3D;

 public:
  bool m_tarvenTextCast = false;
  bool m_bounderiesForHatch = false;
  bool m_stampInc = false;
};
