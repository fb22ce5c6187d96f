// QVDB::Planarity: what an entity's getPlane found about its geometry.
#pragma once

namespace QVDB {

enum Planarity : int {
  kNonPlanar = 0,
  kPlanar = 1,
  kLinear = 2,
};

}  // namespace QVDB
