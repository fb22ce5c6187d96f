// The capture an entity draws itself into when the import cannot convert it
// from its own data: the traits it draws with, and the context it draws in.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Gi/GiBaseVectorizer.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdString.h>

#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>

#include <gmk/GkRect.h>

#include <cstdint>
#include <functional>
#include <string>

#ifdef QV_ODA_BUILD
#include <oda-extra/OdGiPolyline.h>
#include <oda-extra/OdGiSdkTypes.h>
#include <QV/Wrapper/OdGiImageBGRA32.h>
#endif

class ACADIFC_AcadReading;
class ACADIFC_GetData;
class ACADIFC_Tuning;
class DXFEntity;
class GkCartPoint3D;
class GkContour;
class GkCurve3D;
class QVDbPolyline;
class SLWrapperLT;
class OdDbDatabase;
class OdDbEntity;

// The traits the entity sets while it draws; every curve the capture makes
// gets `id_current`, a style carrying the current colour, line type and
// weight. Each capture starts from the same state: nothing an entity sets
// reaches the next.
class OdGiSubEntityTraitsDumper : public QVGiSubEntityTraits {
 public:
  explicit OdGiSubEntityTraitsDumper(ACADIFC_GetData& data);
  ~OdGiSubEntityTraitsDumper() override = default;

  // A colour index: 0 by block, 256 by layer. Makes a style of the current
  // one in that colour when its colour differs.
  void setColor(unsigned short color) override;
  // Changes what fills, texts and 3D objects get, not the curve style.
  void setTrueColor(const QVCmEntityColor& color) override;
  void setLayer(QVDbObjectId layerId) override;
  // "ByLayer" (in exactly these letters) takes the layer's line type.
  void setLineType(QVDbObjectId linetypeId) override;
  void setFillType(QVGiFillType type) override { m_fillType = type; }
  void setLineWeight(QVDB::LineWeight lw) override;
  using QVGiSubEntityTraits::setLineWeight;
  void setLineTypeScale(double scale) override { linetypeScale_current = scale; }
  void setThickness(double) override {}
  void setPlotStyleName(QVDB::PlotStyleNameType, const QVDbObjectId&) override {}
  void setMaterial(QVDbObjectId) override {}
  void setMapper(const QVGiMapper* mapper) override { m_pMapper = mapper; }
  // Drawables reading the traits back get constants.
  unsigned short color() const override { return 0; }
  QVCmEntityColor trueColor() const override;
  QVDbObjectId layerId() const override { return QVDbObjectId(); }
  QVDbObjectId lineTypeId() const override { return QVDbObjectId(); }
  QVGiFillType fillType() const override { return QVGiFillType(0); }
  QVDB::LineWeight lineWeight() const override { return QVDB::LineWeight(0); }
  double lineTypeScale() const override { return 0.0; }
  double thickness() const override { return 0.0; }
  void setSelectionMarker(long) override {}
  QVDB::PlotStyleNameType getPlotStyleNameId(QVDbObjectId&) const override { return QVDB::PlotStyleNameType(0); }
  QVDbObjectId materialId() const override { return QVDbObjectId(); }
  const QVGiMapper* mapper() const override { return m_pMapper; }
#ifdef QV_ODA_BUILD
  // The SDK's accessors: fixed answers, as for the engine's above.
  OdDbObjectId layer() const { return OdDbObjectId(); }
  OdDbObjectId lineType() const { return OdDbObjectId(); }
  OdDb::PlotStyleNameType plotStyleNameType() const { return OdDb::kPlotStyleNameByLayer; }
  OdDbObjectId plotStyleNameId() const { return OdDbObjectId(); }
  OdDbObjectId material() const { return OdDbObjectId(); }
#endif

  bool IsLibtoolStyle() const { return m_bLibtoolStyle; }
  // A local style marks the capture's curves as the wrapper's own for the
  // rest of the capture.
  void SetCurrentStyleId(const WsStyleId& styleId);
  void SetLayerId(const OdDbObjectId& layerId) { m_layerId = layerId; }
  void SetLayerColor(uint16_t aci) { m_aciLayer = aci; }
  void SetLayerColor(uint32_t rgb) { m_rgbLayer = rgb; }
  void SetBlockColor(uint16_t aci) { m_aciBlock = aci; }
  void SetBlockColor(uint32_t rgb) { m_rgbBlock = rgb; }
  void SetCurrentColor(uint16_t aci) { m_aciColor = aci; }
  void SetCurrentColor(uint32_t rgb) { m_rgbColor = rgb; }
  // Millimetres.
  void SetLineWeight(double mm) { lineWeight_current = mm; }
  void SetLineTypeScale(double scale) { linetypeScale_current = scale; }
  void SetNeedTramsform(bool transform) { m_transform = transform; }
  // The fill type the entity set, 0 when it set none.
  QVGiFillType FillType() const { return m_fillType; }

  // The style name with the colour text "RGB_r_g_b_" in place of the one it
  // carries, or appended when it carries none.
  static std::wstring StyleNameWithColor(const std::wstring& name, uint32_t rgb);

  ACADIFC_GetData& ifcGetData;
  int32_t lineWeightByLayer = 18;
  OdDbObjectId lineTypeBylayerId;
  WsStyleId id_current{1};
  double lineWeight_current = 0.18;
  double linetypeScale_current = 1.0;
  OdString objLayerName_current{L"0"};
  uint16_t m_aciColor = 7;
  uint16_t m_aciLayer = 7;
  uint16_t m_aciBlock = 7;
  uint32_t m_rgbColor = 0;
  uint32_t m_rgbLayer = 0;
  uint32_t m_rgbBlock = 0;
  bool m_bLibtoolStyle = false;
  bool m_transform = true;
  const QVGiMapper* m_pMapper = nullptr;
  OdDbObjectId m_layerId;

 private:
  // Held per capture rather than for the process, so that a fill one entity
  // asked for does not fill the polygons of later ones.
  QVGiFillType m_fillType = QVGiFillType(0);
};

// The context an entity draws in: its database; opens nothing by id.
class OdGiContextDumper : public QVGiContextForDb {
 public:
  explicit OdGiContextDumper(OdDbDatabase* db) : m_pDb(db) {}
  ~OdGiContextDumper() override = default;

  QVDbDatabase* database() const override;
  QVGiDrawable* openDrawable(QVDbObjectId) override { return nullptr; }

  OdDbDatabase* m_pDb;
};

// Receives what the entity draws. Model transforms go onto the wrapper's
// matrix stack, so that every curve handed over with the transform flag
// lands where the entity puts it; what is drawn inside a clip boundary is
// cut by the boundary's box when the boundary is popped.
class OdGiWorldGeometryDumper : public QVGiBaseVectorizerImpl {
 public:
  OdGiWorldGeometryDumper(ACADIFC_Tuning& tun, ACADIFC_AcadReading& reading, ACADIFC_GetData& data,
                          OdGiSubEntityTraitsDumper& traits);
  ~OdGiWorldGeometryDumper() override;

  // Nested drawables draw through the owner, with the same traits.
  bool draw(QVGiDrawable* drawable) override;
  void getModelToWorldTransform(QVGeMatrix3d& matrix) const override;
  void getWorldToModelTransform(QVGeMatrix3d& matrix) const override;
  // Boundaries do not nest: a push while a group is held replaces it.
  bool pushClipBoundary(QVGiClipBoundary* boundary) override;
  bool popClipBoundary() override;
  bool pushModelTransform(const QVGeMatrix3d& matrix) override;
  bool pushModelTransform(const QVGeVector3d& normal) override;
  bool popModelTransform() override;
  // Arcs are always simple arcs, whatever type is asked for.
  bool circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) override;
  bool circle(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) override;
  bool circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                   const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType) override;
  bool circularArc(const QVGePoint3d& start, const QVGePoint3d& point, const QVGePoint3d& end,
                   QVGiArcType arcType) override;
  bool polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long baseMarker) override;
  using QVGiBaseVectorizerImpl::polyline;
  // A closed curve; filled as well when the entity asked for fills.
  bool polygon(unsigned count, const QVGePoint3d* points) override;
  // Segments fromIndex to fromIndex + numSegs - 1, within the polyline;
  // numSegs 0 means all from fromIndex on.
  bool pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegs) override;
#ifdef QV_ODA_BUILD
  // The SDK's forms. The engine's pline and ellipticalArc above come here,
  // so that what the drawing's entities draw takes these paths.
  void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs);
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointsOverrides, OdGiArcType arcType);
  // In the plane with normal (0, 0, 1).
  void ellipArc(const OdGePoint3d& center, const OdGeVector3d& majorRadius, const OdGeVector3d& minorRadius,
                const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, OdGiArcType arcType);
  bool ellipticalArc(const QVGePoint3d& center, const QVGeVector3d& normal, double majorAxisLength,
                     double minorAxisLength, double startDegreeInRads, double endDegreeInRads,
                     double tiltDegreeInRads, QVGiArcType arcType) override;
  void image(const OdGiImageBGRA32&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
             QVGiGeometry::TransparencyMode) {}
  using QVGiBaseVectorizerImpl::image;
  void edge(const OdGiEdge2dArray&) {}
  bool worldLine(const OdGePoint3d*) override { return true; }
  void body(const char*, void**) {}
#endif
  // What both builds' pline share: the segments, or with the tuning's
  // modify-polyline setting the entity behind the polyline converted whole
  // (segment by segment when it has none, or no converter).
  void DrawPline(const QVDbPolyline& polyline, const std::function<OdDbEntity*()>& entityBehind,
                 unsigned fromIndex, unsigned numSegs);
  bool setExtents(const QVGePoint3d*) override { return true; }
  using QVGiBaseVectorizerImpl::setExtents;
#ifndef QV_ODA_BUILD
  // In the plane of the normal, the major axis turned by the tilt about the
  // centre; the part from the start to the end angle.
  bool ellipticalArc(const QVGePoint3d& center, const QVGeVector3d& normal, double majorAxisLength,
                     double minorAxisLength, double startDegreeInRads, double endDegreeInRads,
                     double tiltDegreeInRads, QVGiArcType arcType) override;
#endif
  bool nurbs(const QVGeNurbCurve3d& curve) override;
  bool xline(const QVGePoint3d& first, const QVGePoint3d& second) override;
  // Rays are not drawn.
  bool ray(const QVGePoint3d& base, const QVGePoint3d& through) override;
  // The visible edges in 2D; faces, or a grid of points, in 3D.
  bool mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData* edges,
            const QVGiFaceData* faces, const QVGiVertexData* vertexData, bool autoGenerate) override;
  // One colouring of the faces in 2D; faces with their holes in 3D. Face
  // records reaching past the list or the vertices are not drawn.
  bool shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize, const int* faceList,
             const QVGiEdgeData* edges, const QVGiFaceData* faces, const QVGiVertexData* vertexData,
             const resbuf* xdata, bool autoGenerate) override;
  // A Tarven text through the text output store (2D only).
  bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
            const wchar_t* msg, int length, bool raw, const QVGiTextStyle* pTextStyle) override;
  // Texts given by height, width and oblique angle make nothing.
  bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction, double height,
            double width, double oblique, const wchar_t* msg) override;
  // The angle of a text's direction in the XY plane, in [0, 2*pi).
  static double TextAngle(const GkVector3D& direction);

  void Set(QVGiWorldDraw* owner) { m_pOwner = owner; }
  // A flat curve in the current style on the current layer; the transform
  // flag says whether the wrapper's matrix still applies.
  void Emit2DCurve(const GkCurve3D& curve, bool transform);
  // The back-end object in the colour, into the import's 3D back end.
  void Emit3DObject(DXFEntity& object, uint32_t colour);
  // A drawn curve in the entity's colour into the 3D back end, where what
  // holds the entity (its blocks) puts it when the traits ask (an arc a
  // block stretches the ellipse it becomes).
  void Emit3DCurve(GkCurve3D& curve);
  // A segment between converted points, without the wrapper's matrix.
  void CreateLineSegment(const GkCartPoint3D& p1, const GkCartPoint3D& p2);
  // The flat segment appended to the contour, unless degenerate or refused.
  void AddLineSegToContour(GkContour& contour, const GkCartPoint3D& p1, const GkCartPoint3D& p2);

  ACADIFC_Tuning& tuning;
  ACADIFC_GetData& ifcGetData;
  ACADIFC_AcadReading& acadReading;
  SLWrapperLT* libtool;
  OdGiSubEntityTraitsDumper& subEntDump;
  GkRect clipBounderyRect;
  tvapi::IDrawingGroupPtr ptrClipGroup;
  QVGiWorldDraw* m_pOwner = nullptr;
};

// The world draw handed to the entity: the geometry and traits receivers.
class OdGiWorldDrawDumper : public QVGiWorldDraw {
 public:
  OdGiWorldDrawDumper(ACADIFC_Tuning& tun, ACADIFC_AcadReading& reading, ACADIFC_GetData& data);
  ~OdGiWorldDrawDumper() override = default;
  OdGiWorldDrawDumper(const OdGiWorldDrawDumper&) = delete;
  OdGiWorldDrawDumper& operator=(const OdGiWorldDrawDumper&) = delete;

  QVGiContext* context() override { return pCtx; }
  QVGiSubEntityTraits& subEntityTraits() const override;
  QVGiWorldGeometry& geometry() const override;

  void setContext(QVGiContext* context) { pCtx = context; }
#ifdef QV_ODA_BUILD
  // What the SDK's entities ask of the draw they are handed.
  QVGiRegenType regenType() const override { return kOdGiStandardDisplay; }
  bool regenAbort() const override { return false; }
  bool isDragging() const override { return false; }
  double deviation(QVGiDeviationType, const QVGePoint3d&) const override { return 0.0; }
  double modelDeviation(OdGiDeviationType, const OdGePoint3d&) const { return 0.0; }
  unsigned numberOfIsolines() const override { return 1; }
#endif
  OdGiSubEntityTraitsDumper& GetEntityTraits() { return m_Traits; }
  OdGiWorldGeometryDumper& GetGeometry() { return m_WdGeom; }

 private:
  // The traits come first: the geometry receiver refers to them.
  OdGiSubEntityTraitsDumper m_Traits;
  OdGiWorldGeometryDumper m_WdGeom;
  QVGiContext* pCtx = nullptr;
};
