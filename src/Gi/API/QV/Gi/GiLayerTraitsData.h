// QVGiLayerTraitsData: the record that receives a layer's properties, and
// QVGiLayerTraitsTake, the receiver that fills it through either side.
#pragma once

#include <QV/Gi/GiDummySubEntityTraits.h>
#include <QV/Gi/GiLayerTraits.h>

#include <cstdint>

class QVGiLayerTraitsData {
 public:
  // Layer state bits as a layer reports them from setAttributes.
  enum Flags : std::uint32_t {
    kLayerZero = 0x20000,
    kFrozen = 0x40000,
    kOff = 0x80000,
    kPlottable = 0x100000,
    kLocked = 0x200000,
  };

  // Resets every field to what an unknown layer has: on, thawed, plottable.
  void reset();

  std::uint32_t m_flags = kPlottable;
  QVDB::LineWeight m_lineWeight = static_cast<QVDB::LineWeight>(-3);
  QVDB::PlotStyleNameType m_plotStyleNameType = QVDB::kPlotStyleNameById;
  QVCmEntityColor m_color = QVCmEntityColor(QVCmEntityColor::kForeground);
  QVDbObjectId m_linetype;
  QVDbObjectId m_plotStyleNameId;
  QVDbObjectId m_material;
  QVCmTransparency m_transparency = QVCmTransparency(0x020000FF);
};

class QVGiLayerTraitsTake : public QVGiLayerTraits_, public QVGiSubEntityTraits_, public QVGiLayerTraitsData {
 public:
  QVGiLayerTraitsTake() = default;

  void setContext(QVGiContext* context) { m_context = context; }
  std::uint32_t flags() const { return m_flags; }
  void setFlags(std::uint32_t flags) { m_flags = flags; }

  // Layer side.
  QVDB::LineWeight lineweight() const override { return m_lineWeight; }
  QVDbObjectId linetype() const override { return m_linetype; }
  QVDB::PlotStyleNameType plotStyleNameType() const override { return m_plotStyleNameType; }
  QVDbObjectId plotStyleNameId() const override { return m_plotStyleNameId; }
  // Not implemented, although the material is stored.
  QVDbObjectId materialId() const override;
  QVCmTransparency transparency() const override { return m_transparency; }
  void setColor(const QVCmEntityColor& color) override { m_color = color; }
  void setLineweight(QVDB::LineWeight weight) override { m_lineWeight = weight; }
  void setLinetype(QVDbObjectId linetype) override { m_linetype = linetype; }
  void setPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id) override {
    m_plotStyleNameType = type;
    m_plotStyleNameId = id;
  }
  void setPlotStyleName(QVDB::PlotStyleNameType type, const QVDbObjectId& id) override {
    m_plotStyleNameType = type;
    m_plotStyleNameId = id;
  }
  void setTransparency(const QVCmTransparency& transparency) override { m_transparency = transparency; }
  QVCmEntityColor trueColor() const override { return m_color; }

  // Sub-entity side.
  QVDbObjectId layerId() const override { return QVDbObjectId(); }
  QVDbObjectId lineTypeId() const override { return m_linetype; }
  QVGiFillType fillType() const override { return kQVGiFillNever; }
  QVDB::LineWeight lineWeight() const override { return m_lineWeight; }
  double lineTypeScale() const override { return 0.0; }
  double thickness() const override { return 0.0; }
  const QVGiMapper* mapper() const override { return nullptr; }
  QVDbObjectId visualStyle() const override { return QVDbObjectId(); }
  unsigned int drawFlags() const override { return 0; }
  bool selectionGeom() const override { return false; }
  ShadowFlags shadowFlags() const override { return kShadowsCastAndReceive; }
  bool sectionable() const override { return false; }
  SelectionFlags selectionFlags() const override { return kNoSelectionFlags; }
  void setTrueColor(const QVCmEntityColor& color) override { m_color = color; }
  // Passes on the logic_error of an index the colour cannot take.
  void setColor(unsigned short index) override { m_color.setColorIndex(static_cast<short>(index)); }
  void setLineType(QVDbObjectId linetype) override { m_linetype = linetype; }
  void setLineWeight(QVDB::LineWeight weight) override { m_lineWeight = weight; }
  using QVGiSubEntityTraits_::setLineWeight;
  void setMaterial(QVDbObjectId material) override { m_material = material; }
  const QVGiFill* fill() const override { return nullptr; }
  QVGiContext* context() const override { return m_context; }

 private:
  QVGiContext* m_context = nullptr;
};
