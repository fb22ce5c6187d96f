// The kind of file being loaded or saved.
#pragma once

namespace QVDB {

enum SaveFileType : int {
  kDwg = 0,
  kDxf = 1,
};

}  // namespace QVDB
