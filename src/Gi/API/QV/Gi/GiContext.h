// QVGiContext: what drawables and the vectorizer learn of the environment
// they draw in. QVGiDefaultContext is the base of the database's context.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>
#include <QV/Gi/Gi.h>

#include <cstdint>

// Declares what drawables and a vectorizer can ask of their drawing environment: the database,
// by-block values, display modes, and the drawing and measuring of text. QVGiContext leaves the
// queries tied to a concrete environment pure and gives the other virtuals a base version, so a
// derived class overrides only what differs. QVGiDefaultContext replaces the text and shape calls
// and adds the hatch settings, but still leaves the pure functions to its own derived classes.
class QVDbDatabase;
class QVGePoint3d;
class QVGiCommonDraw;

// The one graphics kernel of the process; every context hands out the same.
class QVGiGraphicsKernel {
 public:
  QVGiGraphicsKernel() = default;
  // Virtual, so a derived kernel can be destroyed through a pointer to this class.
  virtual ~QVGiGraphicsKernel();
  // The kernel's descriptor: eight zero bytes.
  const std::uint64_t* getDescriptor() const { return &m_descriptor; }

 private:
  // getDescriptor() returns the address of this member, so that pointer is valid only while the
  // kernel lives.
  std::uint64_t m_descriptor = 0;
};

// A concrete context must supply database(), the clipping and plot queries, the palette background
// pair and openDrawable() before it can be created.
class QVGiContext : public QVRxObject {
 public:
  enum GlyphType : int { kGlyphMarker = 0, kGlyphPoint = 1, kGlyphOther = 2 };
  enum LineWeightStyle : int { kPointLineWeight = 0, kLineCapStyle = 1, kLineJoinStyle = 2 };

  ~QVGiContext() override = default;

  virtual QVDbDatabase* database() const = 0;
  virtual bool isBoundaryClipping() const = 0;
  virtual bool isPlotGeneration() const = 0;
  virtual bool isPsOut() const = 0;
  virtual bool isNesting() const;
  virtual void disableFastMoveDrag() const;
  virtual QVCmEntityColor effectiveColor() const;
  // Hands out a reference to a shared object, so the caller must not delete it.
  virtual QVGiGraphicsKernel& graphicsKernel();
  // The enum is declared with an int base but without named values in Gi.h, which is enough to
  // return it by value; code that sees only that header has to compare numbers, such as -2 for by
  // block.
  virtual QVDB::LineWeight byBlockLineWeight() const;
  virtual QVDbObjectId byBlockPlotStyleNameId() const;
  virtual bool restoreTrueTypeTransform();
  virtual QVDbObjectId byBlockMaterialId() const;
  virtual bool supportsTrueTypeText();
  virtual bool supportsOwnerDraw();
  virtual bool supportsFillTrait() const;
  virtual bool supportsFastRenderBuffer() const;
  virtual bool supportsNativePointCloudRender() const;
  virtual unsigned int paletteBackground() const = 0;
  virtual void setPaletteBackground(unsigned int color) = 0;
  // The object as a drawable, or null.
  virtual QVGiDrawable* openDrawable(QVDbObjectId id) = 0;
  // The pointer is untyped, so a caller has to know the real type before casting it; the twin
  // below serves const contexts.
  virtual void* getImpPtr();
  virtual const void* getConstImpPtr() const;
  virtual QVDB::LineWeight defaultLineWeight() const;
  virtual double commonLinetypeScale() const;
  virtual bool regenAbort() const;
  // Works on the caller's style object through the reference and returns nothing.
  virtual void getDefaultTextStyle(QVGiTextStyle& style);
  // Not implemented here, nor the four after it.
  virtual void drawShape(QVGiCommonDraw* draw, QVGePoint3d& position, int shapeNumber,
                         const QVGiTextStyle* style);
  virtual void drawText(QVGiCommonDraw* draw, QVGePoint3d& position, const wchar_t* message, int length,
                        const QVGiTextStyle* style, unsigned int flags);
  // Takes height, width and oblique directly where the overload above takes a text style and a
  // length.
  virtual void drawText(QVGiCommonDraw* draw, QVGePoint3d& position, double height, double width,
                        double oblique, const QVDB::String& message);
  virtual void textExtentsBox(const QVGiTextStyle& style, const wchar_t* message, int length, unsigned int flags,
                              QVGePoint3d& min, QVGePoint3d& max, QVGePoint3d* endPos);
  virtual void shapeExtentsBox(const QVGiTextStyle& style, int shapeNumber, QVGePoint3d& min, QVGePoint3d& max);
  virtual unsigned circleZoomPercent(QVDbObjectId* viewportId) const;
  virtual bool fillTtf() const;
  virtual unsigned numberOfIsolines() const;
  virtual bool fillMode() const;
  virtual bool quickTextMode() const;
  virtual unsigned textQuality() const;
  // 50 for points, 0 for the other glyphs.
  virtual unsigned glyphSize(GlyphType type) const;
  // 1 for the point style, 2 for the others.
  virtual unsigned lineWeightConfiguration(LineWeightStyle style) const;

 protected:
  // Protected, so a context is only built as the base of a derived class.
  QVGiContext() = default;
};

// Remains abstract, since none of the pure functions of QVGiContext is overridden here.
class QVGiDefaultContext : public QVGiContext {
 public:
  enum SolidHatchAsPolygonMode : int { kHatchAsSolidFill = 0, kHatchAsPolygon = 1 };

  QVGiDefaultContext() = default;
  ~QVGiDefaultContext() override = default;

  void getDefaultTextStyle(QVGiTextStyle& style) override;
  // Not implemented, nor the four after it.
  void drawShape(QVGiCommonDraw* draw, QVGePoint3d& position, int shapeNumber, const QVGiTextStyle* style) override;
  // Both drawText overloads are declared again because overriding just one would hide the other
  // from calls made through this class.
  void drawText(QVGiCommonDraw* draw, QVGePoint3d& position, const wchar_t* message, int length,
                const QVGiTextStyle* style, unsigned int flags) override;
  void drawText(QVGiCommonDraw* draw, QVGePoint3d& position, double height, double width, double oblique,
                const QVDB::String& message) override;
  void textExtentsBox(const QVGiTextStyle& style, const wchar_t* message, int length, unsigned int flags,
                      QVGePoint3d& min, QVGePoint3d& max, QVGePoint3d* endPos) override;
  void shapeExtentsBox(const QVGiTextStyle& style, int shapeNumber, QVGePoint3d& min, QVGePoint3d& max) override;

  // The setter below is not implemented, so a derived class chooses the mode by overriding this
  // query.
  virtual SolidHatchAsPolygonMode hatchAsPolygon() const;
  // Not implemented.
  virtual void setHatchAsPolygon(SolidHatchAsPolygonMode mode);
  virtual bool isZeroTextNormals() const;
};
