// The entity converters' base and the geometry converters. A converter
// that does not convert a kind itself runs its base's conversion: in the
// end the base's, which records what it was given and draws the entity
// into the world-draw capture as one macro; a block reference also keeps
// what it carried as user data when the settings ask for it.
#pragma once

#include "ACADRead/ifc/ITuning.h"
#include "TAPI/TAPI_Tables.h"

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdHatchPatternLine.h>
#include <QV/Wrapper/OdRxObject.h>

#include <tarven/Core2D.h>
#include <tarven/MdGeoMultiline.h>
#include <tarven/MdGradientColouringData.h>
#include <tarven3d/DXFEntities.h>
#include <tvapi/tvapi.h>

#include <gmk/GkArrays.h>
#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint.h>
#include <gmk/GkPoint3D.h>
#include <gmk/GkPolyCurve.h>

#ifdef QV_ODA_BUILD
#include <oda-extra/OdRxClassSdk.h>
#endif

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LoosePieces;
class OdGiSubEntityTraitsDumper;
class ACADIFC_GetData;
class DXFEntity;
class GkArc3D;
class GkCartPoint3D;
class GkContour;
class GkCurve;
class GkCurve3D;
class GkLineSegment3D;
class GkVector3D;
class OdDbArc;
class OdDbBlockTableRecord;
class OdDbCurve;
class OdDb2dPolyline;
class OdDbFace;
class OdDbMline;
class QVCmColor;
class QVCmEntityColor;
class ACADIFC_AcadReading;
class ACADIFC_StorePrimitive;
class SLWrapperLT;
struct MathPointProp;
struct TextItemProp;

// What one conversion was given: the entity's class, its handle, the
// transform flag and the wrapper's matrix at that moment.
struct ConversionRecord {
  std::wstring className;
  uint64_t handle = 0;
  bool transform = false;
  bool to3D = false;
  GkMatrix3D matrix;
  // The curve style the reader answered for the entity's line (2D only).
  WsStyleId lineStyle;
  // The wrapper's matrix stack depth: entities inside a block reference's
  // expansion lie deeper than the reference.
  std::size_t depth = 0;
};

class OdDbEntity_Dumper : public OdRxObject {
 public:
  OdDbEntity_Dumper();
  ~OdDbEntity_Dumper() override = default;

  virtual tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform);
  virtual void SetTo3DModel(OdDbEntity& ent, bool transform);
  // Appends the entity's line type, colour and weight to the list unless
  // it holds them; true.
  virtual bool ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list);
  // The reader's curve style for the entity's line type, the colour, its
  // line-type scale and weight; the null id without a reader.
  virtual WsStyleId GetLineStyleId(const OdDbEntity& ent, uint32_t rgbColor, bool& bLibtoolStyle) const;
  virtual bool IsVisible(OdDbEntity& ent) const;
  virtual MdeObjectType GetMdObjectType() const { return ot_none; }

  void Init(ACADIFC_GetData* data, ACADIFC_Tuning* tun, ACADIFC_AcadReading* reading);
  void IntersectViewportBoundary(bool intersect) { m_bIntersectViewportBoundary = intersect; }
  bool IsLibtoolStyle() const { return m_bLibtoolStyle; }
  // Followed by exactly one EndSetToModel, whatever it answered.
  bool PrepareSetToModel(OdDbEntity& ent, const QVGeVector3d& normal);
  void EndSetToModel(const tvapi::IAPIObjectPtr& ptr, const OdDbEntity& ent, bool setLayer);
  // Followed by EndSetTo3DModel only when it answered true.
  bool PrepareSetTo3DModel(OdDbEntity& ent, const QVGeVector3d& normal);
  void EndSetTo3DModel(OdDbEntity& ent);
  // What the entity draws, into the 3D back end; stitched into one
  // composite when asked.
  void Extract3dGeometry(OdDbEntity& ent, bool bTransform, bool bStitch) const;
  void SetCaptureTraits(OdGiSubEntityTraitsDumper& traits, const OdDbEntity& ent, bool lineProperties,
                        bool transform) const;
  // The entity colour for a back-end object, unless there is none.
  void SetColor(DXFEntity& entity) const;
  // Millimetres.
  double CalcLineWeight(const OdDbEntity& ent) const;
  // "ByBlock" takes the block reference's line type, "ByLayer" the layer's.
  void CalcLineType(const OdDbEntity& ent, OdDbObjectId& tableRecord) const;
  // Colour indexes for what the entity draws; 7 where there is no block or
  // layer colour.
  uint32_t GetEntityACI() const;
  uint32_t GetBlockACI() const;
  uint32_t GetLayerACI(const OdDbEntity& ent) const;

  // Geometry shared by the converters, called between the Prepare and End
  // pair of a conversion. Curves are built in the entity's own coordinates
  // and are the caller's; the wrapper's matrix is applied on mapping.
  // Null for an arc of no length.
  GkCurve3D* Create3DArc(const OdDbArc& arc) const;
  // The arc about vZ from begin to end in the sense cw (1 counter-clockwise).
  GkArc3D* Create3DArc(const GkCartPoint3D& center, const GkCartPoint3D& begin, const GkCartPoint3D& end,
                       const GkVector3D& vZ, int cw) const;
  GkCurve3D* Create3DLineSeg(const OdDbLinePtr& line) const;
  // The face's visible edges longer than the tolerance, as a contour, its
  // runs one after the other; null for none.
  GkCurve3D* CreateFace(const OdDbFace& face) const;
  // The face's visible edges as unbroken runs, each a contour; a face
  // whose hidden edges part its visible ones gives several.
  std::vector<std::unique_ptr<GkContour3D>> FaceRuns(const OdDbFace& face) const;
  // A colouring in the entity colour over the distinct corners, the last two
  // taken in swapped order (the corner order of solids and traces); empty
  // for fewer than three distinct corners.
  tvapi::IAPIObjectPtr CreateColoring(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                      const OdGePoint3d& p4) const;
  // The block's entities converted under the transform; gathered into one
  // macro when the tuning asks for macros (else the result is empty).
  tvapi::IAPIObjectPtr CreateMacroFromBlock(const OdDbBlockTableRecord& block, const QVGeMatrix3d& transform);
  // The block as a composite of the 3D back end, its entities converted into
  // it unless the back end has it already.
  void CreateAssemblyFromBlock(const OdDbBlockTableRecord& block, const QVGeMatrix3d& transform,
                               const OdGeScale3d& scaleFactors, const QVGeVector3d& normal, double angle);
  // The space curve (still the caller's) mapped onto the view and appended;
  // false when nothing was added.
  bool Add3DCurveWithCheckToContour(GkContour& cntr, GkCurve3D* pNewCur, bool transform) const;
  // The contour takes the curve when true is answered.
  bool Add2DCurveWithCheckToContour(GkContour& cntr, GkCurve* pCurve2D) const;
  // A contour (possibly empty) of the curve's exploded pieces mapped onto
  // the view, with the numbers of the pieces that made a segment; null when
  // the curve does not explode. Any entity: the facade's 2D polyline is no
  // curve.
  GkCurve* ExplodeAndCreate2DContour(const OdDbEntity& curv, bool transform, SArray<int>* numbersNotDegSegments) const;
  // The entity broken until each piece has a converter of its own, the
  // pieces gathered into one macro unless onlyExplode is set.
  tvapi::IAPIObjectPtr ExplodeAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform, bool onlyExplode);
  // An arrowhead block drawn as a macro with its tip at pnt pointing along
  // angle (degrees), scaled by arrowSize, with a tail line beside it in the
  // same group; empty when the block draws nothing.
  tvapi::IAPIObjectPtr CreateUserArrow(double angle, const GkCartPoint3D& pnt, const OdDbObjectId& arrowBlk,
                                       double arrowSize);
  // A tolerance frame (exactly of that class) as one Tarven tolerance; the
  // branch runs from its landing end to the arrow end, arrowType is the
  // host's arrow code. Null for any other entity. `transform` is not used:
  // the frame's location always goes through the reader's transformation.
  tvapi::IAPIObjectPtr SetToModelWithBranch(OdDbEntity& ent, bool transform,
                                            const std::vector<MathPointProp>& arrBranch, int32_t arrowType);
  // The frame's text style with its substituted font, for a tolerance
  // frame whose style record opens; false otherwise.
  bool GetSubstTextStyle(OdDbEntity& ent, double hight, TextItemProp& textItemProp);

#ifdef QV_ODA_BUILD
  // The SDK's class registration: a second one throws OdError and keeps
  // the first.
  static void rxInit(AppNameChangeFuncPtr appNameChange);
  static void rxInit() { rxInit(nullptr); }
  QVRxClass* isA() const override;
#else
  static void rxInit();
#endif
  static void rxUninit();
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();

  // The conversions made since the last clear, in order. Kept only once a
  // clear asked for them (tests do): a conversion of a large drawing would
  // keep one for each of its entities, and every conversion after it more.
  static const std::vector<ConversionRecord>& Records();
  // Forgets the conversions kept and keeps those made from now on, until
  // StopRecords.
  static void ClearRecords();
  static void StopRecords();
  // The text-store references that prepared conversions hold until their
  // end, innermost last. A conversion that throws before its end leaves its
  // own behind; the owner of the conversion gives back every one above the
  // count it found.
  static std::size_t HeldStoreCount();
  static void ReleaseHeldStores(std::size_t keep);

  static bool m_toleranceInit;

  WsStyleId m_id{0};
  uint32_t m_rgbColor = 0;
  uint32_t m_colorByLayer = 0;
  uint32_t m_colorByBlock = 0;
  bool m_bLibtoolStyle = false;
  bool m_bIntersectViewportBoundary = false;
  ACADIFC_GetData* ifcGetData = nullptr;
  ACADIFC_Tuning* tuning = nullptr;
  ACADIFC_AcadReading* acadReading = nullptr;
  SLWrapperLT* libtool = nullptr;
  ACADIFC_StorePrimitive* storeEnt = nullptr;

 protected:
  // Every converter notes the conversions it was given once prepared;
  // `prepared` false for an entity given up before its conversion was
  // prepared: recorded at the depth its conversion would have had.
  void record(const OdDbEntity& ent, bool transform, bool to3D, bool prepared = true) const;
  tvapi::IAPIObjectPtr explodeAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform, bool onlyExplode,
                                             int depth);
  // The pieces of an explode, each through explodeAndCreateMacro one level
  // deeper, gathered as that makes them.
  tvapi::IAPIObjectPtr macroOfPieces(const LoosePieces& pieces, bool necessarily, bool transform, bool onlyExplode,
                                     int depth);
};

// A block reference's parameters stand for the entities converted while
// this lives; with `inside` its contents count as inside a block. Both are
// given back however the conversion ends. A null reader sets nothing.
class BlockParamsScope {
 public:
  BlockParamsScope(ACADIFC_AcadReading* reading, const OdDbEntity& reference, bool inside = false);
  ~BlockParamsScope();
  BlockParamsScope(const BlockParamsScope&) = delete;
  BlockParamsScope& operator=(const BlockParamsScope&) = delete;

 private:
  ACADIFC_AcadReading* m_reading;
  bool m_inside;
};

// Bases of converter families.
// Kernel splines from control points and weights and knots, or from fit
// points; orders are degree + 1. Below order 3, or with fewer than two
// points, the points make a polyline. The caller owns every curve returned;
// null where no curve can be made.
class GkCurve;
class GkCurve3D;
class OdDb3dCurve_Dumper : public OdDbEntity_Dumper {
 public:
  // With knots (null or none: uniform ones), which are repaired in place
  // first; without weights, or for points beyond them, weight 1.
  static GkCurve3D* CreateNurbs3DUsingControlPoints(const SArray<GkCartPoint3D>& points, bool closed, int order,
                                                    const SArray<double>* weights, SArray<double>* knots);
  static GkCurve* CreateNurbs2DUsingControlPoints(const SArray<GkCartPoint>& points, bool closed, int order,
                                                  const SArray<double>* weights, SArray<double>* knots);
  // The curve through the points, parameterised as asked; a closed one
  // back to the first point.
  static GkCurve3D* CreateNurbs3DUsingFitPoints(const SArray<GkCartPoint3D>& points, bool closed, int order,
                                                GkeSplineParamType paramType, SArray<double>* knots);
  // Spreads knots repeated more often than the order just enough apart for
  // the kernel to take them; false when some run cannot be spread.
  static bool PrepareKnots(SArray<double>& knots, int order);
  static GkeSplineParamType GetSplineParamType(QVGe::GeKnotParameterization knotParam);
};
// Solids and surfaces go to the 3D back end as their modeler data.
class OdDbAcis3dDumper : public OdDbEntity_Dumper {
 public:
  // True when the back end converted the entity's modeler data; otherwise
  // `reason` says why (one of impmsg's reasons).
  template <class TEntity>
  bool DumpAcisData(TEntity* entity, const char*& reason) const;
};

// Regions and bodies go to the 3D back end as their modeler data; in 2D
// they draw themselves.
class OdDbRegion_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
class OdDbPolyline_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
  // New kernel curves in the polyline's own plane; null for an arc without
  // a start or an end.
  static GkCurve* LineSeg2DToCurve2D(const QVGeLineSeg2d& seg);
  static GkCurve* CircArc2DToCurve2D(const QVGeCircArc2d& arc);
};
class OdDb2dPolyline_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
  // The plane segments of the vertices with their widths, appended.
  void CurveFitToDXFSegments(const OdDb2dPolyline& pl, PArray<DXFPolyline::DXFSegment>& segments) const;
  void CurveSplineToDXFSegments(const OdDb2dPolyline& pl, PArray<DXFPolyline::DXFSegment>& segments) const;
};
class OdDb3dPolyline_Dumper : public OdDb3dCurve_Dumper {
 public:
  // The most points one kernel polyline of the sheet holds.
  static constexpr std::size_t kMaxPolylinePoints = 32766;

  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
  // Beyond the most points one polyline holds, a macro of polylines that
  // meet at their shared vertices.
  tvapi::IAPIObjectPtr CreateSimplePoly(const SArray<GkCartPoint3D>& points, bool closed, bool transform);
  // A new curve, or null: through the control points when there are any,
  // else through the fit points.
  static GkCurve3D* Create3DPoly(const SArray<GkCartPoint3D>& control, const SArray<GkCartPoint3D>& fit, bool closed,
                                 int order);
};
class OdDbPolyFaceMesh_Dumper : public OdDbEntity_Dumper {
 public:
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
// A polygon mesh is drawn as one macro of its exploded faces.
class OdDbPolygonMesh_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
// In 3D a subdivision mesh is one composite of its faces.
class OdDbSubDMesh_Dumper : public OdDbEntity_Dumper {
 public:
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
// A block reference becomes a macro of the block's converted contents and
// its attributes (2D) or a composite of the 3D back end.
class OdDbBlockReference_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
  // Scans the block's contents under the reference's by-block values; true.
  bool ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) override;

  // Set while a block's contents are converted for a reference: attribute
  // definitions then bring only their constant texts.
  static bool ignoreATTDEF;
};
// A multiple insert becomes one macro of its rows times columns copies.
class OdDbMInsertBlock_Dumper : public OdDbBlockReference_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  // Multiple inserts are not handed to the 3D back end.
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
class OdDbSpline_Dumper : public OdDb3dCurve_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  // Splines are not handed to the 3D back end.
  void SetTo3DModel(OdDbEntity&, bool) override {}
  // A curve of the flattened spline, approximated again through its points.
  tvapi::IAPIObjectPtr CreateNURBSByPoints(const GkCurve3D& curve, bool transform);
};
class OdDbEllipse_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
// 2D solids and traces become colourings over their four corners.
class OdDbSolid_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  // A filled solid has no line style: the undefined style.
  WsStyleId GetLineStyleId(const OdDbEntity& ent, uint32_t rgbColor, bool& bLibtoolStyle) const override;
};
class OdDbTrace_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdDb3dSolid_Dumper : public OdDbAcis3dDumper {
 public:
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
class OdDbSurface_Dumper : public OdDbAcis3dDumper {
 public:
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
class OdDbProxyEntity_Dumper : public OdDbEntity_Dumper {
 public:
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
// Hatches become a Tarven hatch over their boundary loops, a colouring (with
// its gradient), or a macro of their exploded parts.
class OdDbHatch_Dumper : public OdDbEntity_Dumper {
 public:
  enum EnGradientStyle {
    enLinear = 0,
    enSpherical = 1,
    enHemispherical = 2,
    enCylindrical = 3,
    enCurved = 4,
    enInvSpherical = 5,
    enInvHemispherical = 6,
    enInvCylindrical = 7,
    enInvCurved = 8,
    enUnknown = 9,
  };

  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}

  tvapi::IAPIObjectPtr ExplodeAndCreateMacro(OdDbEntity& ent, bool necessarily, bool transform);
  // The boundaries own their curves; true when one was made.
  bool ExtractContours(const OdDbHatch& hatch, PArray<TaCurve>& boundaries);
  tvapi::IAPIObjectPtr CreateFilling(const OdDbHatch& hatch, PArray<TaCurve>& boundaries);
  // The loop's flat curves appended; whether `curves` holds any.
  bool DumpPolylineTypeCurves(int loopIndex, const OdDbHatch& hatch, PArray<GkCurve>& curves);
  bool DumpEdgesTypeCurves(int loopIndex, const OdDbHatch& hatch, PArray<GkCurve>& curves);
  bool DumpPolylineType(int loopIndex, const OdDbHatch& hatch, GkContour& contour);
  bool DumpEdgesType(int loopIndex, const OdDbHatch& hatch, GkContour& contour);
  void GetColoringData(const OdDbHatch& hatch, MdGradientColouringData& data) const;
  static void SetColoringData(MdHatch& hatchObject, const MdGradientColouringData& data);
  static EnGradientStyle GetGradientStyle(const OdString& name);
  static void SwapBegEndColors(MdGradientColouringData& data);
  int32_t GetStyle(const OdDbHatch& hatch);
  static bool GetHatchPattern(OdDbHatch::HatchPatternType type, const OdString& name,
                              OdDb::MeasurementValue measurement, OdArray<OdHatchPatternLine>& lines);
  void ConvertHatchLineParam(const tvapi::IHatchStylePtr& hatchStyle, const OdHatchPatternLine& patternLine,
                             const std::wstring& lineName);

  const double m_dShift = 0.5;
};
class OdDbCircle_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
// A multiline becomes a Tarven multiline; its fill and the caps Tarven's
// multiline cannot draw itself join it in a macro. Broken elements, a plane
// other than the drawing's or the macro setting go to the base.
class OdDbMline_Dumper : public OdDbEntity_Dumper {
 public:
  // One style element as prepared for the multiline being converted.
  struct CElement {
    WsStyleId styleId;
    // From the base line, shifted for the justification and scaled.
    double offset = 0;
    uint32_t rgbColor = 0;
    bool bLibtoolStyle = false;
  };

  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  // Multilines are not handed to the 3D back end.
  void SetTo3DModel(OdDbEntity&, bool) override {}
  bool ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) override;

  // True when every style element was prepared.
  bool SpadeWork(const OdDbMline& mline);
  bool ShouldWeCreateMacro(const OdDbMline& mline) const;
  tvapi::IAPIObjectPtr Create(const OdDbMline& mline, bool transform);
  bool SetElements(MdGeoMultiline& multiline, const OdDbMline& mline) const;
  bool SetBaseLine(MdGeoMultiline& multiline, const OdDbMline& mline, bool transform) const;
  tvapi::IAPIObjectPtr CreateMacro(const MdGeoMultiline& multiline) const;
  tvapi::IAPIObjectPtr SetFill(const MdGeoMultiline& multiline, const OdDbMline& mline) const;
  tvapi::IAPIObjectPtr SetCaps(MdGeoMultiline& multiline, const OdDbMline& mline) const;
  // False when Tarven cannot draw that end's cap itself.
  bool GetCapStyle(const OdDbMline& mline, bool begin, EnMLTipType& tipType, double& param) const;
  tvapi::IAPIObjectPtr CreateCap(const OdDbMline& mline, bool begin) const;
  tvapi::IAPIObjectPtr CreateSquareCapPtr(const OdDbMline& mline, bool begin) const;
  std::vector<tvapi::IAPIObjectPtr> CreateAngleCapPtr(const OdDbMline& mline, bool begin) const;
  tvapi::IAPIObjectPtr CreateShortLine(std::size_t e, const OdDbMline& mline, bool begin) const;
  // New kernel curves, the caller's; null for an element out of range.
  GkArc3D* CreateRoundCap(std::size_t e1, std::size_t e2, const OdDbMline& mline, bool begin) const;
  GkLineSegment3D* CreateShortMiterLine(std::size_t e1, std::size_t e2, const OdDbMline& mline, bool begin) const;
  GkLineSegment3D* CreateShortOrtoDirectionLine(std::size_t e1, std::size_t e2, const OdDbMline& mline,
                                                bool begin) const;
  // Unstored, the caller's; null for none.
  MdHatch* SetFillCap(const OdDbMline& mline, bool begin) const;

  std::vector<CElement> m_elements;
};
class OdDbPoint_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
  // While set, points make nothing in 2D; the state before.
  static bool Bypass(bool bBypass);

 private:
  static bool m_bypass;
};
class OdDbLineSeg_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
class OdDbArc_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
class OdDbViewport;
// A viewport draws the model space it shows onto its layout, through its
// view, trimmed to its boundary; it makes no Tarven object of its own.
class OdDbViewPort_Dumper : public OdDbEntity_Dumper {
 public:
  // Always empty: the converted entities stay in the drawing.
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  // Viewports are not handed to the 3D back end.
  void SetTo3DModel(OdDbEntity&, bool) override {}
  // The reader's validity test decides instead.
  bool IsVisible(OdDbEntity&) const override { return true; }

  // Converts the model space the viewport shows; empty.
  tvapi::IAPIObjectPtr GetViewportGroup(const OdDbViewport& viewport);
  // A closed temporary group of the viewport's boundary; nonRect is set when
  // that is its clip entity.
  tvapi::IDrawingGroupPtr GetViewportBoundaryGroup(const OdDbViewport& viewport, bool& nonRect);
};
// A 3D face becomes the curve of its visible edges.
class OdDbTable;
struct ParamByBlock;
class OdDb3DFace_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
class OdDbBody_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity& ent, bool transform) override;
};
// A table becomes a Tarven drawing table, or the macro of its block when the
// settings ask for macros.
class OdDbTable_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
  tvapi::IAPIObjectPtr ConvertToTtable(OdDbEntity& ent, bool transform);
  // Everything the Tarven table needs; as made without tuning or wrapper.
  tAPI::TbTransflParam FillTableTransferParam(const OdDbTable& table);
  // The Tarven text style of a cell: 0 without a readable style, 1 when
  // texts keep Tarven's styles.
  uint16_t FindOrCreateTxtStyle(const OdDbObjectId& styleId, double textHeight, uint32_t color) const;
  // The cell text as lines, with "#", "$" and "@" doubled and the tuning's
  // special symbols as "@id~".
  static std::vector<std::wstring> BreakToLinesAndReplaceSpecSymbols(std::wstring text,
                                                                     const SymbolsReplacementList& symbols);
};
// A separator at pos ends the line begun at posFrom; the position to go on
// scanning from.
std::size_t ProcessNewLine(std::size_t pos, std::size_t& posFrom, std::vector<std::wstring>& lines,
                           const std::wstring& text, const std::wstring& separator);
// The class of a cell edge's line weight (hundredths of a millimetre, or
// by-layer -1 and by-block -2).
tAPI::BoundariesThickness GetLineType(int lineWeight, const OdDbObjectId* layerId, const ParamByBlock* blockParams);
// An infinite Tarven line; nothing in 3D.
class OdDbXline_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
  void SetTo3DModel(OdDbEntity&, bool) override {}
};
// View entities convert as their ordinary kind, but only while the
// viewport they belong to is drawn (or none is).
class OdDbViewRepBlockReference_Dumper : public OdDbBlockReference_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdIdBlockReference_Dumper : public OdDbBlockReference_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdIdComplexEntity_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdIdViewArc_Dumper : public OdDbArc_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdIdViewCircle_Dumper : public OdDbCircle_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdIdViewEllipse_Dumper : public OdDbEllipse_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdIdViewLine_Dumper : public OdDbLineSeg_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
class OdIdViewSpline_Dumper : public OdDbSpline_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity& ent, bool transform) override;
};
// Converts the border of a drawing view; called by its owner, never found
// through the entity's class.
class OdDbViewBorder_Dumper : public OdDbEntity_Dumper {
 public:
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity&, bool) override { return tvapi::IAPIObjectPtr(); }
};

// An entity colour for the drawing output as 0x00BBGGRR, with the colour of
// the layer and of the block being expanded (0 when there is none); by-layer
// and by-block colours take those two. Never the no-colour value.
template <class TColor>
void GetColors(const TColor& color, const OdDbObjectId& layerId, uint32_t& rgbColor, uint32_t& rgbColorByLayer,
               uint32_t& rgbColorByBlock);
template <>
void GetColors<QVCmColor>(const QVCmColor& color, const OdDbObjectId& layerId, uint32_t& rgbColor,
                          uint32_t& rgbColorByLayer, uint32_t& rgbColorByBlock);
template <>
void GetColors<QVCmEntityColor>(const QVCmEntityColor& color, const OdDbObjectId& layerId, uint32_t& rgbColor,
                                uint32_t& rgbColorByLayer, uint32_t& rgbColorByBlock);
