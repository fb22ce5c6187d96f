// The exploded view of an assembly: its steps in order, each moving the
// components it lists by one translation.
#pragma once

#include <tarven/D3Component.h>

#include <vector>

class DismantleComponentsParameters {
 public:
  struct Step {
    double dx = 0, dy = 0, dz = 0;
    std::vector<const D3Component*> components;
  };
  std::vector<Step>& Steps() { return m_steps; }
  const std::vector<Step>& Steps() const { return m_steps; }

 private:
  std::vector<Step> m_steps;
};
