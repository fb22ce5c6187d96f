#include "WriteTest.h"

#include <QLockFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

// Long enough for a concurrent test of another process to finish.
constexpr int kLockWaitMs = 100;

// The file of the name open for reading and writing: one there, a link
// there followed as the system follows one; where nothing is there, an
// empty file made new at the name itself, never over anything another
// puts there meanwhile nor through a link. -1 otherwise.
int OpenOrMake(const std::filesystem::path& name) {
  const int file = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
  if (file >= 0 || errno != ENOENT)
    return file;
  const std::filesystem::path parent = name.parent_path();
  const int folder = ::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return -1;
  const int made =
      ::openat(folder, name.filename().c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  ::close(folder);
  return made;
}

}  // namespace

bool OpenFileExclusively(QFile& file, const QString& fileName) {
  if (fileName.isEmpty())
    return false;  // the lock file would land in the current folder
  QLockFile lock(fileName + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockWaitMs))
    return false;
  const QByteArray bytes = QFile::encodeName(fileName);
  const int handle = OpenOrMake(std::filesystem::path(std::string(bytes.constData(), bytes.size())));
  if (handle < 0)
    return false;
  file.setFileName(fileName);
  if (file.open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle))
    return true;
  ::close(handle);
  return false;
}
