// What cloning does with a record whose name exists in the target already;
// stored and filed as a number.
#pragma once

namespace QVDB {

enum DuplicateRecordCloning : int {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};

}  // namespace QVDB
