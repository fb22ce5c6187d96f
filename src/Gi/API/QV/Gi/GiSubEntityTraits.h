// The traits receivers: QVGiDrawableTraits is what a drawable's setAttributes
// receives; entities get a QVGiSubEntityTraits and announce through it the
// properties of the geometry they are about to emit.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxObject.h>
#include <QV/Gi/Gi.h>

// Defines the interface through which properties reach a receiver ahead of the geometry they apply
// to. The basic traits, such as colour, layer, linetype, line weight and thickness, are pure
// virtual, so a concrete receiver must supply them. Later additions such as material, mapper, fill
// and transparency have base versions, so a receiver overrides just those it handles.
class QVGiDrawableTraits : public QVRxObject {
 public:
  ~QVGiDrawableTraits() override = default;
};

class QVGiSubEntityTraits : public QVGiDrawableTraits {
 public:
  enum ShadowFlags : unsigned int {
    kShadowsCastAndReceive = 0,
    kShadowsDoesNotCast = 1,
    kShadowsDoesNotReceive = 2,
    // Both bits together: 1 | 2 = 3, neither casting nor receiving.
    kShadowsIgnore = 3,
  };
  enum SelectionFlags : unsigned int {
    kNoSelectionFlags = 0,
    kSelectionIgnore = 1,
  };
  // Bit 0: the receiver wants the plot style.
  enum SetupFlags : unsigned int {
    // Test it with a bitwise and on the result of setupForEntity(), so that further bits can be
    // added.
    kWantsPlotStyle = 0x1,
  };

  ~QVGiSubEntityTraits() override = default;

  virtual void setColor(unsigned short index) = 0;
  virtual void setTrueColor(const QVCmEntityColor& color) = 0;
  virtual void setLayer(QVDbObjectId layer) = 0;
  virtual void setLineType(QVDbObjectId linetype) = 0;
  virtual void setFillType(QVGiFillType type) = 0;
  virtual void setLineWeight(QVDB::LineWeight weight) = 0;
  // An overload of the pure virtual above. A derived class that overrides just one of the two
  // hides the other from calls made through the derived type, unless it adds a using-declaration.
  virtual void setLineWeight(QVDB::LineWeight weight, char);
  virtual void setLineTypeScale(double scale) = 0;
  virtual void setThickness(double thickness) = 0;
  virtual void setVisualStyle(QVDbObjectId style);
  // Type and id travel together, and getPlotStyleNameId likewise hands back the type as its result
  // and has the id as a reference parameter.
  virtual void setPlotStyleName(QVDB::PlotStyleNameType type, const QVDbObjectId& id);
  virtual void setMaterial(QVDbObjectId material);
  virtual void setMapper(const QVGiMapper* mapper);
  virtual void setSectionable(bool sectionable);
  virtual unsigned int setDrawFlags(unsigned int flags);
  virtual unsigned int setShadowFlags(ShadowFlags flags);
  virtual void setSelectionGeom(bool selectionGeom);
  virtual void setTransparency(const QVCmTransparency& transparency);
  virtual void setFill(const QVGiFill* fill);
  virtual unsigned short color() const = 0;
  virtual QVCmEntityColor trueColor() const = 0;
  virtual QVDbObjectId layerId() const = 0;
  virtual QVDbObjectId lineTypeId() const = 0;
  virtual QVGiFillType fillType() const = 0;
  virtual QVDB::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;
  // This interface declares no getter for the marker, nor for addLight and setLayerFlags, so a
  // caller that needs those values later must keep them itself.
  virtual void setSelectionMarker(long marker) = 0;
  virtual QVDbObjectId visualStyle() const;
  // The plot style name type; the id is left alone here.
  virtual QVDB::PlotStyleNameType getPlotStyleNameId(QVDbObjectId& id) const;
  virtual QVDbObjectId materialId() const;
  // A pointer, unlike most traits here, so the caller must allow for null.
  virtual const QVGiMapper* mapper() const;
  virtual bool sectionable() const;
  virtual unsigned int drawFlags() const;
  virtual ShadowFlags shadowFlags() const;
  virtual bool selectionGeom() const;
  virtual QVCmTransparency transparency() const;
  virtual const QVGiFill* fill() const;
  // SetupFlags bits.
  virtual unsigned int setupForEntity() const;
  virtual void addLight(const QVDbObjectId& light);
  virtual void setLinePattern(QvGiLineType pattern);
  virtual QvGiLineType linePattern() const;
  virtual SelectionFlags setSelectionFlags(SelectionFlags flags);
  virtual SelectionFlags selectionFlags() const;
  virtual QVGiContext* context() const;
  virtual void setLayerFlags(unsigned char flags);
};
