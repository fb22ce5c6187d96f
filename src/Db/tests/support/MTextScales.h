// Annotation scales for the multi-line text tests: a scale's placement as
// a plain record, and a text implementation that answers such records as
// its current, default and every scale's data, annotative or not as the
// test says.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Text/DbMTextImpl.h"
#include "Text/MTextContext.h"

#include <vector>

namespace qvtest {

// Answers the text code's questions about a scale straight from public fields, so a test can set a
// field and see it used, or let the code call a setter and read the field afterwards. A text
// implementation then hands out pointers to such records as its current, default and listed
// contexts. The three answers are independent: nothing here puts the current or default record
// into the list, or matches a record's own default flag to its role.
class ScaleContext : public MTextContext {
 public:
  bool isDefault() const override { return byDefault; }
  bool getScale(double& value) const override {
    // The value is written even when hasScale is false, so a caller has to go by the result and
    // not by a changed value.
    value = scale;
    return hasScale;
  }
  QVGePoint3d location() const override { return place; }
  void setLocation(const QVGePoint3d& location) override { place = location; }
  QVGeVector3d direction() const override { return xdir; }
  void setDirection(const QVGeVector3d& direction) override { xdir = direction; }
  QVGeVector3d normal() const override { return textNormal; }
  int attachment() const override { return attach; }
  void setAttachment(int attachment) override { attach = attachment; }
  double definedWidth() const override { return width; }
  void setDefinedWidth(double value) override { width = value; }
  double definedHeight() const override { return height; }
  void setDefinedHeight(double value) override { height = value; }
  double actualWidth() const override { return boxWidth; }
  double actualHeight() const override { return boxHeight; }
  int columnType() const override { return columns; }
  void setColumnType(int type) override { columns = type; }
  int columnCount() const override { return count; }
  double columnWidth() const override { return colWidth; }
  double columnGutter() const override { return gutter; }
  bool columnAutoHeight() const override { return autoHeight; }
  bool columnFlowReversed() const override { return reversed; }
  // at() throws std::out_of_range for an index outside the list; a negative one turns into a huge
  // size_t and throws as well.
  double columnHeight(int index) const override { return heights.at(static_cast<size_t>(index)); }
  // Counts the heights listed, not `count`: three columns without listed heights give 0 here.
  int columnHeightCount() const override { return static_cast<int>(heights.size()); }
  void copyFrom(const QVMTextRendererData& data, const QVColumnsData& columnsData) override;

  bool byDefault = false;
  bool hasScale = true;
  double scale = 1.0;
  QVGePoint3d place;
  QVGeVector3d xdir{1.0, 0.0, 0.0};
  QVGeVector3d textNormal{0.0, 0.0, 1.0};
  int attach = 1;
  double width = 0.0;
  double height = 0.0;
  double boxWidth = 0.0;
  double boxHeight = 0.0;
  int columns = 0;
  int count = 0;
  double colWidth = 0.0;
  double gutter = 0.0;
  bool autoHeight = false;
  bool reversed = false;
  std::vector<double> heights;
};

class ScaledMTextImpl : public QVDbMTextImpl {
 public:
  bool isAnnotative() const override { return annotative; }
  MTextContext* currentContext() const override { return current; }
  MTextContext* defaultContext() const override { return byDefault; }
  std::vector<MTextContext*> scaleContexts() const override { return all; }

  bool annotative = true;
  // These pointers are not owned: the test keeps the records alive for as long as the text may ask
  // for them.
  ScaleContext* current = nullptr;
  ScaleContext* byDefault = nullptr;
  std::vector<MTextContext*> all;
};

}  // namespace qvtest
