// The general object, drawing objects and the collections that make them.
#pragma once

#include <tvapi/APIObject.h>
#include <tvapi/Enums.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvapi {

class IApplication;
TVAPI_POINTER(IApplication)

// Any object of a Tarven document or of the application.
class ITarvenAPIObject : public IAPIObject {
 public:
  TVAPI_INTERFACE(ITarvenAPIObject)
  // False once the object has left its document (deleted, or the document closed).
  virtual bool IsValid() = 0;
  virtual IApplicationPtr GetApplication() = 0;
  // Its kind among the host's objects that are no drawn objects, a
  // TarvenAPIObjectTypeEnum value (Objects2D.h); 0 for every other object.
  virtual int GetAPIObjectType() { return 0; }
};
TVAPI_POINTER(ITarvenAPIObject)

// An object that is drawn: its properties are set, then committed by Update.
class IDrawingObject : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IDrawingObject)
  // Commits the properties set so far; true on success.
  virtual bool Update() = 0;
  virtual tvDrawingObjectParamTypeEnum GetParamType() = 0;
  virtual void SetParamType(tvDrawingObjectParamTypeEnum type) = 0;
  // The layer of its view it lies on.
  virtual int GetLayerNumber() = 0;
  // Moves it to the layer of that number in its view; false when the view
  // has none.
  virtual bool SetLayerNumber(int number) = 0;
  // Its kind, a DrawingObjectTypeEnum value (Objects2D.h).
  virtual int GetDrawingObjectType() = 0;
};
TVAPI_POINTER(IDrawingObject)

class IPoint : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IPoint)
  virtual double GetX() = 0;
  virtual void SetX(double x) = 0;
  virtual double GetY() = 0;
  virtual void SetY(double y) = 0;
  virtual tvAnnotationSymbolEnum GetStyle() = 0;
  virtual void SetStyle(tvAnnotationSymbolEnum style) = 0;
};
TVAPI_POINTER(IPoint)

// Curves carry the number of their curve style.
class ILineSegment : public IDrawingObject {
 public:
  TVAPI_INTERFACE(ILineSegment)
  virtual double GetX1() = 0;
  virtual void SetX1(double x) = 0;
  virtual double GetY1() = 0;
  virtual void SetY1(double y) = 0;
  virtual double GetX2() = 0;
  virtual void SetX2(double x) = 0;
  virtual double GetY2() = 0;
  virtual void SetY2(double y) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(ILineSegment)

// Angles in degrees. The direction flag set: the arc runs clockwise from
// the first angle to the second; clear (the default): counter-clockwise.
class IArc : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IArc)
  virtual double GetXc() = 0;
  virtual void SetXc(double x) = 0;
  virtual double GetYc() = 0;
  virtual void SetYc(double y) = 0;
  virtual double GetRadius() = 0;
  virtual void SetRadius(double radius) = 0;
  virtual double GetAngle1() = 0;
  virtual void SetAngle1(double angle) = 0;
  virtual double GetAngle2() = 0;
  virtual void SetAngle2(double angle) = 0;
  virtual bool GetDirection() = 0;
  virtual void SetDirection(bool clockwise) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
  // The arc through three points, first to third; kept as given (the host
  // computes no centre from them).
  virtual void SetPoint1(double x, double y) = 0;
  virtual void SetPoint2(double x, double y) = 0;
  virtual void SetPoint3(double x, double y) = 0;
  // x1, y1, x2, y2, x3, y3; empty when never set.
  virtual std::vector<double> GetPoints() = 0;
};
TVAPI_POINTER(IArc)

class ICircle : public IDrawingObject {
 public:
  TVAPI_INTERFACE(ICircle)
  virtual double GetXc() = 0;
  virtual void SetXc(double x) = 0;
  virtual double GetYc() = 0;
  virtual void SetYc(double y) = 0;
  virtual double GetRadius() = 0;
  virtual void SetRadius(double radius) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(ICircle)

// An endless construction line through a point; its angle in degrees.
class ILine : public IDrawingObject {
 public:
  TVAPI_INTERFACE(ILine)
  virtual double GetX() = 0;
  virtual void SetX(double x) = 0;
  virtual double GetY() = 0;
  virtual void SetY(double y) = 0;
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(ILine)

// Semi-axes A and B; the angle of axis A in degrees.
class IEllipse : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IEllipse)
  virtual double GetXc() = 0;
  virtual void SetXc(double x) = 0;
  virtual double GetYc() = 0;
  virtual void SetYc(double y) = 0;
  virtual double GetA() = 0;
  virtual void SetA(double a) = 0;
  virtual double GetB() = 0;
  virtual void SetB(double b) = 0;
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(IEllipse)

// An ellipse between two parameters (radians, measured on axis A). The
// direction flag set: from the first parameter to the second.
class IEllipseArc : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IEllipseArc)
  virtual double GetXc() = 0;
  virtual void SetXc(double x) = 0;
  virtual double GetYc() = 0;
  virtual void SetYc(double y) = 0;
  virtual double GetA() = 0;
  virtual void SetA(double a) = 0;
  virtual double GetB() = 0;
  virtual void SetB(double b) = 0;
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual double GetT1() = 0;
  virtual void SetT1(double t) = 0;
  virtual double GetT2() = 0;
  virtual void SetT2(double t) = 0;
  virtual bool GetDirection() = 0;
  virtual void SetDirection(bool direction) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(IEllipseArc)

// A free-form curve as Tarven reports its NURBS form.
class ICurve2D : public IAPIObject {
 public:
  TVAPI_INTERFACE(ICurve2D)
  virtual bool IsClosed() = 0;
  // `part` 0 is the whole curve. The degree is Tarven's count (the order),
  // points are x, y pairs; the values come as held, unchecked. False when
  // the curve has no such form.
  virtual bool GetNurbsData(int part, int& degree, std::vector<double>& points, std::vector<double>& weights,
                            std::vector<double>& knots, double& tMin, double& tMax) = 0;
};
TVAPI_POINTER(ICurve2D)

// A NURBS curve, a special or conic curve or a curve through points
// (`SetKind`: a DrawingObjectTypeEnum value of those). The host keeps the
// values as given and checks none of them against the others.
class INurbsCurve : public IDrawingObject {
 public:
  TVAPI_INTERFACE(INurbsCurve)
  virtual void SetKind(int kind) = 0;
  virtual void SetNurbsData(int degree, const std::vector<double>& points, const std::vector<double>& weights,
                            const std::vector<double>& knots, double tMin, double tMax) = 0;
  virtual void SetClosed(bool closed) = 0;
  // The points a curve through points passes through, x, y pairs.
  virtual std::vector<double> GetDefiningPoints() = 0;
  virtual void SetDefiningPoints(const std::vector<double>& points) = 0;
  virtual int32_t GetStyle() = 0;
  virtual void SetStyle(int32_t style) = 0;
};
TVAPI_POINTER(INurbsCurve)

// The objects of one kind in one view, in creation order. Add makes a new
// object on the view's current layer; it is drawn once updated.
#define TVAPI_COLLECTION(name, item)                 \
  class name : public ITarvenAPIObject {             \
   public:                                           \
    TVAPI_INTERFACE(name)                            \
    virtual std::size_t GetCount() = 0;              \
    virtual item##Ptr GetItem(std::size_t index) = 0; \
    virtual item##Ptr Add() = 0;                     \
  };                                                 \
  TVAPI_POINTER(name)

TVAPI_COLLECTION(IPoints, IPoint)
TVAPI_COLLECTION(ILineSegments, ILineSegment)
TVAPI_COLLECTION(IArcs, IArc)
TVAPI_COLLECTION(ICircles, ICircle)
TVAPI_COLLECTION(ILines, ILine)
TVAPI_COLLECTION(IEllipses, IEllipse)
TVAPI_COLLECTION(IEllipseArcs, IEllipseArc)
TVAPI_COLLECTION(INurbsCurves, INurbsCurve)

class IDrawingGroup;
TVAPI_POINTER(IDrawingGroup)


}  // namespace tvapi
