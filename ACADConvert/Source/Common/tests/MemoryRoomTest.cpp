// The room a conversion has, read from made-up /proc and cgroup folders: a
// v1 or v2 limit of the process's group or of an ancestor (the tightest
// taken, its file cache counted as free, "no limit" taken as none), and
// what a drawing file needs at least against it.
#include "LibFunc/MemoryRoom.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kMb = 1024 * 1024;

// One group folder and the content of its files. The usage includes the cache, so the room is
// limit - (usage - cache): 4096 - (2048 - 1536) = 3584 MB.
struct Level {
  std::string folder;  // below the mount point, "" for its root
  std::string limit;   // bytes, "max", or v1's "no limit"
  uint64_t usageMb;
  uint64_t cacheMb;
};

// One hierarchy and the expected room. processPath is the group as the process sees it and
// mountRoot the part of that path the mount starts at: with /ns/job and /ns the group lies in the
// folder /job, and that is also the expected name.
struct Case {
  const char* what;
  int version;
  std::string processPath, mountRoot;
  std::vector<Level> levels;
  bool bound;
  uint64_t leftMb;
  std::string name;
};

std::string mb(uint64_t n) { return std::to_string(n * kMb); }
// The largest signed 64-bit number rounded down to a 4096-byte page, which v1 reports when no
// limit is set.
const std::string kV1None = "9223372036854771712";

class MemoryRoom : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so this must be a writable array.
    char pattern[] = "/tmp/memroom-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  static void write(const fs::path& file, const std::string& text) {
    // An ofstream creates no folders, so the parents have to exist first.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // The /proc of the case, its hierarchy mounted at <folder>/cg.
  fs::path proc(const Case& c) const {
    const fs::path p = folder_ / "proc", cg = folder_ / "cg";
    // v2 has a single line with an empty controller list. For v1 the memory line stands among
    // those of other controllers, and the mount is recognised by its memory option.
    if (c.version == 2) {
      write(p / "self/cgroup", "0::" + c.processPath + "\n");
      write(p / "self/mountinfo", "30 25 0:27 " + c.mountRoot + " " + cg.string() + " rw - cgroup2 cgroup2 rw\n");
    } else {
      write(p / "self/cgroup", "9:pids:/\n3:memory:" + c.processPath + "\n0::/\n");
      write(p / "self/mountinfo",
            "36 27 0:32 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n40 36 0:36 " + c.mountRoot + " " + cg.string() +
                " rw,relatime - cgroup cgroup rw,memory\n");
    }
    // Belongs to the address-space side of the room; the checks of this suite look only at the
    // group.
    write(p / "self/status", "Name:\ttest\nVmSize:\t  100000 kB\n");
    for (const Level& level : c.levels) {
      // The leading slash is cut off because appending an absolute path to cg would replace it: /a
      // must become cg/a.
      const fs::path at = cg / level.folder.substr(level.folder.empty() ? 0 : 1);
      // Half goes to the active and half to the inactive file cache, so the full amount is found
      // only when both are added.
      const std::string cache = std::to_string(level.cacheMb * kMb / 2);
      if (c.version == 2) {
        write(at / "memory.max", level.limit + "\n");
        write(at / "memory.current", mb(level.usageMb) + "\n");
        write(at / "memory.stat", "anon 1\nactive_file " + cache + "\ninactive_file " + cache + "\n");
      } else {
        write(at / "memory.limit_in_bytes", level.limit + "\n");
        write(at / "memory.usage_in_bytes", mb(level.usageMb) + "\n");
        write(at / "memory.stat", "cache 1\ntotal_active_file " + cache + "\ntotal_inactive_file " + cache + "\n");
      }
    }
    return p;
  }

  fs::path folder_;
};

TEST_P(MemoryRoom, TheTightestLimitOfTheGroupAndItsAncestorsBinds) {
  const Case& c = GetParam();
  const memroom::Room room = memroom::roomNow(proc(c).string());
  ASSERT_EQ(room.cgroup.has_value(), c.bound);
  if (c.bound) {
    // With 16384 - 15384 = 1000 MB at the parent and 2048 - 100 = 1948 at the group itself, the
    // parent binds despite its larger limit. A usage of 1200 under a limit of 1024 must give 0 and
    // not wrap around.
    EXPECT_EQ(*room.cgroup / kMb, c.leftMb);
    EXPECT_EQ(room.cgroupName, c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hierarchies, MemoryRoom,
    ::testing::Values(
        Case{"v1 without a limit", 1, "/a/b", "/", {{"", kV1None, 9000, 0}, {"/a", kV1None, 500, 0}, {"/a/b", kV1None, 100, 0}}, false, 0, ""},
        Case{"v1 limit on an ancestor, its cache free", 1, "/a/b", "/",
             {{"", kV1None, 9000, 0}, {"/a", mb(4096), 2048, 1536}, {"/a/b", kV1None, 1500, 1000}}, true, 3584, "/a"},
        Case{"v1 own limit tighter", 1, "/a/b", "/", {{"/a", mb(16384), 1000, 0}, {"/a/b", mb(2048), 100, 0}}, true, 1948, "/a/b"},
        Case{"v1 ancestor tighter than the own limit", 1, "/a/b", "/",
             {{"/a", mb(16384), 15384, 0}, {"/a/b", mb(2048), 100, 0}}, true, 1000, "/a"},
        Case{"v2 max is no limit", 2, "/x/y/z", "/", {{"/x", "max", 100, 0}, {"/x/y", mb(6144), 3072, 1024}, {"/x/y/z", "max", 2000, 0}}, true, 4096, "/x/y"},
        Case{"v2 over its limit leaves nothing", 2, "/x", "/", {{"/x", mb(1024), 1200, 0}}, true, 0, "/x"},
        Case{"v2 in a namespace", 2, "/ns/job", "/ns", {{"", "max", 0, 0}, {"/job", mb(3072), 0, 0}}, true, 3072, "/job"},
        Case{"no cgroup files", 2, "/gone", "/", {}, false, 0, ""}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // Test names may not contain blanks or commas, so these become underscores. The descriptions
      // must still differ from each other after that.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// A file is refused when twice its size passes the room, and said why.
TEST(MemoryRoomNeed, AFileTwiceTheRoomIsRefusedAndTheRoomIsNamed) {
  char pattern[] = "/tmp/memroom-need-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path file = fs::path(pattern) / "drawing.dxf";
  // 3 MB on disk, so the need is 6 MB: a room of 7 is enough, one of 5 is not.
  std::ofstream(file) << std::string(3 * kMb, 'x');
  const std::wstring name = file.wstring();
  memroom::Room room;
  EXPECT_EQ(memroom::tooLargeFor(name, room), "") << "no limit binds";
  room.cgroup = 7 * kMb;
  room.cgroupName = "/a";
  EXPECT_EQ(memroom::tooLargeFor(name, room), "") << "6 MB needed, 7 MB left";
  room.cgroup = 5 * kMb;
  EXPECT_EQ(memroom::tooLargeFor(name, room), "it needs at least 6 MB, 5 MB left in memory cgroup /a");
  // Now both limits are too small, and the message names the tighter one, 4 MB against 5.
  room.addressSpace = 4 * kMb;
  EXPECT_EQ(memroom::tooLargeFor(name, room), "it needs at least 6 MB, 4 MB left under the address-space limit");
  // A missing file gives no refusal, even with these small limits, so an empty answer does not
  // mean that the file can be read.
  EXPECT_EQ(memroom::tooLargeFor((fs::path(pattern) / "none.dxf").wstring(), room), "") << "a file not there";
  fs::remove_all(pattern);
}

}  // namespace
