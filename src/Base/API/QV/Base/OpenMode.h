// How an object is opened through its id.
#pragma once

namespace QVDB {

enum OpenMode : int {
  kForRead = 0,
  kForWrite = 1,
};

}  // namespace QVDB
