#!/usr/bin/env bash
# Checks the job counts of scripts/common.sh's qv_jobs over made-up /proc
# and cgroup folders: the host's memory, a cgroup v1 or v2 limit of the
# process's group or of an ancestor (the tightest taken, its file cache
# counted as free), the cores and QV_JOBS, each case with the bound named.
#   QvJobsTest.sh COMMON_SH WORK_DIR
set -uo pipefail
common=$1
work=$2/qv_jobs_test
rm -rf "$work"
mkdir -p "$work"
source "$common"

failures=0
mb=1048576

# fixture NAME MEM_AVAILABLE_MB VERSION PROCESS_PATH [MOUNT_ROOT]: a /proc of
# that much memory whose process is in PROCESS_PATH of a v1 or v2 hierarchy
# mounted at $work/NAME/cg; prints the /proc folder.
fixture() {
  local name=$1 available=$2 version=$3 path=$4 root=${5:-/}
  local base="$work/$name"
  mkdir -p "$base/proc/self" "$base/cg"
  printf 'MemTotal:       33554432 kB\nMemFree:         1000 kB\nMemAvailable:   %d kB\n' \
    $((available * 1024)) >"$base/proc/meminfo"
  if [ "$version" = 2 ]; then
    printf '0::%s\n' "$path" >"$base/proc/self/cgroup"
    printf '30 25 0:27 %s %s rw,nosuid shared:4 - cgroup2 cgroup2 rw\n' "$root" "$base/cg" >"$base/proc/self/mountinfo"
  else
    printf '9:pids:/\n4:cpu,cpuacct:/\n3:memory:%s\n0::/\n' "$path" >"$base/proc/self/cgroup"
    printf '40 36 0:36 %s %s rw,relatime - cgroup cgroup rw,memory\n' "$root" "$base/cg" >"$base/proc/self/mountinfo"
  fi
  echo "$base/proc"
}

# group FIXTURE_PROC VERSION FOLDER LIMIT_MB|max USAGE_MB FILE_CACHE_MB: one
# level of the hierarchy, FOLDER below its mount point.
group() {
  local proc=$1 version=$2 folder=$3 limit=$4 usage=$5 cache=$6
  local dir
  dir="$(dirname "$proc")/cg$folder"
  mkdir -p "$dir"
  if [ "$version" = 2 ]; then
    if [ "$limit" = max ]; then echo max >"$dir/memory.max"; else echo $((limit * mb)) >"$dir/memory.max"; fi
    echo $((usage * mb)) >"$dir/memory.current"
    printf 'anon 1\nfile %d\nactive_file %d\ninactive_file %d\n' $((cache * mb)) $((cache * mb / 2)) \
      $((cache * mb - cache * mb / 2)) >"$dir/memory.stat"
  else
    if [ "$limit" = max ]; then
      echo 9223372036854771712 >"$dir/memory.limit_in_bytes"
    else
      echo $((limit * mb)) >"$dir/memory.limit_in_bytes"
    fi
    echo $((usage * mb)) >"$dir/memory.usage_in_bytes"
    printf 'cache %d\nactive_file 1\ninactive_file 1\ntotal_cache %d\ntotal_active_file %d\ntotal_inactive_file %d\n' \
      $((cache * mb)) $((cache * mb)) $((cache * mb / 2)) $((cache * mb - cache * mb / 2)) >"$dir/memory.stat"
  fi
}

# expect NAME PROC JOBS TEXT EACH [LARGEST]: qv_jobs must take JOBS and its
# line must hold TEXT.
expect() {
  local name=$1 proc=$2 jobs=$3 text=$4 each=$5 largest=${6:-$5}
  local taken line
  line=$(QV_PROC=$proc qv_jobs taken "$name" "$each" "$largest"; echo "=$taken")
  taken=${line##*=}
  line=${line%=*}
  if [ "$taken" != "$jobs" ] || [[ "$line" != *"$text"* ]]; then
    echo "FAIL $name: took '$taken', not '$jobs', or '$text' missing in: $line" >&2
    failures=$((failures + 1))
  fi
}

cores=$(nproc)
# The memory cases need the cores not to bind first.
if [ "$cores" -lt 8 ]; then
  echo "SKIP: fewer than 8 cores ($cores)"
  exit 77
fi

# No cgroup limit: the host's memory, the largest job among the others.
p=$(fixture host 8000 1 /a/b)
group "$p" 1 "" max 20000 100
group "$p" 1 /a max 10000 100
group "$p" 1 /a/b max 5000 100
expect host "$p" 7 "bound by the memory" 1024 1400
expect host-text "$p" 7 "the host's 8000 MB available" 1024 1400
expect host-even "$p" 7 "1024 MB a job" 1024

# A v1 limit on an ancestor of the process's group, its file cache free.
p=$(fixture v1-ancestor 30000 1 /a/b)
group "$p" 1 "" max 20000 100
group "$p" 1 /a 4096 2048 1536
group "$p" 1 /a/b max 1500 1000
expect v1-ancestor "$p" 3 "cgroup /a: 3584 MB left of its 4096 MB" 1024 1400
# The sanitizer build's figures in that cgroup: one at a time.
expect v1-sanitize "$p" 1 "bound by the memory" 2304 3300

# v1 on the process's own group, tighter than a limited ancestor.
p=$(fixture v1-own 30000 1 /a/b)
group "$p" 1 /a 16384 1000 0
group "$p" 1 /a/b 2048 100 0
expect v1-own "$p" 2 "cgroup /a/b: 1948 MB left of its 2048 MB" 512 1024
# An ancestor tighter than the group's own limit binds.
group "$p" 1 /a 16384 15384 0
expect v1-tighter-ancestor "$p" 1 "cgroup /a: 1000 MB left of its 16384 MB" 512 1024

# v2: "max" is no limit; the nearest limited level binds.
p=$(fixture v2 30000 2 /x/y/z)
group "$p" 2 /x max 20000 100
group "$p" 2 /x/y 6144 3072 1024
group "$p" 2 /x/y/z max 2000 1000
expect v2 "$p" 3 "cgroup /x/y: 4096 MB left of its 6144 MB" 1024 1400
# Less left than the largest job takes: one, with a warning.
group "$p" 2 /x/y 6144 5700 0
expect v2-tight "$p" 1 "warning: less than the 1400 MB the largest job may take" 1024 1400

# A cgroup namespace: the mount's root is the process's group.
p=$(fixture v2-namespace 30000 2 /ns/job /ns)
group "$p" 2 "" max 100 0
group "$p" 2 /job 3072 0 0
expect v2-namespace "$p" 2 "cgroup /job: 3072 MB left of its 3072 MB" 1024 2048

# The host tighter than the cgroup.
p=$(fixture host-tighter 2500 2 /x)
group "$p" 2 /x 65536 1000 0
expect host-tighter "$p" 2 "the host's 2500 MB available (cgroup /x: 64536 MB left" 1024 1400

# Plenty of memory: the cores bind; QV_JOBS binds below them.
p=$(fixture cores 1000000 1 /a)
group "$p" 1 /a max 10 0
expect cores "$p" "$cores" "bound by the cores ($cores cores" 1024 1400
QV_JOBS=2 expect qv-jobs "$p" 2 "bound by QV_JOBS" 1024 1400
# No memory figures at all: the cores.
mkdir -p "$work/none/proc/self"
expect no-memory "$work/none/proc" "$cores" "memory: unknown" 1024 1400

if [ "$failures" -ne 0 ]; then
  echo "$failures cases failed" >&2
  exit 1
fi
rm -rf "$work"
echo "qv_jobs: every case holds"
