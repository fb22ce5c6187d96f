// QVDbDimension: the base of every dimension entity (DIMENSION). It holds
// the style, the user text and its placement, the plane of the dimension,
// the measurement and the anonymous block that the drawing supplies to show
// it; a dimension draws by inserting that block, which the engine never
// builds. Each of the 78 dimension variables is the entity's own override
// when it has one, else its style's.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DimVarList.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/MeasurementValue.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbDimStyleTableRecord;
class QVGiWorldDraw;

class QVDbDimension : public QVDbEntity {
 public:
  ~QVDbDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The entity's attributes with those of a compound dimension (0x85).
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Not implemented.
  void dragStatus(QVDB::DragStat status) override;
  QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const override;
  // Not implemented.
  void objectClosed(const QVDbObjectId id) override;
  // Always true.
  bool isPlanar() const override;

  // The text position in world coordinates; that of the current scale when
  // the dimension is annotative.
  QVGePoint3d textPosition() const;
  QVDB::ErrorStatus setTextPosition(const QVGePoint3d& position);
  bool isUsingDefaultTextPosition() const;
  QVDB::ErrorStatus useSetTextPosition();
  QVDB::ErrorStatus useDefaultTextPosition();
  double textRotation() const;
  // The stored user text: empty for the measured text, "<>" where the
  // measurement goes.
  const wchar_t* dimensionText() const;
  QVDB::ErrorStatus dimensionText(QVDB::String& text) const;
  // Stored with its \U+ and \M+ escapes turned into characters.
  QVDB::ErrorStatus setDimensionText(const wchar_t* text);
  // The text shown for `value` (drawing units), with `text` as the user
  // text, or the dimension's own when null.
  QVDB::ErrorStatus formatMeasurement(QVDB::String& result, double value, const wchar_t* text);
  QVDbObjectId dimensionStyle() const;
  QVDB::ErrorStatus setDimensionStyle(QVDbObjectId style);
  // The record receives this dimension's effective variables.
  QVDB::ErrorStatus getDimstyleData(QVDbDimStyleTableRecord* record) const;
  QVDbObjectId dimBlockId() const;
  QVDB::ErrorStatus setDimBlockId(const QVDbObjectId& block);
  QVGeMatrix3d dimBlockTransform() const;
  // Recomputes the measurement only; the block is not rebuilt, so the
  // answer is eNotImplementedYet.
  QVDB::ErrorStatus recomputeDimBlock(bool forceUpdate = true);
  // Computed first while the stored value is negative.
  double measurement();
  // eNotImplementedYet when the value stays negative.
  QVDB::ErrorStatus measurement(double& value);
  // The stored value, never computed.
  double getMeasurement() const;
  // Stores the value, as a program that wrote the dimension measures it;
  // a negative one is computed again when next asked for.
  QVDB::ErrorStatus setMeasurement(double value);
  QVGeVector3d normal() const;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  // Held in memory only.
  void setTextDefinedSize(double width, double height);
  // On the layer "*ADSK_CONSTRAINTS".
  bool isConstraintDynamic() const;

  // Not implemented.
  QVGeMatrix3d blockTransform() const;
  QVGePoint3d dimBlockPosition() const;
  QVDB::ErrorStatus setDimBlockPosition(const QVGePoint3d& position);
  double elevation() const;
  QVDB::ErrorStatus setElevation(double elevation);
  double horizontalRotation() const;
  QVDB::ErrorStatus setHorizontalRotation(double rotation);
  QVDB::ErrorStatus setTextRotation(double rotation);
  bool getArrowFirstIsFlipped() const;
  bool getArrowSecondIsFlipped() const;
  QVDB::ErrorStatus setArrowFirstIsFlipped(bool flipped);
  QVDB::ErrorStatus setArrowSecondIsFlipped(bool flipped);
  QVDB::ErrorStatus setUsingDefaultTextPosition(bool useDefault);
  QVDB::ErrorStatus setTextLineSpacingFactor(double factor);
  QVDB::ErrorStatus setDimstyleData(QVDbObjectId style);
  QVDB::ErrorStatus setDimstyleData(QVDbDimStyleTableRecord* record);
  QVDB::ErrorStatus formatMeasurement(wchar_t* buffer, int size, double value, const wchar_t* text);
  QVDB::ErrorStatus generateLayout();
  bool isDynamicDimension() const;
  QVDB::ErrorStatus setDynamicDimension(bool dynamic);
  QVDB::ErrorStatus removeTextField();
  QVDB::ErrorStatus resetTextDefinedSize();
  QVDB::String prefix() const;
  QVDB::ErrorStatus setPrefix(const QVDB::String& prefix);
  QVDB::String suffix() const;
  QVDB::ErrorStatus setSuffix(const QVDB::String& suffix);
  int dimfit() const;
  QVDB::ErrorStatus setDimfit(int fit);
  int dimunit() const;
  QVDB::ErrorStatus setDimunit(int unit);
  bool inspection() const;
  QVDB::ErrorStatus setInspection(bool on);
  int inspectionFrame() const;
  QVDB::ErrorStatus setInspectionFrame(int frame);
  QVDB::String inspectionLabel() const;
  QVDB::ErrorStatus setInspectionLabel(const QVDB::String& label);
  QVDB::String inspectionRate() const;
  QVDB::ErrorStatus setInspectionRate(const QVDB::String& rate);
  double centerMarkSize() const;
  QVDbObjectId dimExt1Linetype() const;
  QVDB::ErrorStatus setDimExt1Linetype(const QVDbObjectId& linetype);
  QVDbObjectId dimExt2Linetype() const;
  QVDB::ErrorStatus setDimExt2Linetype(const QVDbObjectId& linetype);
  QVDbObjectId dimLineLinetype() const;
  QVDB::ErrorStatus setDimLineLinetype(const QVDbObjectId& linetype);
  bool isHorizontalRefTextRotation() const;
  QVDB::ErrorStatus setHorizontalRefTextRotation(bool horizontal);
  QVDB::ErrorStatus setAlternatePrefix(const QVDB::String& prefix);
  QVDB::ErrorStatus setAlternateSuffix(const QVDB::String& suffix);
  QVDB::ErrorStatus setAltSuppressLeadingZeros(bool suppress);
  QVDB::ErrorStatus setAltSuppressTrailingZeros(bool suppress);
  QVDB::ErrorStatus setAltSuppressZeroFeet(bool suppress);
  QVDB::ErrorStatus setAltSuppressZeroInches(bool suppress);
  QVDB::ErrorStatus setAltToleranceSuppressLeadingZeros(bool suppress);
  QVDB::ErrorStatus setAltToleranceSuppressTrailingZeros(bool suppress);
  QVDB::ErrorStatus setAltToleranceSuppressZeroFeet(bool suppress);
  QVDB::ErrorStatus setAltToleranceSuppressZeroInches(bool suppress);
  QVDB::ErrorStatus setSuppressAngularLeadingZeros(bool suppress);
  QVDB::ErrorStatus setSuppressAngularTrailingZeros(bool suppress);
  QVDB::ErrorStatus setSuppressLeadingZeros(bool suppress);
  QVDB::ErrorStatus setSuppressTrailingZeros(bool suppress);
  QVDB::ErrorStatus setSuppressZeroFeet(bool suppress);
  QVDB::ErrorStatus setSuppressZeroInches(bool suppress);
  QVDB::ErrorStatus setToleranceSuppressLeadingZeros(bool suppress);
  QVDB::ErrorStatus setToleranceSuppressTrailingZeros(bool suppress);
  QVDB::ErrorStatus setToleranceSuppressZeroFeet(bool suppress);
  QVDB::ErrorStatus setToleranceSuppressZeroInches(bool suppress);
  QVDbObjectId subDimensionStyle() const;
  QVDB::ErrorStatus subSetDimensionStyle(QVDbObjectId style);
  QVDB::ErrorStatus subGetDimstyleData(QVDbDimStyleTableRecord*& record) const;
  QVDB::ErrorStatus subSetDimstyleData(QVDbDimStyleTableRecord* record);

  // The effective value of each variable, then its setter, which checks the
  // value and writes the entity's override.
#define QV_DIM_GETTER_DECL(NAME, name, Name, T, code, imperial, metric) \
  virtual typename QVDimVarGet<T>::type name() const;
  QV_DIM_VARIABLES(QV_DIM_GETTER_DECL)
#undef QV_DIM_GETTER_DECL
#define QV_DIM_SETTER_DECL(NAME, name, Name, T, code, imperial, metric) \
  virtual QVDB::ErrorStatus set##Name(typename QVDimVarGet<T>::type value);
  QV_DIM_VARIABLES(QV_DIM_SETTER_DECL)
#undef QV_DIM_SETTER_DECL

  // The default of each variable: imperial for 0, metric otherwise.
#define QV_DIM_DEFVAL_DECL(NAME, name, Name, T, code, imperial, metric) \
  static typename QVDimVarGet<T>::type defVal##Name(QVDB::MeasurementValue measurement);
  QV_DIM_VARIABLES(QV_DIM_DEFVAL_DECL)
#undef QV_DIM_DEFVAL_DECL

  static QVRxClass* desc();
  // Never makes an object: a dimension is always one of the kinds.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

 protected:
  explicit QVDbDimension(QVDbObjectImpl* impl);
};
