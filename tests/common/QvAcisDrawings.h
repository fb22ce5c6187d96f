// The shared drawings whose files hold ACIS bodies (3D solids, regions,
// surfaces), for the tests of what becomes of the bodies.
#pragma once

#include "QvTestData.h"

#include <string>
#include <vector>

namespace qvtest {

// The filter accepts a drawing only when its whole path equals an entry of the table, so a file
// stored in two formats needs an entry for each: 2000/TS1.dwg does not bring in 2000/TS1.dxf. An
// entry that equals no path offered to the filter adds nothing and raises no error here.
inline std::vector<Drawing> acisDrawings() {
  // Static storage lets the lambda below use the table without capturing it; a plain local array
  // would need a capture.
  static const char* const kFiles[] = {
      "examples/acistools/3dsolids.dxf",
      "examples/xref/sphere.dxf",
      "examples_dxf/uncommon.dxf",
      "exploration/acis/torus_r2000.dxf",
      "exploration/acis/torus_r2004.dxf",
      "exploration/acis/torus_r2007.dxf",
      "exploration/acis/torus_r2010.dxf",
      "test/test-data/2000/Cone.dwg",
      "test/test-data/2000/TS1.dwg",
      "test/test-data/2000/TS1.dxf",
      "test/test-data/2004/Surface.dwg",
      "test/test-data/2004/Surface.dxf",
      "test/test-data/2007/ATMOS-DC22S.dwg",
      "test/test-data/2018/TS1.dxf",
      "test/test-data/example_2000.dwg",
      "test/test-data/example_2000.dxf",
      "test/test-data/example_2004.dwg",
      "test/test-data/example_2004.dxf",
      "test/test-data/example_2007.dwg",
      "test/test-data/example_2007.dxf",
      "test/test-data/example_2010.dwg",
      "test/test-data/example_2010.dxf",
      "test/test-data/example_2013.dwg",
      "test/test-data/example_2013.dxf",
      "test/test-data/example_2018.dwg",
      "test/test-data/example_2018.dxf",
      "test/test-data/example_r14.dwg",
      "test/test-data/example_r14.dxf",
  };
  return drawingCases([](const Drawing& d) {
    for (const char* file : kFiles)
      if (d.path == file)
        return true;
    return false;
  });
}

}  // namespace qvtest
