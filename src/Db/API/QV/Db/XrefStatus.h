// QVDB::XrefStatus: the state of an external-reference block.
#pragma once

namespace QVDB {

enum XrefStatus : int {
  kXrfNotAnXref = 0,
  kXrfResolved = 1,
  kXrfUnloaded = 2,
  kXrfUnreferenced = 3,
  kXrfFileNotFound = 4,
  kXrfUnresolved = 5,
};

}  // namespace QVDB
