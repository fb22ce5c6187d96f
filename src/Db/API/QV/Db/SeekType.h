// Seek origins of the byte buffers and filers; stored and compared as numbers.
#pragma once

namespace QVDB {

enum SeekType : int {
  kSeekFromStart = 0,
  kSeekFromCurrent = 1,
  kSeekFromEnd = 2,
};

}  // namespace QVDB
