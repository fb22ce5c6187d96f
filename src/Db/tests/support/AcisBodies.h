// Small ACIS bodies for the tests, and the kernel's reading of any body:
// its counts, its vertices, its form written in the other form.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>
#include <gmk/testing/AcisSamples.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// The kernel's sample cylinder (gmk/testing/AcisSamples.h): three faces, two
// circles, two vertices at (2, 0, 0) and (2, 0, 3).
inline const char* cylinderSat() { return gmk::testing::CylinderSat(); }

// The body as the kernel writes it in `form`; empty when it cannot read it.
inline std::string acisAs(const std::string& bytes, GkeAcisForm form) {
  return gmk::testing::ConvertedAcis(bytes, form);
}

// The bodies of the data as the kernel reads them; empty when it cannot.
inline std::vector<gmk::AcisBodyCounts> acisBodies(const std::string& bytes) {
  std::vector<gmk::AcisBodyCounts> bodies;
  if (!gmk::DescribeAcis(bytes.data(), bytes.size(), bodies, nullptr))
    bodies.clear();
  return bodies;
}

}  // namespace qvtest
