// QVDbLayerTableRecord: a layer: the colour, linetype, line weight, plot
// style and material that by-layer entities take, and the switches that
// decide whether its entities are drawn, plotted or editable. A layer whose
// name begins with "*" is hidden; "Defpoints" is never plotted.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/LineWeight.h>

class QVDbLayerTableRecord : public QVDbSymbolTableRecord {
 public:
  QVDbLayerTableRecord();
  ~QVDbLayerTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The object's flags with the layer bits: 0x20000 layer "0", 0x40000
  // frozen, 0x80000 off, 0x100000 plottable, 0x200000 locked. Layer traits
  // receive the colour, the linetype (unset: "Continuous") and the weight.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;

  QVCmColor color() const;
  void setColor(const QVCmColor& color);
  // The colour stays as it is.
  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  QVDB::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  QVDB::LineWeight lineWeight() const;
  // Unset, the database's "Continuous", which the layer keeps from then on.
  QVDbObjectId linetypeObjectId() const;
  // False for "Defpoints" whatever the stored switch says.
  bool isPlottable() const;
  bool isHidden() const;
  // Hiding puts "*" in front of the name, showing takes it away.
  QVDB::ErrorStatus setIsHidden(bool hidden);
  // The second text of the layer's "AcAecLayerStandard" extended data;
  // `text` is left as it was without one.
  QVDB::ErrorStatus description(QVDB::String& text) const;
  // eNoDatabase for a layer without such data and without a database.
  QVDB::ErrorStatus setDescription(const QVDB::String& text);

  // Not implemented.
  static bool isHidden(const QVDbObjectId& id);
  static bool isReconciled(const QVDbObjectId& id);
  bool isRecounciled() const;
  void setIsRecounciled(bool reconciled);
  QVDB::ErrorStatus setIsReconciled(bool reconciled);
  bool isInUse() const;
  QVDbObjectId linetypeObjectId(const QVDbObjectId& viewport, bool* isOverride) const;
  void setLinetypeObjectId(QVDbObjectId id);
  void setLinetypeObjectId(const QVDbObjectId& id, const QVDbObjectId& viewport);
  QVDB::LineWeight lineWeight(const QVDbObjectId& viewport, bool* isOverride) const;
  QVDB::ErrorStatus setLineWeight(QVDB::LineWeight weight);
  QVDB::ErrorStatus setLineWeight(QVDB::LineWeight weight, const QVDbObjectId& viewport);
  void setIsPlottable(bool plottable);
  QVDbObjectId materialId() const;
  QVDB::ErrorStatus setMaterialId(QVDbObjectId id);
  QVDB::String plotStyleName() const;
  QVDB::ErrorStatus plotStyleName(QVDB::String& name) const;
  QVDB::String plotStyleName(const QVDbObjectId& viewport, QVDB::String& name, bool* isOverride) const;
  QVDB::String plotStyleName(const QVDbObjectId& viewport, bool& isOverride) const;
  QVDbObjectId plotStyleNameId() const;
  QVDbObjectId plotStyleNameId(const QVDbObjectId& viewport, bool& isOverride) const;
  QVDB::ErrorStatus setPlotStyleName(const wchar_t* name);
  QVDB::ErrorStatus setPlotStyleName(const wchar_t* name, const QVDbObjectId& viewport);
  QVDB::ErrorStatus setPlotStyleName(const QVDbObjectId& id);
  QVDB::ErrorStatus setPlotStyleName(const QVDbObjectId& id, const QVDbObjectId& viewport);
  QVCmTransparency transparency() const;
  QVCmTransparency transparency(const QVDbObjectId& viewport, bool& isOverride) const;
  QVDB::ErrorStatus setTransparency(const QVCmTransparency& transparency);
  QVDB::ErrorStatus setTransparency(const QVCmTransparency& transparency, const QVDbObjectId& viewport);
  void setVPDFLT(bool frozen);
  bool VPDFLT() const;
  void setColor(const QVCmColor& color, const QVDbObjectId& viewport);
  QVDB::String description() const;
  QVCmEntityColor entityColor() const;
  bool hasAnyOverrides() const;
  bool hasOverrides(const QVDbObjectId& viewport) const;
  void removeAllOverrides();
  void removeColorOverride(const QVDbObjectId& viewport);
  void removeLinetypeOverride(const QVDbObjectId& viewport);
  void removeLineWeightOverride(const QVDbObjectId& viewport);
  void removePlotStyleOverride(const QVDbObjectId& viewport);
  void removeTransparencyOverride(const QVDbObjectId& viewport);
  void removeViewportOverrides(const QVDbObjectId& viewport);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
