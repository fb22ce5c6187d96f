// Records of dimensions and leaders: their common parameters, texts and
// defining values, and a leader's branches (Dimensions.cpp); their
// collections are those of the view (Objects2D.cpp).
#pragma once

#include "Model.h"

#include <tvapi/Dimensions.h>
#include <tvapi/LeaderTexts.h>

namespace tvhost::model {

// Declared here because the constructors below pass them to their base; Dimensions.cpp defines
// them along with their property lists and creators.
extern const RecordType kLineDimensionRecordType;
extern const RecordType kAngleDimensionRecordType;
extern const RecordType kDiametralDimensionRecordType;
extern const RecordType kRadialDimensionRecordType;
extern const RecordType kLeaderRecordType;

// The accessor macros write `this->` because DimensionRecord's base depends on its template
// parameter, where a bare name would not be looked up. The key has to be spelled as in the type's
// property list. These three macros end with the header, while the property lists stay defined for
// Dimensions.cpp.
#define TVHOST_DIM_REAL(Name, key)                             \
  double Get##Name() override { return this->real(key); }      \
  void Set##Name(double value) override { this->setReal(key, value); }
// `absent` is what the getter answers while the record holds no value. Type(...) turns the stored
// integer back into the enum or bool, so a flag can be kept this way too: AutoNominal and
// Deviations have 1 as their absent value and read true until set to false.
#define TVHOST_DIM_INT(Name, Type, key, absent)                                  \
  Type Get##Name() override { return Type(this->integer(key, absent)); }         \
  void Set##Name(Type value) override { this->setInt(key, value); }
// Takes no absent value; a flag that starts out true needs its accessors written out, as for
// RemoteLine1, or TVHOST_DIM_INT with 1.
#define TVHOST_DIM_BOOL(Name, key)                                   \
  bool Get##Name() override { return this->boolean(key); }           \
  void Set##Name(bool value) override { this->setBool(key, value); }

// What the core measures of a dimension (DimensionLayout.cpp).
double measuredValueOf(const Record& dimension);

// A dimension of kind I with the parameters and the text every dimension has.
template <class I>
class DimensionRecord : public DrawingRecord<I>, public tvapi::IDimensionParams, public tvapi::IDimensionText {
 public:
  using DrawingRecord<I>::DrawingRecord;
  // A new dimension shows both extension lines.
  bool GetRemoteLine1() override { return this->boolean("remoteLine1", true); }
  // A stored false differs from nothing stored: only the latter falls back to true in the getter.
  void SetRemoteLine1(bool shown) override { this->setBool("remoteLine1", shown); }
  bool GetRemoteLine2() override { return this->boolean("remoteLine2", true); }
  void SetRemoteLine2(bool shown) override { this->setBool("remoteLine2", shown); }
  TVHOST_DIM_INT(ArrowType1, tvapi::tvArrowEnum, "arrow1", tvapi::tvArrow)
  TVHOST_DIM_INT(ArrowType2, tvapi::tvArrowEnum, "arrow2", tvapi::tvArrow)
  TVHOST_DIM_INT(ArrowPos, tvapi::tvDimensionArrowPosEnum, "arrowPos", tvapi::tvDimArrowAuto)
  TVHOST_DIM_INT(TextBase, tvapi::tvDimensionBaseEnum, "textBase", tvapi::tvDimBaseCenter)
  TVHOST_DIM_INT(TextType, tvapi::tvDimensionTextTypeEnum, "textType", tvapi::tvDimTAuto)
  TVHOST_DIM_INT(ShelfDirection, tvapi::tvShelfDirectionEnum, "shelfDirection", tvapi::tvLSNone)
  TVHOST_DIM_REAL(ShelfLength, "shelfLength")
  TVHOST_DIM_REAL(ShelfAngle, "shelfAngle")
  TVHOST_DIM_INT(TextPos, int32_t, "textPos", 0)
  TVHOST_DIM_INT(Sign, uint32_t, "sign", 0)
  TVHOST_DIM_INT(AutoNominal, bool, "autoNominal", 1)
  TVHOST_DIM_INT(TextStyle, int32_t, "textStyle", 0)
  TVHOST_DIM_INT(Deviations, bool, "deviations", 1)
  double GetTextWidth() override { return dimensionTextWidth(*this); }
  // Reading can change the document: when the part has no line yet, one is added and returned, so
  // a caller gets a line to write into. Code that only wants to know whether there is one should
  // ask dimensionTextLines instead. Of several lines the first is given.
  tvapi::ITextLinePtr GetTextLine(tvapi::tvDimensionTextLineEnum part) override {
    const auto lines = dimensionTextLines(*this, part);
    return lines.empty() ? addDimensionTextLine(*this, part) : lines.front();
  }
  // Adds a further line on each call, unlike GetTextLine(tvDTLUnder), which gives the first one
  // again once it exists.
  tvapi::ITextLinePtr AddTextUnderLine() override { return addDimensionTextLine(*this, tvapi::tvDTLUnder); }
  std::size_t GetTextUnderCount() override { return dimensionTextLines(*this, tvapi::tvDTLUnder).size(); }
  // Never adds a line: with two lines under the dimension, index 2 gives null.
  tvapi::ITextLinePtr GetTextUnderLine(std::size_t index) override {
    const auto lines = dimensionTextLines(*this, tvapi::tvDTLUnder);
    return index < lines.size() ? lines[index] : nullptr;
  }
  TVHOST_DIM_BOOL(Frame, "frame")
  TVHOST_DIM_BOOL(Underline, "underline")
  TVHOST_DIM_INT(Brackets, tvapi::tvDimensionTextBracketsEnum, "brackets", tvapi::tvDimBracketsOff)
  std::wstring GetToleranceClass() override { return this->text("toleranceClass"); }
  void SetToleranceClass(const std::wstring& value) override { this->setText("toleranceClass", value); }
  // The value it measures, unless one was set.
  double GetNumericValue() override {
    // Asks whether a value is held, not whether it differs from zero. For a dimension that
    // measures 25, SetNumericValue(0) makes this 0, not 25.
    return this->get("numericValue") ? this->real("numericValue") : measuredValueOf(*this);
  }
  // From then on the number no longer follows the geometry: with 50 set, moving the dimension's
  // points leaves 50. No method here takes the set value away again.
  void SetNumericValue(double value) override { this->setReal("numericValue", value); }
};

// The properties every dimension record holds after "layer", "param" and "group".
#define TVHOST_DIMENSION_PROPERTIES                                                                   \
  {"remoteLine1", Kind::Bool}, {"remoteLine2", Kind::Bool}, {"arrow1", Kind::Int}, {"arrow2", Kind::Int}, \
      {"arrowPos", Kind::Int}, {"textBase", Kind::Int}, {"textType", Kind::Int},                     \
      {"shelfDirection", Kind::Int}, {"shelfLength", Kind::Real}, {"shelfAngle", Kind::Real},          \
      {"textPos", Kind::Int}, {"sign", Kind::Int}, {"placeCode", Kind::Int}, {"placeFlag", Kind::Bool}, \
      {"placeTextPos", Kind::Int}, {"manualText", Kind::Bool}, TVHOST_DIMENSION_TEXT_PROPERTIES,           \
      TVHOST_DIMENSION_MODEL_PROPERTIES

// How the text is written (IDimensionText).
#define TVHOST_DIMENSION_TEXT_PROPERTIES                                                               \
  {"textStyle", Kind::Int}, {"autoNominal", Kind::Int}, {"deviations", Kind::Int}, {"frame", Kind::Bool},    \
      {"underline", Kind::Bool}, {"brackets", Kind::Int}, {"toleranceClass", Kind::Text},              \
      {"numericValue", Kind::Real}

// What the core's dimension and its text object hold (MdBaseDimension,
// MdDimensionText).
#define TVHOST_DIMENSION_MODEL_PROPERTIES                                                                \
  {"coreTextRect", Kind::Reals}, {"coreTextOrigin", Kind::Reals}, {"coreTextAngle", Kind::Real},         \
      {"coreNeedTolerance", Kind::Bool}, {"coreNeedLimits", Kind::Bool}, {"coreSizeDefect", Kind::Int},  \
      {"coreSpecSymbol", Kind::Int}, {"coreSpecFont", Kind::Text}, {"coreSpecChar", Kind::Int},          \
      {"coreHighDefect", Kind::Real}, {"coreLowDefect", Kind::Real}, {"coreDimType", Kind::Int},         \
      {"coreExtLine", Kind::Int}, {"coreShelfKind", Kind::Int}, {"coreTextInBreak", Kind::Bool},         \
      {"coreTextHorizontal", Kind::Bool}, {"coreDimLine", Kind::Reals}, {"coreShelfPoints", Kind::Reals},   \
      {"coreLimitFlags", Kind::Int}, {"scaleFactor", Kind::Real}

#define TVHOST_DIMENSION_FACES(Self, I, ...)                                                     \
  TVHOST_RECORD_FACES(Self, tvapi::I, ##__VA_ARGS__, tvapi::IDrawingObject, tvapi::ITarvenAPIObject, \
                      tvapi::IDimensionParams, tvapi::IDimensionText)

// A linear dimension. Each setter writes its own key and works out nothing else, so changing a
// point leaves Dx, Dy and the shelf as they were.
class LineDimensionRecord final : public DimensionRecord<tvapi::ILineDimension> {
 public:
  // The creator in kLineDimensionRecordType ends up here, so class and type must stay paired: the
  // type passed on decides the record's name and properties.
  explicit LineDimensionRecord(Store& store) : DimensionRecord(kLineDimensionRecordType, store) {}
  TVHOST_DIMENSION_FACES(LineDimensionRecord, ILineDimension)
  TVHOST_DIM_REAL(X1, "x1")
  TVHOST_DIM_REAL(Y1, "y1")
  TVHOST_DIM_REAL(X2, "x2")
  TVHOST_DIM_REAL(Y2, "y2")
  TVHOST_DIM_REAL(X3, "x3")
  TVHOST_DIM_REAL(Y3, "y3")
  TVHOST_DIM_INT(Orientation, tvapi::tvLineDimensionOrientationEnum, "orientation", tvapi::tvLinDParallel)
  TVHOST_DIM_REAL(ShelfX, "shelfX")
  TVHOST_DIM_REAL(ShelfY, "shelfY")
  TVHOST_DIM_REAL(Dx, "dx")
  TVHOST_DIM_REAL(Dy, "dy")
};

// An angular dimension, given by centre, radius, angles and two points side by side. Nothing ties
// them together here: SetAngle1 does not move X1 and Y1, so whoever changes one must set the
// others to agree.
class AngleDimensionRecord final : public DimensionRecord<tvapi::IAngleDimension> {
 public:
  explicit AngleDimensionRecord(Store& store) : DimensionRecord(kAngleDimensionRecordType, store) {}
  TVHOST_DIMENSION_FACES(AngleDimensionRecord, IAngleDimension)
  TVHOST_DIM_REAL(Xc, "xc")
  TVHOST_DIM_REAL(Yc, "yc")
  TVHOST_DIM_REAL(Rad, "radius")
  TVHOST_DIM_REAL(Angle1, "angle1")
  TVHOST_DIM_REAL(Angle2, "angle2")
  TVHOST_DIM_REAL(X1, "x1")
  TVHOST_DIM_REAL(Y1, "y1")
  TVHOST_DIM_REAL(X2, "x2")
  TVHOST_DIM_REAL(Y2, "y2")
  TVHOST_DIM_BOOL(Direction, "direction")
  TVHOST_DIM_INT(AngleType, tvapi::tvAngleDimTypeEnum, "angleType", tvapi::tvADMinAngle)
};

// Holds a radius, not a diameter, under the same five keys as the radial kind. Only the interface
// and the record type tell the two apart.
class DiametralDimensionRecord final : public DimensionRecord<tvapi::IDiametralDimension> {
 public:
  explicit DiametralDimensionRecord(Store& store) : DimensionRecord(kDiametralDimensionRecordType, store) {}
  TVHOST_DIMENSION_FACES(DiametralDimensionRecord, IDiametralDimension)
  TVHOST_DIM_REAL(Xc, "xc")
  TVHOST_DIM_REAL(Yc, "yc")
  TVHOST_DIM_REAL(Rad, "radius")
  TVHOST_DIM_REAL(Angle, "angle")
  TVHOST_DIM_BOOL(DimensionType, "dimensionType")
};

// Its property list equals the diametral one, so a change to the keys of one usually concerns the
// other.
class RadialDimensionRecord final : public DimensionRecord<tvapi::IRadialDimension> {
 public:
  explicit RadialDimensionRecord(Store& store) : DimensionRecord(kRadialDimensionRecordType, store) {}
  TVHOST_DIMENSION_FACES(RadialDimensionRecord, IRadialDimension)
  TVHOST_DIM_REAL(Xc, "xc")
  TVHOST_DIM_REAL(Yc, "yc")
  TVHOST_DIM_REAL(Rad, "radius")
  TVHOST_DIM_REAL(Angle, "angle")
  TVHOST_DIM_BOOL(DimensionType, "dimensionType")
};

// A leader is a drawing object but no dimension: it has none of the dimension parameters or texts
// and its type leaves out their property list. Its branches are separate records that refer back
// to it, so the leader's own properties say nothing of them.
class LeaderRecord final : public DrawingRecord<tvapi::ILeader>, public tvapi::IBranchs, public tvapi::ILeaderTexts {
 public:
  explicit LeaderRecord(Store& store) : DrawingRecord(kLeaderRecordType, store) {}
  // Written out in full because TVHOST_DIMENSION_FACES would add the two dimension interfaces,
  // which this class does not implement.
  TVHOST_RECORD_FACES(LeaderRecord, tvapi::ILeader, tvapi::IBaseLeader, tvapi::IDrawingObject,
                      tvapi::ITarvenAPIObject, tvapi::IBranchs, tvapi::ILeaderTexts)
  // LeaderTexts.cpp.
  tvapi::ITextPtr GetLeaderText(tvapi::tvLeaderTextEnum place) override;
  // One arrow under "arrow", where a dimension has "arrow1" and "arrow2".
  TVHOST_DIM_INT(ArrowType, tvapi::tvArrowEnum, "arrow", tvapi::tvArrow)
  TVHOST_DIM_INT(ShelfDirection, tvapi::tvShelfDirectionEnum, "shelfDirection", tvapi::tvLSNone)
  TVHOST_DIM_REAL(X0, "x")
  TVHOST_DIM_REAL(Y0, "y")
  bool AddBranchByPoints(int index, const std::vector<double>& points) override;
  // Counts branches, not points or texts.
  std::size_t GetCount() override;
  // Coordinates alternate x, y, as AddBranchByPoints took them: {0, 0, 10, 5} is a branch through
  // (0, 0) and (10, 5). An index past the last branch gives an empty list.
  std::vector<double> GetBranchPoints(std::size_t index) override;
};

#undef TVHOST_DIM_REAL
#undef TVHOST_DIM_INT
#undef TVHOST_DIM_BOOL

}  // namespace tvhost::model
