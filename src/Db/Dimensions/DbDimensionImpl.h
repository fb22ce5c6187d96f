// QVDbDimensionImpl: the data every dimension kind shares (style, user
// text and its placement, plane, measurement, arrow flips, text settings,
// the dimension block and its insertion), the common DWG, DXF and XML part
// "AcDbDimension", the drawing through the block the drawing supplies and
// the per-scale reading and writing of the placement. The kinds add their
// points, their type number and their measurement rule.
#pragma once

#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/String.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Dimensions/DimStyleRef.h"
#include "Entity/EntityImpl.h"

#include <cstdint>

class QVDbBlockTableRecord;
class QVDbDimension;
class QVDbDimensionObjectContextData;

namespace XmlProcessor {
struct DimensionFields;
}

class QVDbDimensionImpl : public DimStyleRef<QVDbEntityImpl> {
 public:
  // The XML loader stores the fields as read, past the setters.
  friend struct XmlProcessor::DimensionFields;
  // The dimension type number, as getDimTypeFlag gives it.
  enum DimType : std::uint8_t {
    kRotated = 0,
    kAligned = 1,
    kAngular2Line = 2,
    kDiameter = 3,
    kRadius = 4,
    kAngular3Point = 5,
    kOrdinate = 6,
    kArcLength = 8,
    kJoggedRadius = 9,
  };

  QVDbDimensionImpl();
  ~QVDbDimensionImpl() override;
  // Every field of the kind, so that a copy made by copyFrom is whole.
  void deepCopy(const QVDbObjectImpl* source) override;

  static QVDbDimensionImpl* getImpl(const QVDbDimension* dimension);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Takes in what older versions keep as round-trip data, converts their
  // retired variables, marks the dimension block referenced (so that the
  // clean-up of anonymous blocks keeps it) and takes the block's text size;
  // the entity-modified mark is cleared at the end.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A record before R2000 holds no measurement, text attachment or line
  // spacing, one before R2007 no flipped arrows: a save of such a version
  // names a dimension whose values its read would not give back.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The text is taken as it is (its style's coding is the text's own).
  void correctTextCoding() override;

  // The linear formatting of a measured value; always eOk.
  virtual QVDB::ErrorStatus formatMeasurement(QVDB::String& result, double value, const wchar_t* text) const;
  // The block position in world coordinates.
  virtual QVGePoint3d dimBlockPosition() const;
  virtual std::uint8_t getDimTypeFlag() const = 0;
  // Not implemented here; every kind computes its own.
  virtual void updateMeasurement();

  // --- placement, by the per-scale rule
  QVGePoint3d textPosition() const;
  QVDB::ErrorStatus setTextPosition(const QVGePoint3d& position);
  bool isUsingDefaultTextPosition() const;
  QVDB::ErrorStatus useSetTextPosition();
  QVDB::ErrorStatus useDefaultTextPosition();
  double textRotation() const;
  QVDB::ErrorStatus setTextRotation(double rotation);
  QVDbObjectId dimBlockId() const;
  QVDB::ErrorStatus setDimBlockId(const QVDbObjectId& id);
  // The world point's x and y in the plane; the elevation stays.
  QVDB::ErrorStatus setDimBlockPosition(const QVGePoint3d& position);
  QVGeMatrix3d dimBlockTransform() const;
  // The block of the context data, or the entity's; with `update` the
  // measurement is recomputed and the lookup made once more when none.
  QVDbBlockTableRecord* getDimBlock(bool update, QVDbDimensionObjectContextData* context);
  // The current scale's dimension data; null without.
  QVDbDimensionObjectContextData* currentDimContextData() const;

  // --- measurement
  double measurement();
  double getMeasurement() const { return m_measurement; }
  void setMeasurement(double value) { m_measurement = value; }
  // Recomputes the measurement; always eNotImplementedYet.
  QVDB::ErrorStatus recomputeDimBlock(bool forceUpdate);
  // The entity's own DIMLFAC override, else 1.0; the style's is not used.
  double get_lfac() const;

  // --- text
  // DIMTALN: the entity's "ACAD_DSTYLE_DIMTALN" pair, else its style's.
  bool dimtaln() const;
  const QVDB::String& dimensionText() const { return m_text; }
  void setDimensionText(const QVDB::String& text);
  bool isConstraintDynamic() const;

  // --- extension arcs, kept in the extended data of the public object
  // Angular kinds: "ACAD_DSTYLE_DIMANGULAR_EXTENSION" 387 not 0.
  static bool extArcOn(const QVDbDimension* dimension);
  // eInvalidInput for null; the status of registering the application.
  static QVDB::ErrorStatus setExtArcOn(QVDbDimension* dimension, bool on);
  // Radial kind: "ACAD_DSTYLE_DIMRADIAL_EXTENSION" holds a 387, whatever it is.
  static bool extArcOnRadial(const QVDbDimension* dimension);
  // The start (388) or end (390) angle; 0.0 when none is stored.
  static double extArcAngle(const QVDbDimension* dimension, bool start);
  // Switches the radial arc on and stores the angle.
  static QVDB::ErrorStatus setExtArcAngle(QVDbDimension* dimension, double angle, bool start);

  // --- settings older files keep as "ACAD_DSTYLE_" extended data; each
  // reader takes its application's pair into the dimension and removes the
  // application's data
  void getRtArcSymbolType();
  void getRtJogAngle();
  // The data stays when a 376 or 377 item ends it.
  void getRtBgrndTxtColor();
  void getRtExtLineFixLenEnable();
  void getRtExtLineFixLen();
  void getRtDimLinetype();
  void getRtDimExt1Linetype();
  void getRtDimExt2Linetype();
  // Nothing without "ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL" data.
  void getRtFlipArrow();
  // The dimension text from the block's multi-line texts; eNullPtr without
  // a block.
  QVDB::ErrorStatus setDimStringFromDimBlock();

  // --- stored fields
  double elevation() const { return m_elevation; }
  const QVGeVector3d& normal() const { return m_normal; }
  void setNormal(const QVGeVector3d& normal) { m_normal = normal; }
  QVDbObjectId dimensionStyle() const { return m_dimStyle; }
  void setDimensionStyle(const QVDbObjectId& id) { m_dimStyle = QVDbHardPointerId(id); }
  const QVGePoint3d& defPoint() const { return m_defPoint; }
  void setDefPoint(const QVGePoint3d& point) { m_defPoint = point; }
  double oblique() const { return m_oblique; }
  void setOblique(double angle) { m_oblique = angle; }
  void setTextDefinedSize(double width, double height) {
    m_textDefinedWidth = width;
    m_textDefinedHeight = height;
  }
  double textDefinedWidth() const { return m_textDefinedWidth; }
  double textDefinedHeight() const { return m_textDefinedHeight; }
  bool xOrdinate() const { return m_xOrdinate; }
  void setXOrdinate(bool on) { m_xOrdinate = on; }
  bool flipFirstArrow() const { return m_flipArrow1; }
  bool flipSecondArrow() const { return m_flipArrow2; }
  void setFlipArrows(bool first, bool second) {
    m_flipArrow1 = first;
    m_flipArrow2 = second;
  }
  signed char version() const { return m_version; }
  void setVersion(signed char version) { m_version = version; }
  bool userTextPositionFlag() const { return m_userTextPosition; }
  bool singleReferenced() const { return m_singleReferenced; }
  void setSingleReferenced(bool on) { m_singleReferenced = on; }
  bool keptDwgFlag() const { return m_dwgFlag6; }
  void setKeptDwgFlag(bool on) { m_dwgFlag6 = on; }
  const QVGePoint2d& blockPosition() const { return m_blockPosition; }
  double blockRotation() const { return m_blockRotation; }
  void setBlockRotation(double rotation) { m_blockRotation = rotation; }
  void setBlockScale(double x, double y, double z) {
    m_blockScale[0] = x;
    m_blockScale[1] = y;
    m_blockScale[2] = z;
  }
  double horizontalRotation() const { return m_horizontalRotation; }
  void setHorizontalRotation(double rotation) { m_horizontalRotation = rotation; }
  std::int32_t attachPoint() const { return m_attachPoint; }
  std::int32_t lineSpacingStyle() const { return m_lineSpacingStyle; }
  double lineSpacingFactor() const { return m_lineSpacingFactor; }
  void setTextSettings(std::int32_t attach, std::int32_t spacingStyle, double spacingFactor) {
    m_attachPoint = attach;
    m_lineSpacingStyle = spacingStyle;
    m_lineSpacingFactor = spacingFactor;
  }
  // A block that is in no database, not owned; a non-null block id drops it.
  void setNonDatabaseBlock(QVDbBlockTableRecord* block) { m_ndbrBlock = block; }

 protected:
  QVDbHardPointerId& styleReference() override { return m_dimStyle; }
  // DIMUNIT, and up to R14 DIMFIT and the angular precision, as overrides
  // of the variables that replaced them.
  void convertRetiredVariables(QVDbDimension* dimension, QVDB::SaveFileType type, int version);
  // The angular precision of an angular dimension of an R14 DWG file, which
  // has none of its own.
  void takeR14AngularPrecision(QVDbDimension* dimension);
  // The dimension text kept when the text was struck through; the entities
  // listed are erased when they are the dimension block's.
  void readStrikethrough(QVDbObject* object);
  void eraseStruckEntity(const QVDbObjectId& id);
  // The visibility a dynamic dimension had.
  void readDynamic(QVDbDimension* dimension);
  // Whether the dimension is on the layer a load makes the constraint
  // layer, under the name a file gives it.
  bool onConstraintLayerOfFile() const;
  // The measurement the load of a file without one gives the dimension:
  // computed when it has no block and is no constraint, else none.
  double measurementOfLoad();
  // Whether the file's context data names a live annotation scale.
  bool hasAnnotationScale(QVDbObject* object) const;

  QVDbHardPointerId m_dimStyle;
  QVDbHardPointerId m_dimBlock;
  QVGePoint3d m_defPoint;
  QVGePoint2d m_blockPosition;
  QVDB::String m_text;
  double m_horizontalRotation = 0.0;
  double m_textRotation = 0.0;
  QVGeVector3d m_normal = QVGeVector3d(0.0, 0.0, 1.0);
  double m_blockScale[3] = {1.0, 1.0, 1.0};
  double m_blockRotation = 0.0;
  double m_measurement = -1.0;
  std::int32_t m_lineSpacingStyle = 1;
  double m_lineSpacingFactor = 1.0;
  std::int32_t m_attachPoint = 5;
  double m_oblique = 0.0;
  bool m_userTextPosition = false;
  bool m_singleReferenced = true;
  bool m_dwgFlag6 = false;
  bool m_xOrdinate = false;
  bool m_flipArrow1 = false;
  bool m_flipArrow2 = false;
  double m_textDefinedWidth = 0.0;
  double m_textDefinedHeight = 0.0;
  QVGePoint2d m_textPosition;
  double m_elevation = 0.0;
  // Not owned; used only when the block id does not open.
  QVDbBlockTableRecord* m_ndbrBlock = nullptr;
  signed char m_version = 0;
};

// The checksum a struck-through text is kept with: each character's low
// 16 bits times its position counted from 1, summed.
double strikethroughChecksum(const QVDB::String& text);

// The contents of the block's multi-line texts in block order, joined.
QVDB::String getMTextStr(QVDbBlockTableRecord* block);
// The width and height of the block's last multi-line text; 0 and 0 without.
void getMTextSize(QVDbBlockTableRecord* block, double& width, double& height);

// Puts the kind's symbol (U+2205 for a diameter, "R" for a radius) in front
// of `text`, unless `post` places the value with its marker ("<>" for the
// primary text, "[]" for the alternate one).
void addDimSym(QVDbDimensionImpl::DimType type, const QVDB::String& post, QVDB::String& text, bool primary);

// eOk for the standard line weights and, unless `strict`, for by layer, by
// block and by default; eBadLineWeightValue otherwise.
template <class Weight>
QVDB::ErrorStatus ValidateLineWeight(const Weight& weight, bool strict) {
  static constexpr int kStandard[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                      53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  const int value = static_cast<int>(weight);
  for (int standard : kStandard)
    if (value == standard)
      return QVDB::eOk;
  if (!strict && value >= -3 && value <= -1)
    return QVDB::eOk;
  return QVDB::eBadLineWeightValue;
}
