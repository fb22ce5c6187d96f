// OdGeSplineEnt3d: the SDK's spline entity, offered for code that names it;
// nothing of it is implemented.
#pragma once

class OdGeSplineEnt3d {
 public:
  bool hasFitData() const;
  int degree() const;
};
