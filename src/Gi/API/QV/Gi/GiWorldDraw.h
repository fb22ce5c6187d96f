// The draw objects a drawable is handed: they give out the drawing context,
// the sub-entity traits and the geometry sink.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Gi/Gi.h>
#include <QV/Gi/GiSubEntityTraitsData.h>

#include <cstdint>

class QVGeMatrix2d;
class QVGePoint3d;
class QVGeVector3d;
class QVGiGeometry;
class QVGiSubEntityTraits;
class QVGiViewport;
class QVGiWorldGeometry;

class QVGiCommonDraw : public QVRxObject {
 public:
  ~QVGiCommonDraw() override = default;

  virtual QVGiContext* context() = 0;
  virtual double deviation(QVGiDeviationType type, const QVGePoint3d& point) const = 0;
  virtual bool isDragging() const = 0;
  virtual unsigned numberOfIsolines() const = 0;
  virtual bool rawGeometry() const = 0;
  virtual bool regenAbort() const = 0;
  virtual QVGiRegenType regenType() const = 0;
  virtual bool secondaryCall();
  virtual QVGiSubEntityTraits& subEntityTraits() const = 0;
};

class QVGiWorldDraw : public QVGiCommonDraw {
 public:
  ~QVGiWorldDraw() override = default;

  // Not implemented: implementations hold the context.
  QVGiContext* context() override;
  double deviation(QVGiDeviationType type, const QVGePoint3d& point) const override;
  bool isDragging() const override;
  // Not implemented.
  unsigned numberOfIsolines() const override;
  // Not implemented.
  bool rawGeometry() const override;
  bool regenAbort() const override;
  QVGiRegenType regenType() const override;
  // Not implemented.
  QVGiSubEntityTraits& subEntityTraits() const override;

  virtual QVGiWorldGeometry& geometry() const = 0;
};

class QVGiViewportDraw : public QVGiCommonDraw {
 public:
  ~QVGiViewportDraw() override = default;

  virtual const QVGiViewport& viewport() const = 0;
  // The geometry sink; an implementation that is also a world draw answers
  // its world geometry here.
  virtual QVGiGeometry& geometry() const = 0;
  virtual unsigned sequenceNumber() const = 0;
  virtual bool isValidId(unsigned long id) const = 0;
  virtual QVDbObjectId viewportObjectId() const = 0;
};

// View-dependent raster output; nothing in the engine implements it.
class QVGiViewportGeometry : public QVGiCommonDraw {
 public:
  enum ImageSource : int {
    kFromDwg = 0,
    kFromOleObject = 1,
    kFromRender = 2,
  };

  ~QVGiViewportGeometry() override = default;

  virtual bool polylineEye(unsigned count, const QVGePoint3d* points) const = 0;
  virtual bool polygonEye(unsigned count, const QVGePoint3d* points) const = 0;
  virtual bool polylineDc(unsigned count, const QVGePoint3d* points) const = 0;
  virtual bool polygonDc(unsigned count, const QVGePoint3d* points) const = 0;
  virtual bool rasterImageDc(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v,
                             const QVGeMatrix2d& pixelToDc, QVDbRasterImage* image) const = 0;
  // False.
  virtual bool rasterImageDcUsingRawPointer(const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v,
                                            const QVGeMatrix2d& pixelToDc, QVDbRasterImage* image,
                                            QVGiImageOrg imageOrg, unsigned imageWidth, unsigned imageHeight,
                                            short imageColorDepth, bool transparency, ImageSource source,
                                            const QVGeVector3d& unrotatedU, QVGiImageOrg origionalImageOrg,
                                            const QVGeMatrix2d& unrotatedPixelToDc, unsigned unrotatedImageWidth,
                                            unsigned unrotatedImageHeight) const;
};

// The world draw that keeps one traits record: setters store into it and
// getters read from it.
class QVGiWorldDrawImpl : public QVGiWorldDraw, public QVGiSubEntityTraits {
 public:
  QVGiWorldDrawImpl();
  ~QVGiWorldDrawImpl() override;

  // Throws logic_error "There is no a valid context." for null, keeping the previous one.
  void setContext(QVGiContext* context);
  QVGiContext* context() override { return m_context; }
  using QVGiSubEntityTraits::context;

  void setColor(unsigned short index) override;
  void setTrueColor(const QVCmEntityColor& color) override;
  void setLayer(QVDbObjectId layer) override;
  void setLineType(QVDbObjectId linetype) override;
  void setFillType(QVGiFillType type) override;
  void setLineWeight(QVDB::LineWeight weight) override;
  using QVGiSubEntityTraits::setLineWeight;
  void setLineTypeScale(double scale) override;
  void setThickness(double thickness) override;
  void setVisualStyle(QVDbObjectId style) override;
  void setMaterial(QVDbObjectId material) override;
  void setMapper(const QVGiMapper* mapper) override;
  void setSectionable(bool sectionable) override;
  unsigned int setDrawFlags(unsigned int flags) override;
  unsigned int setShadowFlags(ShadowFlags flags) override;
  void setSelectionGeom(bool selectionGeom) override;
  void setTransparency(const QVCmTransparency& transparency) override;
  void setFill(const QVGiFill* fill) override;
  // Does nothing here: a vectorizer tracks the markers.
  void setSelectionMarker(long marker) override;
  unsigned short color() const override;
  QVCmEntityColor trueColor() const override;
  QVDbObjectId layerId() const override;
  QVDbObjectId lineTypeId() const override;
  QVGiFillType fillType() const override;
  QVDB::LineWeight lineWeight() const override;
  double lineTypeScale() const override;
  double thickness() const override;
  QVDbObjectId visualStyle() const override;
  QVDbObjectId materialId() const override;
  const QVGiMapper* mapper() const override;
  bool sectionable() const override;
  unsigned int drawFlags() const override;
  ShadowFlags shadowFlags() const override;
  bool selectionGeom() const override;
  QVCmTransparency transparency() const override;
  const QVGiFill* fill() const override;

  // The raw traits as last set.
  const QVGiSubEntityTraitsData& traitsData() const { return m_traits; }

 protected:
  QVGiContext* m_context = nullptr;
  QVGiSubEntityTraitsData m_traits;
  std::int64_t m_currentMarker = 0;
  std::int64_t m_previousMarker = 0;
};

// Sets and clears draw flags for the span of one drawing step and puts the
// old flags back when it goes.
class QVGiDrawFlagsHelper {
 public:
  QVGiDrawFlagsHelper(QVGiSubEntityTraits& traits, unsigned int flagsToSet, unsigned int flagsToClear);
  ~QVGiDrawFlagsHelper();
  QVGiDrawFlagsHelper(const QVGiDrawFlagsHelper&) = delete;
  QVGiDrawFlagsHelper& operator=(const QVGiDrawFlagsHelper&) = delete;

 private:
  QVGiSubEntityTraits* m_traits = nullptr;
  unsigned int m_savedFlags = 0;
};
