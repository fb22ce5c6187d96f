// MTextContext: the placement of an annotative multi-line text for one
// annotation scale, as the text reads and writes it. The text's
// context-aware operations go through it; an entity that has no annotation
// context data answers none, and the text uses its own fields.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVColumnsData;
class QVMTextRendererData;

class MTextContext {
 public:
  virtual ~MTextContext() = default;

  // The data of the default annotation scale.
  virtual bool isDefault() const = 0;
  // False when the scale cannot be had.
  virtual bool getScale(double& scale) const = 0;

  virtual QVGePoint3d location() const = 0;
  virtual void setLocation(const QVGePoint3d& location) = 0;
  virtual QVGeVector3d direction() const = 0;
  virtual void setDirection(const QVGeVector3d& direction) = 0;
  virtual QVGeVector3d normal() const = 0;
  virtual int attachment() const = 0;
  virtual void setAttachment(int attachment) = 0;
  virtual double definedWidth() const = 0;
  virtual void setDefinedWidth(double width) = 0;
  virtual double definedHeight() const = 0;
  virtual void setDefinedHeight(double height) = 0;
  virtual double actualWidth() const = 0;
  virtual double actualHeight() const = 0;
  virtual int columnType() const = 0;
  virtual void setColumnType(int type) = 0;
  virtual int columnCount() const = 0;
  virtual double columnWidth() const = 0;
  virtual double columnGutter() const = 0;
  virtual bool columnAutoHeight() const = 0;
  virtual bool columnFlowReversed() const = 0;
  // Index within the stored heights.
  virtual double columnHeight(int index) const = 0;
  virtual int columnHeightCount() const = 0;

  // Takes the entity's placement and columns, as a scale's data does after
  // the entity was transformed for it.
  virtual void copyFrom(const QVMTextRendererData& data, const QVColumnsData& columns) = 0;
};
