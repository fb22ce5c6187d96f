// The receiver of a layer's properties: a layer record's setAttributes is
// given a QVGiLayerTraits and calls the layer setters.
#pragma once

#include <QV/Gi/GiSubEntityTraits.h>

class QVGiLayerTraits : public QVGiDrawableTraits {
 public:
  ~QVGiLayerTraits() override = default;

  virtual QVCmEntityColor color() const = 0;
  virtual QVDB::LineWeight lineweight() const = 0;
  virtual QVDbObjectId linetype() const = 0;
  virtual QVDB::PlotStyleNameType plotStyleNameType() const = 0;
  virtual QVDbObjectId plotStyleNameId() const = 0;
  virtual QVDbObjectId materialId() const = 0;
  virtual QVCmTransparency transparency() const = 0;
  virtual void setColor(const QVCmEntityColor& color) = 0;
  virtual void setLineweight(QVDB::LineWeight weight) = 0;
  virtual void setLinetype(QVDbObjectId linetype) = 0;
  virtual void setPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id) = 0;
  virtual void setTransparency(const QVCmTransparency& transparency) = 0;
  virtual QVCmEntityColor trueColor() const = 0;
};

// Answers the colour through trueColor(), so that a class holding both a layer
// side and a sub-entity side supplies one colour for both.
class QVGiLayerTraits_ : public QVGiLayerTraits {
 public:
  QVCmEntityColor color() const override { return trueColor(); }
  // By colour with value 0.
  QVCmEntityColor trueColor() const override;
};
