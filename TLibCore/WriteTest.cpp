#include "WriteTest.h"

#include <QLockFile>

namespace {

// Long enough for a concurrent test of another process to finish.
constexpr int kLockWaitMs = 100;

}  // namespace

bool OpenFileExclusively(QFile& file, const QString& fileName) {
  if (fileName.isEmpty())
    return false;  // the lock file would land in the current folder
  QLockFile lock(fileName + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockWaitMs))
    return false;
  file.setFileName(fileName);
  return file.open(QIODevice::ReadWrite);
}
