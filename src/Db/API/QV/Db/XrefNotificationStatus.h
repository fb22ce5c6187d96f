// QVDB::XrefNotificationStatus: what a host was told about an external
// reference; the engine does not keep it yet.
#pragma once

namespace QVDB {

enum XrefNotificationStatus : int {
  kXrfNotifyNone = 0,
};

}  // namespace QVDB
