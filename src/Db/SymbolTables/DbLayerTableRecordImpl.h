// QVDbLayerTableRecordImpl: a layer's state after the record base: the three
// references, the colour, the line-weight index, a reference newer files
// carry, and the plottable, off and in-use switches. Frozen, frozen in new
// viewports and locked are bits 0, 1 and 2 of the record base's flags byte.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/LineWeight.h>

#include "Entity/PlotStyleRef.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <cstdint>

class QVDbLayerTableRecord;
class QVGiDrawableTraits;

class QVDbLayerTableRecordImpl : public PlotStyleRef<QVDbSymbolTableRecordImpl> {
 public:
  // The layer's bits of the flags byte.
  static constexpr std::uint8_t kFrozen = 0x01;
  static constexpr std::uint8_t kFrozenInNewViewports = 0x02;
  static constexpr std::uint8_t kLocked = 0x04;
  // The index of the default weight, which a new layer has.
  static constexpr signed char kDefaultWeightIndex = 31;

  QVDbLayerTableRecordImpl();
  ~QVDbLayerTableRecordImpl() override;

  static QVDbLayerTableRecordImpl* getImpl(const QVDbLayerTableRecord* record);
  // Whether a layer a file names so is the constraint layer once loaded:
  // older files name it without its "*" or by a name of their own.
  static bool loadsAsConstraintLayer(const QVDB::String& name);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Up to 2004: hidden layers lose their "*", true colours and the material
  // go into the round-trip xrecord.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Hidden system layers get their "*" back, round-trip sections come back
  // into the fields, layers of annotation scales are erased.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  // Unset, the database's "Continuous" linetype, which is kept.
  QVDbObjectId linetypeId() const override;
  // Unset, the database's global material, which is kept.
  QVDbObjectId materialId() const override;

  const QVCmColor& color() const { return m_color; }
  void setColor(const QVCmColor& color) { m_color = color; }
  // The ACI index, negated for a layer that is off when `signedForOff`.
  short getLayerColorIndex(bool signedForOff) const;
  bool isOff() const { return m_isOff; }
  void setIsOff(bool off) { m_isOff = off; }
  bool hasFlag(std::uint8_t bit) const { return (flags() & bit) != 0; }
  void setFlag(std::uint8_t bit, bool on);
  signed char lineWeightIndex() const { return m_lineWeightIndex; }
  void setLineWeightIndex(signed char index) { m_lineWeightIndex = index; }
  QVDB::LineWeight lineWeight() const;
  // The stored switch.
  bool plottableFlag() const { return m_isPlottable; }
  void setPlottableFlag(bool plottable) { m_isPlottable = plottable; }
  // The stored switch, false for "Defpoints".
  bool isPlottable() const;
  bool isInUse() const { return m_isInUse; }
  void setIsInUse(bool inUse) { m_isInUse = inUse; }
  const QVDbObjectId& unknownId() const { return m_unknownId; }
  void setUnknownId(const QVDbObjectId& id) { m_unknownId = id; }
  bool isHidden() const;
  QVDB::ErrorStatus setIsHidden(bool hidden);
  // The first item of the "ADSK_XREC_LAYER_RECONCILED" xrecord.
  bool isReconciled() const;
  QVDB::ErrorStatus setIsReconciled(bool reconciled);
  QVDB::ErrorStatus description(QVDB::String& text) const;
  QVDB::ErrorStatus setDescription(const QVDB::String& text);
  // Empties the description a save as AC1018 or older gave a hidden layer
  // it showed, making none where the layer has none.
  void takeShownDescription();
  // The application the description data are under, empty for none.
  QVDB::String descriptionApplication() const;
  // The drawing attributes of a layer, set on top of `flags`.
  unsigned setAttributes(unsigned flags, QVGiDrawableTraits* traits) const;

 private:
  void readRoundTrip(QVDbObject* object);
  // The plot style a layer without one of its own takes; `held` (when
  // given) tells whether the drawing holds the plot-style-name dictionary.
  QVDbObjectId defaultPlotStyleId(bool* held = nullptr) const;
  // The hidden layer's save name: without "*", numbered while taken.
  QVDB::String visibleSaveName(const QVDB::String& bare) const;

  QVCmColor m_color;
  signed char m_lineWeightIndex = kDefaultWeightIndex;
  // Files from 2013 on carry it; always null.
  QVDbObjectId m_unknownId;
  bool m_isPlottable = true;
  bool m_isOff = false;
  bool m_isInUse = true;
};
