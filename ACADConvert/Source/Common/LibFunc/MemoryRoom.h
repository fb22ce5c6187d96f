// The memory a conversion may still take before the system refuses it or
// kills the process, so that a drawing too large for it ends the conversion
// with a message instead.
#pragma once

#include <cstdint>
#include <string>
#include <optional>
#include <string>

namespace memroom {

struct Room {
  // The address-space limit less what the process maps now; none without
  // a limit.
  std::optional<uint64_t> addressSpace;
  // The tightest limit of the process's memory cgroup and its ancestors
  // less the group's usage, its file cache counted as free (the kernel
  // takes that back before it kills); none without a limit.
  std::optional<uint64_t> cgroup;
  // The group of that limit, as the hierarchy names it ("/a/b").
  std::string cgroupName;

  // The tighter of the two; none when neither binds.
  std::optional<uint64_t> least() const;
  // "512 MB left under the address-space limit", "300 MB left in memory
  // cgroup /a/b".
  std::string describe() const;
};

// `proc` stands for /proc, for tests.
Room roomNow(const std::string& proc = "/proc");

// What a conversion of a drawing file needs at least: the engine holds a
// copy of all it reads and Tarven's document one of all it makes, each far
// larger than the file.
uint64_t leastNeedOf(uint64_t fileBytes);

// Why a conversion of the file cannot fit the room ("it needs at least
// 900 MB, 512 MB left in memory cgroup /a"), or empty when it may; empty
// too for a file that cannot be measured.
std::string tooLargeFor(const std::wstring& file, const Room& room);

// While it lives, the address-space limit is lowered to what the memory
// cgroup leaves the process, where that binds tighter: an allocation past
// it then fails, which the conversion tells, where the kernel would kill
// the process. The limit it found is put back.
class CgroupBound {
 public:
  explicit CgroupBound(const Room& room);
  ~CgroupBound();
  CgroupBound(const CgroupBound&) = delete;
  CgroupBound& operator=(const CgroupBound&) = delete;

 private:
  bool m_lowered = false;
  uint64_t m_soft = 0;
};

// While it lives, an allocation that fails is noted before it throws, so
// that a conversion that caught the failure on its way (an entity given up,
// a read answered as failed) still tells why it failed.
class OutOfMemoryWatch {
 public:
  OutOfMemoryWatch();
  ~OutOfMemoryWatch();
  OutOfMemoryWatch(const OutOfMemoryWatch&) = delete;
  OutOfMemoryWatch& operator=(const OutOfMemoryWatch&) = delete;

  bool ranOut() const;

 private:
  void (*m_previous)() = nullptr;
};

}  // namespace memroom
