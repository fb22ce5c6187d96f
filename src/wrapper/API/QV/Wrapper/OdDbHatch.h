// OdDbHatch: the facade's wrapper of the engine's QVDbHatch. Patterns are
// handed out and taken as a pattern file states them: angles relative to
// the pattern, offsets along each line, lengths at scale 1.
#pragma once

#include <QV/Db/CmColor.h>
#include <QV/Ge/GeCurve2d.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdHatchPatternLine.h>

class OdDbHatch : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbHatch, OdDbEntity)

 public:
  // The engine's numbering.
  enum HatchPatternType : int { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle : int { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchObjectType : int { kHatchObject = 0, kGradientObject = 1 };
  enum GradientPatternType : int { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };
  // Bits of a loop type.
  enum HatchLoopType : int {
    kDefault = 0,
    kExternal = 0x1,
    kPolyline = 0x2,
    kDerived = 0x4,
    kTextbox = 0x8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100,
  };

  // A new hatch holding a whole copy of this one (loops, seeds, pattern,
  // gradient and properties), outside any database.
  OdSmartPtr<OdDbObject> clone() const override;
  virtual bool isGradient() const;
  virtual bool isHatch() const;

  bool isSolidFill() const;
  int numLoops() const;
  int loopTypeAt(int index) const;
  int numSeedPoints() const;
  QVGePoint2d getSeedPointAt(unsigned int index) const;
  HatchPatternType patternType() const;
  double patternAngle() const;
  double patternScale() const;
  bool patternDouble() const;
  GradientPatternType gradientType() const;
  double gradientAngle() const;
  double gradientShift() const;
  double elevation() const;
  QVGeVector3d normal() const;
  OdString patternName() const;
  OdString gradientName() const;

  // The engine's status numbers.
  int setHatchStyle(HatchStyle style);
  int setHatchObjectType(HatchObjectType type);
  int setAssociative(bool associative);
  int setElevation(double elevation);
  int setPatternScale(double scale);
  int setPatternAngle(double angle);
  int setGradientAngle(double angle);
  int setGradientOneColorMode(bool oneColor);
  int setGradient(GradientPatternType type, const OdString& name);
  int setGradientColors(unsigned int count, const QVCmColor* colors, const double* values);
  // Both arrays take the engine's count; empty without gradient colours.
  void getGradientColors(OdArray<QVCmColor>& colors, QVGeDoubleArray& values) const;

  // The hatch takes the curves over; a loop type with the polyline bit (2)
  // throws.
  void appendLoop(int loopType, OdArray<QVGeCurve2d*>& edges);
  // The hatch's own curves, for reading only; empty for a polyline loop or
  // an index past the last loop. A curve of another kind than arcs, lines
  // and NURBS curves throws, the curves before it kept.
  void getLoopAt(int index, OdArray<QVGeCurve2d*>& edges) const;
  // Must succeed: an edge loop or a bad index throws.
  void getLoopAt(int index, QVGePoint2dArray& vertices, QVGeDoubleArray& bulges) const;

  // Looked up through the host's pattern manager, else by the engine.
  void setPattern(HatchPatternType type, const OdString& name);
  // The lines as a pattern file has them; the engine applies the angle and
  // the scale. A user-defined type with lines becomes custom-defined.
  void setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                  const OdArray<OdHatchPatternLine>& lines, QVGePoint2d origin);
  OdArray<OdHatchPatternLine> getPattern() const;
};

using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
