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
  GkModel model(0);
  gmk::GMKExchangeBuffer in;
  in.data = const_cast<char*>(bytes.data());
  in.size = bytes.size();
  if (gmk::ImportFromBuffer(model, in, gkmefACIS, nullptr, nullptr) != 0)
    return std::string();
  ConvConvertorProperty3D properties;
  properties.SetAcisForm(form);
  gmk::GMKExchangeBuffer out;
  if (gmk::ExportIntoBuffer(model, gkmefACIS, out, &properties, nullptr) != 0)
    return std::string();
  const std::unique_ptr<char[]> owned(out.data);
  return std::string(out.data, out.size);
}

// The bodies of the data as the kernel reads them; empty when it cannot.
inline std::vector<gmk::AcisBodyCounts> acisBodies(const std::string& bytes) {
  std::vector<gmk::AcisBodyCounts> bodies;
  if (!gmk::DescribeAcis(bytes.data(), bytes.size(), bodies, nullptr))
    bodies.clear();
  return bodies;
}

}  // namespace qvtest
