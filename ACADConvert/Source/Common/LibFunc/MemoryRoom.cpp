#include "LibFunc/MemoryRoom.h"

#include <sys/resource.h>

#include <QV/Logger/FileName.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <vector>

namespace memroom {
namespace {

constexpr uint64_t kMb = 1024 * 1024;
// v1 writes "no limit" as a number near 2^63; any limit past this is none.
constexpr uint64_t kNoLimit = uint64_t(1) << 60;
// The least a conversion needs, per byte of its file.
constexpr uint64_t kLeastPerFileByte = 2;

std::optional<uint64_t> numberIn(const std::string& file) {
  std::ifstream in(file);
  std::string text;
  if (!(in >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  try {
    return std::stoull(text);
  } catch (...) {
    return std::nullopt;
  }
}

// The sum of the named lines of a memory.stat.
uint64_t statSum(const std::string& file, const char* first, const char* second) {
  std::ifstream in(file);
  std::string key;
  uint64_t value = 0, sum = 0;
  while (in >> key >> value)
    if (key == first || key == second)
      sum += value;
  return sum;
}

// The process's mapped size in bytes (VmSize), 0 when not told.
uint64_t mappedBytes(const std::string& proc) {
  std::ifstream in(proc + "/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmSize:", 0) == 0)
      return std::stoull(line.substr(7)) * 1024;
  return 0;
}

struct Hierarchy {
  std::string mount, root, path;
  bool v2 = false;
};

// The process's memory cgroups: cgroup v2 and v1's memory controller, each
// with its mount point and the process's path in it.
std::vector<Hierarchy> hierarchiesOf(const std::string& proc) {
  std::string v2mount, v2root, v1mount, v1root;
  std::ifstream mounts(proc + "/self/mountinfo");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
      fields.push_back(field);
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 5 || dash == fields.end() || std::distance(dash, fields.end()) < 4)
      continue;
    const std::string& type = *(dash + 1);
    const std::string options = "," + *(dash + 3) + ",";
    if (type == "cgroup2") {
      v2mount = fields[4];
      v2root = fields[3];
    } else if (type == "cgroup" && options.find(",memory,") != std::string::npos) {
      v1mount = fields[4];
      v1root = fields[3];
    }
  }
  std::vector<Hierarchy> found;
  std::ifstream groups(proc + "/self/cgroup");
  while (std::getline(groups, line)) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos)
      continue;
    const std::string id = line.substr(0, first);
    const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
    const std::string path = line.substr(second + 1);
    if (id == "0" && controllers == ",," && !v2mount.empty())
      found.push_back({v2mount, v2root, path, true});
    else if (controllers.find(",memory,") != std::string::npos && !v1mount.empty())
      found.push_back({v1mount, v1root, path, false});
  }
  return found;
}

}  // namespace

std::optional<uint64_t> Room::least() const {
  if (addressSpace && cgroup)
    return std::min(*addressSpace, *cgroup);
  return addressSpace ? addressSpace : cgroup;
}

std::string Room::describe() const {
  const bool byCgroup = cgroup && (!addressSpace || *cgroup <= *addressSpace);
  if (!least())
    return "no memory limit binds";
  const std::string left = std::to_string(*least() / kMb) + " MB left ";
  return byCgroup ? left + "in memory cgroup " + cgroupName : left + "under the address-space limit";
}

Room roomNow(const std::string& proc) {
  Room room;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const uint64_t mapped = mappedBytes(proc);
    room.addressSpace = limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
  }
  for (const Hierarchy& h : hierarchiesOf(proc)) {
    std::string path = h.path;
    if (h.root != "/" && path.rfind(h.root, 0) == 0)
      path = path.substr(h.root.size());
    if (path == "/")
      path.clear();
    // From the process's group up to the hierarchy's root.
    for (std::string at = path;; at = at.substr(0, at.rfind('/'))) {
      const std::string folder = h.mount + at;
      const auto limitBytes = numberIn(folder + (h.v2 ? "/memory.max" : "/memory.limit_in_bytes"));
      const auto usage = numberIn(folder + (h.v2 ? "/memory.current" : "/memory.usage_in_bytes"));
      if (limitBytes && usage && *limitBytes < kNoLimit) {
        const uint64_t cache = h.v2 ? statSum(folder + "/memory.stat", "active_file", "inactive_file")
                                    : statSum(folder + "/memory.stat", "total_active_file", "total_inactive_file");
        const uint64_t used = *usage > cache ? *usage - cache : 0;
        const uint64_t left = *limitBytes > used ? *limitBytes - used : 0;
        if (!room.cgroup || left < *room.cgroup) {
          room.cgroup = left;
          room.cgroupName = at.empty() ? "/" : at;
        }
      }
      if (at.empty())
        break;
    }
  }
  return room;
}

uint64_t leastNeedOf(uint64_t fileBytes) { return fileBytes * kLeastPerFileByte; }

std::string tooLargeFor(const std::wstring& file, const Room& room) {
  std::error_code error;
  const uint64_t bytes = file.empty() ? 0 : std::filesystem::file_size(QVFileName::toPath(file), error);
  const std::optional<uint64_t> left = room.least();
  if (error || bytes == 0 || !left || leastNeedOf(bytes) <= *left)
    return {};
  return "it needs at least " + std::to_string(leastNeedOf(bytes) / kMb) + " MB, " + room.describe();
}

// AddressSanitizer maps its shadow memory as it goes, beyond any such limit.
#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_LIMIT_USABLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_LIMIT_USABLE 0
#endif
#endif
#ifndef QV_ADDRESS_LIMIT_USABLE
#define QV_ADDRESS_LIMIT_USABLE 1
#endif

CgroupBound::CgroupBound(const Room& room) {
  if (!QV_ADDRESS_LIMIT_USABLE)
    return;
  if (!room.cgroup || (room.addressSpace && *room.addressSpace <= *room.cgroup))
    return;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0)
    return;
  // Mapped memory is never less than resident: held to the mapped size
  // and the cgroup's room, the process stays inside the group.
  const uint64_t wanted = mappedBytes("/proc") + *room.cgroup;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= wanted)
    return;
  m_soft = limit.rlim_cur;
  limit.rlim_cur = wanted;
  m_lowered = ::setrlimit(RLIMIT_AS, &limit) == 0;
}

CgroupBound::~CgroupBound() {
  if (!m_lowered)
    return;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0)
    return;
  limit.rlim_cur = m_soft;
  ::setrlimit(RLIMIT_AS, &limit);
}

namespace {

bool failedAllocation = false;

void noteFailedAllocation() {
  failedAllocation = true;
  throw std::bad_alloc();
}

}  // namespace

OutOfMemoryWatch::OutOfMemoryWatch() {
  failedAllocation = false;
  m_previous = std::set_new_handler(noteFailedAllocation);
}

OutOfMemoryWatch::~OutOfMemoryWatch() { std::set_new_handler(m_previous); }

bool OutOfMemoryWatch::ranOut() const { return failedAllocation; }

}  // namespace memroom
