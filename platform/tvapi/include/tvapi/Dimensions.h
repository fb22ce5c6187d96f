// Dimensions and leaders: their kinds, their common parameters and texts,
// and a leader's branches.
#pragma once

#include <tvapi/Objects.h>
#include <tvapi/Properties.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tvapi {


enum tvArrowEnum {
  tvWithoutArrow = 0,
  tvPoint = 1,
  tvArrow = 2,
  tvUpHalfArrow = 3,
  tvDownHalfArrow = 4,
  tvNotch = 5,
  tvLeftNotch = 6,
  tvRightAngle = 7,
  tvClosedArrow = 8,
  tvOpenArrow = 9,
  tvDot = 10,
  tvSmallDot = 11,
  tvTriangle60 = 12,
  tvTriangle90 = 13,
  tvLeaderWithoutArrow = 0,
  tvLeaderPoint = 1,
  tvLeaderArrow = 2,
};
enum tvDimensionArrowPosEnum { tvDimArrowInside = 0, tvDimArrowOutside = 1, tvDimArrowAuto = 2 };
enum tvDimensionTextTypeEnum { tvDimTAuto = 0, tvDimTManual = 1, tvDTPOnShelf = 2 };
enum tvDimensionBaseEnum {
  tvDimBaseCenter = 0,
  tvDimBaseP1 = 1,
  tvDimBaseP2 = 2,
  tvDimCommonBase = 3,
  tvDimFirstCommonBase = 4,
};
enum tvShelfDirectionEnum { tvLSLeft = -1, tvLSNone = 0, tvLSRight = 1, tvLSUp = 2, tvLSDown = 3 };
enum tvLineDimensionOrientationEnum {
  tvLinDParallel = 0,
  tvLinDHorizontal = 1,
  tvLinDVertical = 2,
  tvLinDByDxDy = 3,
  tvLinDParallelAndDxDy = 4,
};
enum tvAngleDimTypeEnum { tvADMinAngle = 0, tvADMaxAngle = 1, tvADMoreAngle = 2 };

// What every dimension has: extension lines, arrows, text placement, shelf.
class IDimensionParams : public IAPIObject {
 public:
  TVAPI_INTERFACE(IDimensionParams)
  // True shows the extension line (the first at the first point); a new
  // dimension shows both. An angular dimension's first arrow stands where
  // its arc starts counter-clockwise, its first line where the arc ends.
  virtual void SetRemoteLine1(bool shown) = 0;
  virtual bool GetRemoteLine1() = 0;
  virtual void SetRemoteLine2(bool shown) = 0;
  virtual bool GetRemoteLine2() = 0;
  virtual void SetArrowType1(tvArrowEnum type) = 0;
  virtual tvArrowEnum GetArrowType1() = 0;
  virtual void SetArrowType2(tvArrowEnum type) = 0;
  virtual tvArrowEnum GetArrowType2() = 0;
  virtual void SetArrowPos(tvDimensionArrowPosEnum pos) = 0;
  virtual tvDimensionArrowPosEnum GetArrowPos() = 0;
  virtual void SetTextBase(tvDimensionBaseEnum base) = 0;
  virtual tvDimensionBaseEnum GetTextBase() = 0;
  virtual void SetTextType(tvDimensionTextTypeEnum type) = 0;
  virtual tvDimensionTextTypeEnum GetTextType() = 0;
  virtual void SetShelfDirection(tvShelfDirectionEnum direction) = 0;
  virtual tvShelfDirectionEnum GetShelfDirection() = 0;
  virtual void SetShelfLength(double length) = 0;
  virtual double GetShelfLength() = 0;
  virtual void SetShelfAngle(double angle) = 0;
  virtual double GetShelfAngle() = 0;
  virtual void SetTextPos(int32_t pos) = 0;
  virtual int32_t GetTextPos() = 0;
};
TVAPI_POINTER(IDimensionParams)

// The parts of a dimension's text, each a text line of its own; under the
// dimension line there may be several.
enum tvDimensionTextLineEnum {
  tvDTLPrefix = 0,
  tvDTLNominal = 1,
  tvDTLSuffix = 2,
  tvDTLUpperDeviation = 3,
  tvDTLLowerDeviation = 4,
  tvDTLUnder = 5,
  tvDTLUnit = 6,
};
enum tvDimensionTextBracketsEnum { tvDimBracketsOff = 0, tvDimBrackets = 1, tvDimSquareBrackets = 2 };

class IDimensionText : public IAPIObject {
 public:
  TVAPI_INTERFACE(IDimensionText)
  // The sign before the value.
  virtual void SetSign(uint32_t sign) = 0;
  virtual uint32_t GetSign() = 0;
  // The line of that part, made on first asking (tvDTLUnder: the first line
  // under the dimension line).
  virtual ITextLinePtr GetTextLine(tvDimensionTextLineEnum part) = 0;
  // One more line under the dimension line.
  virtual ITextLinePtr AddTextUnderLine() = 0;
  virtual std::size_t GetTextUnderCount() = 0;
  virtual ITextLinePtr GetTextUnderLine(std::size_t index) = 0;
  // How the text is written: its text style, the value measured (on, the
  // default: the host writes the measured value) or typed, deviations shown
  // (on by default), framed, underlined, in brackets, the tolerance class.
  virtual void SetTextStyle(int32_t style) = 0;
  virtual int32_t GetTextStyle() = 0;
  virtual void SetAutoNominal(bool automatic) = 0;
  virtual bool GetAutoNominal() = 0;
  virtual void SetDeviations(bool shown) = 0;
  virtual bool GetDeviations() = 0;
  virtual void SetFrame(bool framed) = 0;
  virtual bool GetFrame() = 0;
  virtual void SetUnderline(bool underlined) = 0;
  virtual bool GetUnderline() = 0;
  virtual void SetBrackets(tvDimensionTextBracketsEnum brackets) = 0;
  virtual tvDimensionTextBracketsEnum GetBrackets() = 0;
  virtual void SetToleranceClass(const std::wstring& toleranceClass) = 0;
  virtual std::wstring GetToleranceClass() = 0;
  // The measured value (an angle in degrees).
  virtual void SetNumericValue(double value) = 0;
  virtual double GetNumericValue() = 0;
  // The width of the text row as the host lays it out: prefix, nominal and
  // suffix one after the other, and the wider deviation when they show.
  virtual double GetTextWidth() = 0;
};
TVAPI_POINTER(IDimensionText)

#define TVAPI_DIM_REAL(Name)              \
  virtual double Get##Name() = 0;         \
  virtual void Set##Name(double value) = 0;

class ILineDimension : public IDrawingObject {
 public:
  TVAPI_INTERFACE(ILineDimension)
  TVAPI_DIM_REAL(X1)
  TVAPI_DIM_REAL(Y1)
  TVAPI_DIM_REAL(X2)
  TVAPI_DIM_REAL(Y2)
  // The point that fixes the dimension line and the text.
  TVAPI_DIM_REAL(X3)
  TVAPI_DIM_REAL(Y3)
  virtual void SetOrientation(tvLineDimensionOrientationEnum orientation) = 0;
  virtual tvLineDimensionOrientationEnum GetOrientation() = 0;
  TVAPI_DIM_REAL(ShelfX)
  TVAPI_DIM_REAL(ShelfY)
  // The measured offsets of a dimension by Dx and Dy.
  TVAPI_DIM_REAL(Dx)
  TVAPI_DIM_REAL(Dy)
};
TVAPI_POINTER(ILineDimension)

class IAngleDimension : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IAngleDimension)
  TVAPI_DIM_REAL(Xc)
  TVAPI_DIM_REAL(Yc)
  TVAPI_DIM_REAL(Rad)
  TVAPI_DIM_REAL(Angle1)
  TVAPI_DIM_REAL(Angle2)
  TVAPI_DIM_REAL(X1)
  TVAPI_DIM_REAL(Y1)
  TVAPI_DIM_REAL(X2)
  TVAPI_DIM_REAL(Y2)
  virtual void SetDirection(bool clockwise) = 0;
  virtual bool GetDirection() = 0;
  virtual void SetAngleType(tvAngleDimTypeEnum type) = 0;
  virtual tvAngleDimTypeEnum GetAngleType() = 0;
};
TVAPI_POINTER(IAngleDimension)

class IDiametralDimension : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IDiametralDimension)
  TVAPI_DIM_REAL(Xc)
  TVAPI_DIM_REAL(Yc)
  TVAPI_DIM_REAL(Rad)
  TVAPI_DIM_REAL(Angle)
  virtual void SetDimensionType(bool withBreak) = 0;
  virtual bool GetDimensionType() = 0;
};
TVAPI_POINTER(IDiametralDimension)

class IRadialDimension : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IRadialDimension)
  TVAPI_DIM_REAL(Xc)
  TVAPI_DIM_REAL(Yc)
  TVAPI_DIM_REAL(Rad)
  TVAPI_DIM_REAL(Angle)
  // Tarven's flag in the diametral dimension's break place.
  virtual void SetDimensionType(bool flag) = 0;
  virtual bool GetDimensionType() = 0;
};
TVAPI_POINTER(IRadialDimension)

#undef TVAPI_DIM_REAL

class IBaseLeader : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IBaseLeader)
  virtual void SetArrowType(tvArrowEnum type) = 0;
  virtual tvArrowEnum GetArrowType() = 0;
};
TVAPI_POINTER(IBaseLeader)

class ILeader : public IBaseLeader {
 public:
  TVAPI_INTERFACE(ILeader)
  virtual void SetShelfDirection(tvShelfDirectionEnum direction) = 0;
  virtual tvShelfDirectionEnum GetShelfDirection() = 0;
};
TVAPI_POINTER(ILeader)

// A leader's branches from its base point.
class IBranchs : public IAPIObject {
 public:
  TVAPI_INTERFACE(IBranchs)
  virtual double GetX0() = 0;
  virtual void SetX0(double x) = 0;
  virtual double GetY0() = 0;
  virtual void SetY0(double y) = 0;
  // The branch's vertices x0, y0, x1, y1, ...
  virtual bool AddBranchByPoints(int index, const std::vector<double>& points) = 0;
  virtual std::size_t GetCount() = 0;
  virtual std::vector<double> GetBranchPoints(std::size_t index) = 0;
};
TVAPI_POINTER(IBranchs)

}  // namespace tvapi
