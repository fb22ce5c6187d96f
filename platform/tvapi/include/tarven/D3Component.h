// A component of a model's assembly, as page output reads it: its extents
// in the assembly's space, and Tarven's extents query for it.
#pragma once

#include <gmk/GkRect.h>

// What the extents of a component take in; mode 3 is the whole shape.
struct GabaritOptions {
  int mode = 3;
};

class D3Component {
 public:
  explicit D3Component(const GkCube& gab) : m_gab(gab) {}
  const GkCube& Gab() const { return m_gab; }

 private:
  GkCube m_gab;
};

GkCube GetComponentGabarit(const D3Component& component, const GabaritOptions& options);
