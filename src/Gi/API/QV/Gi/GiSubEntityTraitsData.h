// QVGiSubEntityTraitsData: the stored form of all traits, a plain record that
// implementations keep and copy by value.
#pragma once

#include <QV/Gi/GiSubEntityTraits.h>

#include <cstdint>

// Stores one value per trait, with inline accessors that mostly read or replace a single field.
// Three fields serve more than one accessor: the colour index and the true colour share one colour
// object, the selection word packs selection flags with two switches, and the layer flags yield
// every visibility query. Setters resolve nothing, so the lock and draw flags are merely kept for
// the code that applies by-block traits.
class QVGiSubEntityTraitsData {
 public:
  // Bits of flags(): the state of the current layer.
  enum LayerFlags : std::uint16_t { kLayerOff = 0x1, kLayerFrozen = 0x2 };
  // Bits of the selection word above the selection flags.
  enum SelectionBits : std::uint16_t { kSelectionGeom = 0x100, kSectionable = 0x200 };
  // Draw flag: the secondary colour takes part in by-block resolution.
  static constexpr std::uint32_t kSecondaryColorByBlock = 0x8000;
  // Lock flags read when by-block traits are applied.
  enum LockFlags : std::uint32_t {
    kForceParentColor = 0x1,
    kForceParentLineWeight = 0x2,
    kForceParentLayer = 0x10,
    kKeepOwnLayer = 0x20,
  };

  // The numeric, enum and pointer fields have no default member values, so this constructor has to
  // set them. A new field of that kind must be added there too, or it starts out indeterminate.
  QVGiSubEntityTraitsData();
  ~QVGiSubEntityTraitsData();

  std::uint16_t flags() const { return m_flags; }
  // Replaces the whole word: setting kLayerOff alone also clears kLayerFrozen.
  void setFlags(std::uint16_t flags) { m_flags = flags; }
  std::uint16_t selFlags() const { return m_selFlags; }
  // Replaces the whole selection word, both switches included. With 0x301 stored, passing 0x1
  // turns selectionGeom() and sectionable() off; use the narrower setters to change one part.
  void setSelFlags(std::uint16_t flags) { m_selFlags = flags; }
  const QVCmEntityColor& trueColor() const { return m_trueColor; }
  // Overwrites what setColor stored, since both write m_trueColor; the last call wins.
  void setTrueColor(const QVCmEntityColor& color) { m_trueColor = color; }
  unsigned short color() const { return static_cast<unsigned short>(m_trueColor.colorIndex()); }
  // Passes on the logic_error of an index the colour cannot take.
  void setColor(unsigned short index) { m_trueColor.setColorIndex(static_cast<short>(index)); }
  QVDbObjectId layer() const { return m_layer; }
  void setLayer(QVDbObjectId layer) { m_layer = layer; }
  QVDbObjectId lineType() const { return m_lineType; }
  void setLineType(QVDbObjectId linetype) { m_lineType = linetype; }
  QVGiFillType fillType() const { return m_fillType; }
  void setFillType(QVGiFillType type) { m_fillType = type; }
  QVDB::LineWeight lineWeight() const { return m_lineWeight; }
  void setLineWeight(QVDB::LineWeight weight) { m_lineWeight = weight; }
  double lineTypeScale() const { return m_lineTypeScale; }
  void setLineTypeScale(double scale) { m_lineTypeScale = scale; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  QVDB::PlotStyleNameType plotStyleNameType() const { return m_plotStyleNameType; }
  QVDbObjectId plotStyleNameId() const { return m_plotStyleNameId; }
  // Sets both halves in one call, so an id is not left beside a type it does not belong to.
  void setPlotStyleName(QVDB::PlotStyleNameType type, const QVDbObjectId& id) {
    m_plotStyleNameType = type;
    m_plotStyleNameId = id;
  }
  QVDbObjectId material() const { return m_material; }
  void setMaterial(QVDbObjectId material) { m_material = material; }
  const QVGiMapper* mapper() const { return m_mapper; }
  // Keeps the pointer and not a copy, so the mapper must live as long as this record, or any copy
  // of it, is read.
  void setMapper(const QVGiMapper* mapper) { m_mapper = mapper; }
  QVDbObjectId visualStyle() const { return m_visualStyle; }
  void setVisualStyle(QVDbObjectId style) { m_visualStyle = style; }
  const QVCmTransparency& transparency() const { return m_transparency; }
  void setTransparency(const QVCmTransparency& transparency) { m_transparency = transparency; }
  std::uint32_t drawFlags() const { return m_drawFlags; }
  void setDrawFlags(std::uint32_t flags) { m_drawFlags = flags; }
  std::uint32_t lockFlags() const { return m_lockFlags; }
  // Replaces the whole mask, so combine LockFlags values first: kForceParentColor |
  // kForceParentLayer is 0x11.
  void setLockFlags(std::uint32_t flags) { m_lockFlags = flags; }
  QVGiSubEntityTraits::ShadowFlags shadowFlags() const { return m_shadowFlags; }
  void setShadowFlags(QVGiSubEntityTraits::ShadowFlags flags) { m_shadowFlags = flags; }
  const QVCmEntityColor& secondaryTrueColor() const { return m_secondaryTrueColor; }
  void setSecondaryTrueColor(const QVCmEntityColor& color) { m_secondaryTrueColor = color; }
  const QVGiFill* fill() const { return m_fill; }
  // As with the mapper, just the pointer is kept, and the fill must outlive its readers.
  void setFill(const QVGiFill* fill) { m_fill = fill; }

  // The low byte of the selection word.
  QVGiSubEntityTraits::SelectionFlags selectionFlags() const;
  void setSelectionFlags(QVGiSubEntityTraits::SelectionFlags flags);
  bool selectionGeom() const { return (m_selFlags & kSelectionGeom) != 0; }
  void setSelectionGeom(bool on) { setSelectionBit(kSelectionGeom, on); }
  bool sectionable() const { return (m_selFlags & kSectionable) != 0; }
  void setSectionable(bool on) { setSelectionBit(kSectionable, on); }

  bool isLayerOff() const { return (m_flags & kLayerOff) != 0; }
  bool isLayerFrozen() const { return (m_flags & kLayerFrozen) != 0; }
  // Both bits must be clear. With flags 0x2 isLayerOff() is false, yet the layer is not visible
  // because it is frozen.
  bool isLayerVisible() const { return (m_flags & (kLayerOff | kLayerFrozen)) == 0; }
  // Depends on the layer bits alone; the selection word plays no part.
  bool visibility() const { return isLayerVisible(); }

  // Four visibility bits derived from the selection word.
  unsigned int geomVisibilityFlags() const;
  // With upper true, the same value shifted right by two.
  unsigned int geomVisibilityFlags(bool upper) const;

 private:
  // Changes one bit and leaves the rest: 0x001 with kSectionable on becomes 0x201, and off again
  // 0x001. The cast is there because the bitwise operators promote to int.
  void setSelectionBit(std::uint16_t bit, bool on) {
    m_selFlags = static_cast<std::uint16_t>(on ? (m_selFlags | bit) : (m_selFlags & ~bit));
  }

  std::uint16_t m_flags;
  std::uint16_t m_selFlags;
  QVCmEntityColor m_trueColor;
  QVDbObjectId m_layer;
  QVDbObjectId m_lineType;
  QVGiFillType m_fillType;
  QVDB::LineWeight m_lineWeight;
  double m_lineTypeScale;
  double m_thickness;
  QVDB::PlotStyleNameType m_plotStyleNameType;
  QVDbObjectId m_plotStyleNameId;
  QVDbObjectId m_material;
  // Copying the record copies this address, so both records then refer to the same mapper.
  const QVGiMapper* m_mapper;
  QVDbObjectId m_visualStyle;
  QVCmTransparency m_transparency;
  std::uint32_t m_drawFlags;
  std::uint32_t m_lockFlags;
  QVGiSubEntityTraits::ShadowFlags m_shadowFlags;
  QVCmEntityColor m_secondaryTrueColor;
  const QVGiFill* m_fill;
};
