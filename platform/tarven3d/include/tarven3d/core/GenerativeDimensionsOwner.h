// Driving dimensions made from hot points: descriptors that tie a dimension
// object to a hot point's number, the operation-dimension interfaces (2265
// angular, 2266 circular) and the owner's own creation step. The stand-in's
// dimensions record every call they receive.
#pragma once

#include <tarven3d/core/HotPointParam.h>
#include <tarven3d/core/PartObject.h>

#include <gmk/GkCurves3D.h>

#include <string>
#include <vector>

class GenerativeDimensionDescriptor {
 public:
  enum Kind { Radial, Angular };
  GenerativeDimensionDescriptor(Kind kind, int ident, int angularType, HotPointParam* hotPoint)
      : kind(kind), ident(ident), angularType(angularType), hotPoint(hotPoint) {}
  Kind kind;
  int ident;
  int angularType;
  HotPointParam* hotPoint;
  // The dimension object, once the host made it (not held).
  IfSomething* dimension = nullptr;
};

// Append a new descriptor (owned by the array's user).
void AttachGnrRadialDimension(SFDPArray<GenerativeDimensionDescriptor>& descriptors, HotPointParam* hotPoint,
                              int ident);
void AttachGnrAngularDimension(SFDPArray<GenerativeDimensionDescriptor>& descriptors, HotPointParam* hotPoint,
                               int ident, int type);
// The dimension of the first descriptor with that number, or null.
IfSomething* FindGnrDimension(const SFDPArray<GenerativeDimensionDescriptor>& descriptors, int ident);
// The host's choice of the two end points of an angular dimension; the stand-in keeps them.
void InvertAngularGnrDimensionPoints(const GkCartPoint3D& centre, GkCartPoint3D& first, GkCartPoint3D& second);
// 0 up to a half turn, 1 beyond it.
int CalcAngularGnrDimensionType(double angle);
// Ties the dimension of that number to the parameter; logged
// "UpdateDimensionVar <ident> <caption id>" in CoreCallLog().
void UpdateDimensionVar(const SFDPArray<PartObject>& objects, int ident, VarParameter& parameter);

class GenerativeDimensionsOwner {
 public:
  // Logged "CreateDimensionsByHotPoints <descriptors>" in CoreCallLog().
  void CreateDimensionsByHotPoints(IfUniqueName* names, SFDPArray<GenerativeDimensionDescriptor>& descriptors,
                                   const RPArray<HotPointParam>& list);
};

// 2266: a radial dimension of a distance.
class IfOperationCircularDimension {
 public:
  static constexpr unsigned int kId = 2266;
  virtual ~IfOperationCircularDimension() = default;
  virtual void Clear() = 0;
  virtual void SetPlacement(const GkPlacement3D& placement) = 0;
  virtual void SetArc(const GkArc3D& arc) = 0;
};

// 2265: an angular dimension.
class IfOperationAngularDimension {
 public:
  static constexpr unsigned int kId = 2265;
  virtual ~IfOperationAngularDimension() = default;
  virtual void Clear() = 0;
  virtual void SetType(int type) = 0;
  virtual void SetPoints(const GkCartPoint3D& centre, const GkCartPoint3D& first, const GkCartPoint3D& second,
                         double a, double b) = 0;
};

// Recording dimensions for tests: "clear", "placement", "arc r=<radius>",
// "type <t>", "points".
class RecordingCircularDimension : public IfOperationCircularDimension {
 public:
  void Clear() override { log.push_back("clear"); }
  void SetPlacement(const GkPlacement3D& p) override {
    placement = p;
    log.push_back("placement");
  }
  void SetArc(const GkArc3D& a) override;
  std::vector<std::string> log;
  GkPlacement3D placement;
  double radius = 0;
};

class RecordingAngularDimension : public IfOperationAngularDimension {
 public:
  void Clear() override { log.push_back("clear"); }
  void SetType(int t) override { log.push_back("type " + std::to_string(t)); }
  void SetPoints(const GkCartPoint3D& c, const GkCartPoint3D& a, const GkCartPoint3D& z, double, double) override {
    centre = c;
    first = a;
    second = z;
    log.push_back("points");
  }
  std::vector<std::string> log;
  GkCartPoint3D centre, first, second;
};
