// Kinds of reference from one object to another; stored as numbers.
#pragma once

namespace QVDB {

enum ReferenceType : int {
  kSoftPointerRef = 0,
  kHardPointerRef = 1,
  kSoftOwnershipRef = 2,
  kHardOwnershipRef = 3,
};

}  // namespace QVDB
