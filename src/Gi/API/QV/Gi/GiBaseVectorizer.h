// QVGiBaseVectorizer: the engine's implementation of the drawing interfaces.
// One object is the world draw, the viewport draw, the sub-entity traits and
// the world geometry a drawable talks to. draw() lets a drawable draw itself,
// resolves its traits (by layer, by block, layer "0"), skips what is invisible
// or on frozen or off layers, and records every primitive into entities of a
// metafile. QVGiBaseVectorizerImpl adds the trait records before each
// geometric primitive; concrete vectorizers derive from it.
#pragma once

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiLayerTraitsData.h>
#include <QV/Gi/GiMetafile.h>
#include <QV/Gi/GiWorldDraw.h>

#include <cstdint>
#include <deque>
#include <memory>

class QVGiSubEntityTraitsChangedFlags {};

// What draw() knows of one drawable while it is drawn; kept on draw's stack frame.
struct QVGiDrawableDesc {
  QVGiDrawableDesc* parent = nullptr;
  std::uint64_t id = 0;
  QVGiDrawable* drawable = nullptr;
  unsigned attributes = 0;
  QVGiDrawableDesc** restoreSlot = nullptr;
};

// The traits of one compound drawable's level; restores the vectorizer's
// by-block state and raw traits when it goes.
class QVGiByBlockSaveState {
 public:
  QVGiByBlockSaveState(QVGiSubEntityTraitsData& rawTraits, QVGiByBlockSaveState*& stateSlot);
  ~QVGiByBlockSaveState();
  QVGiByBlockSaveState(const QVGiByBlockSaveState&) = delete;
  QVGiByBlockSaveState& operator=(const QVGiByBlockSaveState&) = delete;

  QVGiSubEntityTraitsData m_byBlockTraits;
  QVGiSubEntityTraitsData m_savedTraits;
  QVGiByBlockSaveState* m_previous;
  QVGiSubEntityTraitsData* m_rawTraits;
  QVGiByBlockSaveState** m_stateSlot;
};

class QVGiBaseVectorizer : public QVGiWorldDrawImpl,
                           public QVGiWorldGeometry,
                           public QVGiViewportDraw,
                           public QVGiSubEntityTraitsChangedFlags {
 public:
  // Vectorizer flags.
  enum Flags : std::uint32_t {
    kNoViewportDraw = 0x1,
    kDrawInvisible = 0x2,
    kDrawOffLayers = 0x4,
    kDrawFrozenLayers = 0x8,
    kDimensionsExemptOnlyAsContainers = 0x20,
    kIgnoreSelectionMarkers = 0x40,
    kLayerWeightAndTransparency = 0x80,
  };
  // Traits-changed bits.
  enum ChangedTraits : std::uint32_t {
    kColorChanged = 0x1,
    kLayerChanged = 0x2,
    kLineTypeChanged = 0x4,
    kFillTypeChanged = 0x8,
    kLineWeightChanged = 0x10,
    kLineTypeScaleChanged = 0x20,
    kThicknessChanged = 0x40,
    kMaterialChanged = 0x100,
    kVisualStyleChanged = 0x400,
    kTransparencyChanged = 0x800,
    kDrawFlagsChanged = 0x1000,
    kSelectionGeomChanged = 0x2000,
    kShadowFlagsChanged = 0x4000,
    kSectionableChanged = 0x8000,
    kSelectionFlagsChanged = 0x10000,
    kLockFlagsChanged = 0x200000,
    kAllChanged = 0x7FFFFF,
    // Changes that need the traits resolved again; the others are copied.
    kResolveMask = 0x5E0FFF,
  };

  QVGiBaseVectorizer();
  ~QVGiBaseVectorizer() override;
  QVGiBaseVectorizer(const QVGiBaseVectorizer&) = delete;
  QVGiBaseVectorizer& operator=(const QVGiBaseVectorizer&) = delete;

  // --- draw interfaces
  QVGiContext* context() override;
  double deviation(QVGiDeviationType type, const QVGePoint3d& point) const override;
  bool isDragging() const override;
  unsigned numberOfIsolines() const override;
  bool rawGeometry() const override;
  bool regenAbort() const override;
  QVGiRegenType regenType() const override;
  QVGiSubEntityTraits& subEntityTraits() const override;
  QVGiWorldGeometry& geometry() const override;

  // --- traits setters, tracking what changed
  void setColor(unsigned short index) override;
  void setTrueColor(const QVCmEntityColor& color) override;
  void setLayer(QVDbObjectId layer) override;
  void setLineType(QVDbObjectId linetype) override;
  void setFillType(QVGiFillType type) override;
  void setLineWeight(QVDB::LineWeight weight) override;
  using QVGiWorldDrawImpl::setLineWeight;
  void setLineTypeScale(double scale) override;
  void setThickness(double thickness) override;
  void setVisualStyle(QVDbObjectId style) override;
  void setMaterial(QVDbObjectId material) override;
  // Not implemented.
  void setMapper(const QVGiMapper* mapper) override;
  void setSectionable(bool sectionable) override;
  unsigned int setDrawFlags(unsigned int flags) override;
  unsigned int setShadowFlags(ShadowFlags flags) override;
  void setSelectionGeom(bool selectionGeom) override;
  void setTransparency(const QVCmTransparency& transparency) override;
  // Not implemented.
  void setFill(const QVGiFill* fill) override;
  void setSelectionMarker(long marker) override;

  // --- own operations
  virtual QVDbObjectId switchLayer(QVDbObjectId layer) const;
  virtual const QVGiLayerTraitsTake& effectiveLayerTraits() const;
  virtual bool updateExtentsOnly() const;
  // Not implemented.
  bool setExtents(QVGePoint3d* extents) const override;
  using QVGiWorldGeometry::setExtents;
  bool draw(QVGiDrawable* drawable) override;
  virtual unsigned setAttributes(QVGiDrawable* drawable);
  virtual bool doDraw(unsigned attributes, QVGiDrawable* drawable);

  // --- geometry
  void getModelToWorldTransform(QVGeMatrix3d& matrix) const override;
  bool ellipticalArc(const QVGePoint3d& center, const QVGeVector3d& normal, double majorAxisLength,
                     double minorAxisLength, double startDegreeInRads, double endDegreeInRads, double tiltDegreeInRads,
                     QVGiArcType arcType) override;
  void getWorldToModelTransform(QVGeMatrix3d& matrix) const override;
  bool mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData* edges,
            const QVGiFaceData* faces, const QVGiVertexData* vertexData, bool autoGenerate) override;
  bool image(const QVGiImageBGRA32& image, const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v,
             TransparencyMode mode) override;
  bool polygon(unsigned count, const QVGePoint3d* points) override;
  bool popClipBoundary() override;
  bool popModelTransform() override;
  bool polyline(const QVGiPolyline& polyline) override;
  bool polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long baseMarker) override;
  bool pushClipBoundary(QVGiClipBoundary* boundary) override;
  bool ray(const QVGePoint3d& base, const QVGePoint3d& through) override;
  bool polyPolygon(unsigned numPolygons, const unsigned* numPolygonPositions, const QVGePoint3d* polygonPositions,
                   const unsigned* numPolygonPoints, const QVGePoint3d* polygonPoints,
                   const QVCmEntityColor* outlineColors, const QVGiLineType* outlineTypes,
                   const QVCmEntityColor* fillColors, const QVCmTransparency* fillOpacities) override;
  bool xline(const QVGePoint3d& first, const QVGePoint3d& second) override;
  bool worldLine(const QVGePoint3d points[2]) override;
  bool circle(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) override;
  bool circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) override;
  bool circularArc(const QVGePoint3d& start, const QVGePoint3d& point, const QVGePoint3d& end,
                   QVGiArcType arcType) override;
  bool circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                   const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType) override;
  bool nurbs(const QVGeNurbCurve3d& curve) override;
  bool pushModelTransform(const QVGeMatrix3d& matrix) override;
  bool pushModelTransform(const QVGeVector3d& normal) override;
  bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
            const wchar_t* message, int length, bool raw, const QVGiTextStyle* style) override;
  bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction, double height,
            double width, double oblique, const wchar_t* message) override;
  bool pushOrientationTransform(QVGiOrientationTransformBehavior behavior) override;
  bool pushPositionTransform(QVGiPositionTransformBehavior behavior, const QVGePoint2d& offset) override;
  bool pushPositionTransform(QVGiPositionTransformBehavior behavior, const QVGePoint3d& offset) override;
  bool pushScaleTransform(QVGiScaleTransformBehavior behavior, const QVGePoint2d& extents) override;
  bool pushScaleTransform(QVGiScaleTransformBehavior behavior, const QVGePoint3d& extents) override;
  bool rowOfDots(int count, const QVGePoint3d& start, const QVGeVector3d& step) const override;
  bool shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize, const int* faceList,
             const QVGiEdgeData* edges, const QVGiFaceData* faces, const QVGiVertexData* vertexData,
             const resbuf* xdata, bool autoGenerate) override;

  // --- viewport draw: not implemented
  const QVGiViewport& viewport() const override;
  unsigned sequenceNumber() const override;
  bool isValidId(unsigned long id) const override;
  QVDbObjectId viewportObjectId() const override;

  // --- traits resolution
  virtual void onTraitsModified();
  // The resolved traits, recomputed only after a change.
  virtual const QVGiSubEntityTraitsData& effectiveTraits();
  virtual void affectTraits(const QVGiSubEntityTraitsData* from, QVGiSubEntityTraitsData& to) const;
  // Copies the record through the traits setters; the vector is not used.
  virtual const QVGiSubEntityTraitsData& setEffectiveTraits(const QVGiSubEntityTraitsData& traits,
                                                            const QVGeVector3d* extrusion);
  virtual void setEntityTraitsDataChanged();
  virtual void setEntityTraitsDataChanged(int bits, bool on);

  // --- output
  // The metafile: a "GiMetafile" element with one "GiEntity" per top-level entity.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVGiEntity* CurrentGiEntity() const;
  const QVGiDrawableDesc* currentDrawableDesc() const { return m_currentDesc; }
  const QVGiMetafile& metafile() const { return *m_metafile; }
  const std::deque<QVGeMatrix3d>& modelTransforms() const { return m_modelTransforms; }
  const std::deque<QVGiClipBoundary*>& clipBoundaries() const { return m_clipBoundaries; }

  std::uint32_t vectorizerFlags() const { return m_flags; }
  void setVectorizerFlags(std::uint32_t flags) { m_flags = flags; }
  std::uint32_t traitsChangedFlags() const { return m_changedFlags; }
  std::int64_t currentSelectionMarker() const { return m_currentMarker; }
  std::int64_t previousSelectionMarker() const { return m_previousMarker; }

  // Not implemented.
  bool polygon(int count, const QVGePoint3d* points, const QVGeVector3d* normal) const;

 protected:
  // Each returns the extrusion field (overwritten by the next call), or null
  // when the thickness is within 1e-10 of zero or there is no direction.
  const QVGeVector3d* extrusion(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3);
  const QVGeVector3d* extrusion(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v);
  const QVGeVector3d* extrusion(const QVGeVector3d& normal);
  // The skip test: true when a drawable with these attributes is drawn.
  bool needDraw(unsigned attributes);
  void updateLayerTraits(QVGiSubEntityTraitsData& traits) const;
  // Makes the current marker the previous one and returns it.
  std::int64_t selectionMarkerOnChange(long marker);
  void convertPointsToWorldCoords(QVGePoint3d* points, int count) const;

 private:
  template <class Primitive, class... Args>
  bool recordGeometry(Args&&... args);
  template <class Primitive, class... Args>
  bool recordMark(Args&&... args);
  bool drawDrawable(QVGiDrawable* drawable);
  bool drawNested(QVGiDrawableDesc& desc);
  bool drawEntity(QVGiDrawableDesc& desc, const std::wstring& className);
  const QVGeVector3d* scaledExtrusion(const QVGeVector3d& unitNormal);

  std::unique_ptr<QVGiMetafile> m_metafile;
  std::deque<QVGiEntity*> m_entityStack;
  std::deque<QVGeMatrix3d> m_modelTransforms;
  std::deque<QVGiClipBoundary*> m_clipBoundaries;
  QVGiSubEntityTraitsData m_effectiveTraits;
  QVGeVector3d m_extrusion;
  QVGePlane m_plane;
  QVGiByBlockSaveState* m_byBlock = nullptr;
  mutable QVGiLayerTraitsTake m_layerTraits;
  mutable QVDbObjectId m_cachedLayer;
  QVGiDrawableDesc* m_currentDesc = nullptr;
  std::uint32_t m_flags = 0;
  std::uint32_t m_changedFlags = 0;
};

class QVGiBaseVectorizerImpl : public QVGiBaseVectorizer {
 public:
  QVGiBaseVectorizerImpl() = default;
  ~QVGiBaseVectorizerImpl() override = default;

  // Passes the traits side to the drawable.
  unsigned setAttributes(QVGiDrawable* drawable) override;
  // Records the effective colour, line weight and (when above 0) thickness.
  void onTraitsModified() override;
  const QVGiSubEntityTraitsData& effectiveTraits() override;
  void affectTraits(const QVGiSubEntityTraitsData* from, QVGiSubEntityTraitsData& to) const override;
  // Records the traits unless the drawing is aborted; the points are not used.
  bool setExtents(const QVGePoint3d* extents) override;
  using QVGiBaseVectorizer::setExtents;
};
