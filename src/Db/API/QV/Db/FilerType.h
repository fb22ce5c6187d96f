// Kinds of filer; stored and compared as numbers.
#pragma once

namespace QVDB {

enum FilerType : int {
  // Every filer that reads or writes a DWG or DXF file.
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  // Filers that only look at the ids an object writes.
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};

}  // namespace QVDB
