// QVDbHatch: a planar region bounded by loops and filled with a line
// pattern, solid or with a colour gradient (HATCH). Loops, seed points and
// pattern lines are 2D coordinates of the hatch plane (normal, elevation).
// Pattern lines come from the built-in libraries by name, are built for
// user-defined patterns, or are given; they are kept placed (scale, angle,
// origin).
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeVector3d.h>

class QVGiHatchPattern;

class QVDbHatch : public QVDbEntity {
 public:
  enum HatchPatternType { kPatternUserDefined = 0, kPatternPredefined = 1, kPatternCustom = 2 };
  enum HatchStyle { kStyleNormal = 0, kStyleOuter = 1, kStyleIgnore = 2 };
  enum HatchObjectType { kObjectHatch = 0, kObjectGradient = 1 };
  enum GradientPatternType { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };

  QVDbHatch();
  // Adopts `impl`.
  explicit QVDbHatch(QVDbObjectImpl* impl);
  ~QVDbHatch() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isPlanar() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The entities the hatch draws into when exploded: a line per dash, the
  // fill's faces as 2D solids.
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;

  virtual bool isGradient() const;
  virtual bool isHatch() const;

  bool isSolidFill() const;
  bool associative() const;
  double elevation() const;
  QVGeVector3d normal() const;
  HatchStyle hatchStyle() const;
  HatchPatternType patternType() const;
  // As set or read, a ",_I" or ",_O" suffix included.
  QVDB::String patternName() const;
  double patternAngle() const;
  double patternScale() const;
  bool patternDouble() const;
  double gradientAngle() const;
  double gradientShift() const;
  const wchar_t* gradientName() const;
  // Always 0: the type is not kept.
  GradientPatternType gradientType() const;

  int numLoops() const;
  // The caller keeps the index below numLoops().
  int loopTypeAt(int index) const;
  // eInvalidIndex outside the loops, eNotApplicable for a polyline loop;
  // the loop keeps owning the curves. Type outputs are not written.
  QVDB::ErrorStatus getLoopAt(int index, int& loopType, QVArray<QVGeCurve2d*>& edges,
                              QVGeIntArray& edgeTypes) const;
  // eNotApplicable for an edge loop; copies of the vertices and bulges.
  QVDB::ErrorStatus getLoopAt(int index, int& loopType, QVGePoint2dArray& vertices, QVGeDoubleArray& bulges) const;
  // Throws eInvalidInput for the polyline type; the loop takes the curves
  // over (the caller's array keeps its pointers).
  QVDB::ErrorStatus appendLoop(int loopType, const QVArray<QVGeCurve2d*>& edges, const QVGeIntArray& edgeTypes);

  int numSeedPoints() const;
  // The caller keeps the index below numSeedPoints().
  QVGePoint2d getSeedPointAt(unsigned int index) const;

  // From the "ACAD" extended data; (0, 0) without.
  QVGePoint2d originPoint() const;
  QVDB::ErrorStatus setOriginPoint(const QVGePoint2d& origin);

  // 0 for a solid fill; the lines are evaluated first when there are none.
  int numPatternDefinitions() const;
  QVDB::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                           double& offsetY, QVGeDoubleArray& dashes) const;
  // eNotApplicable for no gradient; arrays made with new[] for the caller.
  QVDB::ErrorStatus getGradientColors(unsigned int& count, QVCmColor*& colors, float*& values) const;

  QVDB::ErrorStatus setHatchStyle(HatchStyle style);
  QVDB::ErrorStatus setElevation(double elevation);
  // Turning it off takes the hatch out of its source objects' reactors.
  QVDB::ErrorStatus setAssociative(bool associative);
  QVDB::ErrorStatus setHatchObjectType(HatchObjectType type);
  QVDB::ErrorStatus setGradient(GradientPatternType type, const wchar_t* name);
  QVDB::ErrorStatus setGradientOneColorMode(bool oneColor);
  QVDB::ErrorStatus setGradientAngle(double angle);
  // Two colours, values 0 and 1; eInvalidInput otherwise.
  QVDB::ErrorStatus setGradientColors(unsigned int count, const QVCmColor* colors, const double* values);
  QVDB::ErrorStatus setPattern(HatchPatternType type, const wchar_t* name, const QVGiHatchPattern& pattern);
  QVDB::ErrorStatus setPatternAngle(double angle);
  QVDB::ErrorStatus setPatternScale(double scale);

  // Not implemented.
  QVDB::ErrorStatus appendLoop(int loopType, const QVGePoint2dArray& vertices, const QVGeDoubleArray& bulges);
  QVDB::ErrorStatus appendLoop(int loopType, const QVArray<QVDbObjectId>& ids);
  QVDB::ErrorStatus insertLoopAt(int index, int loopType, const QVArray<QVGeCurve2d*>& edges,
                                 const QVGeIntArray& edgeTypes);
  QVDB::ErrorStatus insertLoopAt(int index, int loopType, const QVGePoint2dArray& vertices,
                                 const QVGeDoubleArray& bulges);
  QVDB::ErrorStatus insertLoopAt(int index, int loopType, const QVArray<QVDbObjectId>& ids);
  QVDB::ErrorStatus removeLoopAt(int index);
  QVDB::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
  QVDB::ErrorStatus evaluateHatchAllScales(bool underEstimateNumLines = false);
  QVDB::ErrorStatus getArea(double& area) const;
  QVDB::ErrorStatus getRegionArea(double& area) const;
  bool getGradientOneColorMode() const;
  float getShadeTintValue() const;
  QVDB::ErrorStatus setShadeTintValue(float value);
  QVDB::ErrorStatus setShadeTintValueAndColor2(float value);
  QVDB::ErrorStatus evaluateGradientColorAt(float value, QVCmColor& color);
  int numHatchLines() const;
  QVDB::ErrorStatus getHatchLineDataAt(int index, QVGePoint2d& start, QVGePoint2d& end) const;
  QVDB::ErrorStatus getHatchLinesData(QVGePoint2dArray& starts, QVGePoint2dArray& ends) const;
  QVDB::ErrorStatus removeHatchLines();
  double patternSpace() const;
  QVDB::ErrorStatus setPatternSpace(double space);
  QVDB::ErrorStatus setPatternDouble(bool isDouble);
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  QVDB::ErrorStatus setGradientShift(float shift);
  QVDB::ErrorStatus setBackgroundColor(const QVCmColor& color);
  QVCmColor backgroundColor() const;
  QVDB::ErrorStatus setLineGenerationEnabled(bool enabled);
  bool lineGenerationEnabled() const;
  QVDB::ErrorStatus getAssocObjIds(QVArray<QVDbObjectId>& ids) const;
  QVDB::ErrorStatus getAssocObjIdsAt(int index, QVArray<QVDbObjectId>& ids) const;
  QVDB::ErrorStatus removeAssocObjIds();
  HatchObjectType hatchObjectType() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
