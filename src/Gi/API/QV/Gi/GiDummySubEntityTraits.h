// Sub-entity traits that store nothing: every setter ignores its argument and
// every getter gives a fixed answer. Receivers that care about a few traits
// derive from it and supply those.
#pragma once

#include <QV/Gi/GiSubEntityTraits.h>

template <class T>
class QVGiDummySubEntityTraits : public T {
 public:
  void setColor(unsigned short) override {}
  void setTrueColor(const QVCmEntityColor&) override {}
  void setLayer(QVDbObjectId) override {}
  void setLineType(QVDbObjectId) override {}
  void setFillType(QVGiFillType) override {}
  void setLineWeight(QVDB::LineWeight) override {}
  void setLineWeight(QVDB::LineWeight, char) override {}
  void setLineTypeScale(double) override {}
  void setThickness(double) override {}
  void setVisualStyle(QVDbObjectId) override {}
  void setPlotStyleName(QVDB::PlotStyleNameType, const QVDbObjectId&) override {}
  void setMaterial(QVDbObjectId) override {}
  void setMapper(const QVGiMapper*) override {}
  void setSectionable(bool) override {}
  unsigned int setDrawFlags(unsigned int) override { return 0; }
  unsigned int setShadowFlags(QVGiSubEntityTraits::ShadowFlags) override { return 0; }
  void setSelectionGeom(bool) override {}
  void setTransparency(const QVCmTransparency&) override {}
  void setFill(const QVGiFill*) override {}
  QVDbObjectId layerId() const override { return QVDbObjectId(); }
  QVDbObjectId lineTypeId() const override { return QVDbObjectId(); }
  QVGiFillType fillType() const override { return kQVGiFillNever; }
  QVDB::LineWeight lineWeight() const override { return static_cast<QVDB::LineWeight>(0); }
  double lineTypeScale() const override { return 0.0; }
  double thickness() const override { return 0.0; }
  void setSelectionMarker(long) override {}
  QVDbObjectId visualStyle() const override { return QVDbObjectId(); }
  QVDB::PlotStyleNameType getPlotStyleNameId(QVDbObjectId&) const override { return QVDB::kPlotStyleNameByBlock; }
  QVDbObjectId materialId() const override { return QVDbObjectId(); }
  const QVGiMapper* mapper() const override { return nullptr; }
  bool sectionable() const override { return false; }
  unsigned int drawFlags() const override { return 0; }
  QVGiSubEntityTraits::ShadowFlags shadowFlags() const override {
    return QVGiSubEntityTraits::kShadowsCastAndReceive;
  }
  bool selectionGeom() const override { return false; }
  QVCmTransparency transparency() const override { return QVCmTransparency(0); }
  const QVGiFill* fill() const override { return nullptr; }
  unsigned int setupForEntity() const override { return 3; }
};

// Completes the dummy traits with a colour: by colour with value 0.
class QVGiSubEntityTraits_ : public QVGiDummySubEntityTraits<QVGiSubEntityTraits> {
 public:
  unsigned short color() const override { return static_cast<unsigned short>(trueColor().colorIndex()); }
  QVCmEntityColor trueColor() const override;
};
