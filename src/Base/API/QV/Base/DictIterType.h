// The walks that a runtime dictionary offers.
#pragma once

namespace QVDB {

enum DictIterType : int {
  // In key order: the one walk that is implemented.
  kDictCollated = 1,
};

}  // namespace QVDB
