// QVDB::Visibility: whether an entity, a grid line or a cell is shown.
#pragma once

namespace QVDB {

enum Visibility : int {
  kVisible = 0,
  kInvisible = 1,
};

}  // namespace QVDB
