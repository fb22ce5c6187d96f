# Shared set-up of the project's scripts: packages, environment, build.
# Sourced, not run.

QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Every Debian package the project needs to build and test.
QV_PACKAGES=(
  cmake ninja-build g++ ccache git pkg-config locales
  libxml2-dev libxml2-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libzip-dev libpugixml-dev libboost-iostreams-dev qt6-base-dev unzip
  zlib1g-dev qpdf poppler-utils python3-pikepdf python3-pil libpng-dev
  libqt6svg6 qt6-qpa-plugins qt6-l10n-tools python3
  python3-fonttools fonts-urw-base35 fonts-wqy-zenhei poppler-data python3-ezdxf
  libfreetype-dev libfontconfig-dev liblcms2-dev fonts-dejavu-core fonts-dejavu-extra libtiff-tools
  clang libclang-rt-14-dev pngcheck
  libboost-locale-dev libboost-filesystem-dev libboost-serialization-dev
)

qv_install_packages() {
  local missing=()
  local p
  for p in "${QV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    qv_generate_locales
    return 0
  fi

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo -n)
    else
      echo "error: these packages are missing and installing them needs root or sudo:" >&2
      echo "  ${missing[*]}" >&2
      echo "run this script as root, or install them with: apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq || return 1
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
  qv_generate_locales
}

# Locales that tests switch to (a decimal-comma locale for the number forms).
QV_LOCALES=(de_DE.UTF-8)

qv_generate_locales() {
  local l
  for l in "${QV_LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qix "$(echo "$l" | sed 's/UTF-8/utf8/')" && continue
    command -v localedef >/dev/null 2>&1 || return 0
    if [ "$(id -u)" -eq 0 ]; then
      localedef -i "${l%%.*}" -f "${l#*.}" "$l" 2>/dev/null || echo "warning: could not generate locale $l" >&2
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo -n localedef -i "${l%%.*}" -f "${l#*.}" "$l" 2>/dev/null || echo "warning: could not generate locale $l" >&2
    fi
  done
  return 0
}

# Locales that tests switch to besides C.UTF-8. Generating one needs root or
# sudo; without it the tests that need it skip with a message.
QV_TEST_LOCALES=(
  "en_US ISO-8859-1 en_US.ISO-8859-1"
  "de_DE UTF-8 de_DE.UTF-8"
  "ru_RU CP1251 ru_RU.CP1251"
  "ru_RU UTF-8 ru_RU.UTF-8"
)

qv_prepare_locales() {
  command -v localedef >/dev/null 2>&1 || return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || return 0
    sudo=(sudo -n)
  fi
  local entry input charmap name
  for entry in "${QV_TEST_LOCALES[@]}"; do
    read -r input charmap name <<<"$entry"
    LC_ALL="$name" locale charmap 2>/dev/null | grep -qx "$charmap" && continue
    "${sudo[@]}" localedef -i "$input" -f "$charmap" "$name" >/dev/null 2>&1 ||
      echo "note: could not generate locale $name; tests that need it skip" >&2
  done
  return 0
}

qv_environment() {
  export LC_ALL=C.UTF-8
  export TZ=UTC
  # Worktrees and clean clones beside each other share one compiler cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$QV_ROOT")}"
  export CCACHE_NOHASHDIR=1
}

# Memory one job may take, in MB, measured: a compile of the largest
# sources (1.1 GB under the sanitizers); a test program of the normal build
# and of the sanitizer build, the largest of those not over a large drawing
# (scripts/test_peaks.py measures them), and the largest over one, which
# CTest runs one at a time (the lock "qv_large_drawing", cmake/QvBuild.cmake);
# a fuzz target (its own limit).
QV_BUILD_MB=1024
QV_SANITIZE_BUILD_MB=1536
QV_TEST_MB=1024
QV_LARGE_TEST_MB=1400
QV_SANITIZE_TEST_MB=2304
QV_SANITIZE_LARGE_TEST_MB=3300
QV_FUZZ_MB=4096

# The folders of the process's memory cgroups as "MOUNT|FOLDER" lines, the
# hierarchy's mount point and the process's own folder in it, of cgroup v2
# and of v1's memory controller (QV_PROC stands for /proc).
qv_cgroup_folders() {
  local proc=${QV_PROC:-/proc}
  [ -r "$proc/self/cgroup" ] && [ -r "$proc/self/mountinfo" ] || return 0
  awk -v mountinfo="$proc/self/mountinfo" '
    BEGIN {
      while ((getline line < mountinfo) > 0) {
        n = split(line, f, " ")
        for (i = 7; i <= n && f[i] != "-"; i++)
          ;
        if (f[i + 1] == "cgroup2") {
          v2mount = f[5]; v2root = f[4]
        } else if (f[i + 1] == "cgroup" && ("," f[i + 3] ",") ~ /,memory,/) {
          v1mount = f[5]; v1root = f[4]
        }
      }
    }
    # A line is "ID:CONTROLLERS:PATH"; the path may hold colons.
    function folder(mount, root, path) {
      if (root != "/" && index(path, root) == 1)
        path = substr(path, length(root) + 1)
      return mount (path == "/" ? "" : path)
    }
    {
      id = $0; sub(/:.*/, "", id)
      rest = substr($0, length(id) + 2)
      controllers = rest; sub(/:.*/, "", controllers)
      path = substr(rest, length(controllers) + 2)
      if (id == "0" && controllers == "" && v2mount != "")
        print v2mount "|" folder(v2mount, v2root, path)
      else if (("," controllers ",") ~ /,memory,/ && v1mount != "")
        print v1mount "|" folder(v1mount, v1root, path)
    }' "$proc/self/cgroup"
}

# qv_cgroup_headroom <MB variable> <text variable>: the memory left to the
# process's memory cgroup in MB, of the tightest of it and its ancestors
# that have a limit: the limit less the usage, its file cache counted as
# free, since the kernel takes that back before it kills (v2 memory.max
# less memory.current, v1 memory.limit_in_bytes less memory.usage_in_bytes).
# Both stay empty without such a limit.
qv_cgroup_headroom() {
  local -n qv_headroom_mb=$1 qv_headroom_text=$2
  local qv_mount qv_folder qv_limit qv_usage qv_cache qv_left qv_name
  qv_headroom_mb=
  qv_headroom_text=
  while IFS='|' read -r qv_mount qv_folder; do
    [ -d "$qv_folder" ] || continue
    while :; do
      qv_limit=
      if [ -r "$qv_folder/memory.max" ] && [ -r "$qv_folder/memory.current" ]; then
        qv_limit=$(<"$qv_folder/memory.max")
        qv_usage=$(<"$qv_folder/memory.current")
        qv_cache=$(awk '$1 == "active_file" || $1 == "inactive_file" { s += $2 } END { printf "%.0f\n", s }' \
                     "$qv_folder/memory.stat" 2>/dev/null)
      elif [ -r "$qv_folder/memory.limit_in_bytes" ] && [ -r "$qv_folder/memory.usage_in_bytes" ]; then
        qv_limit=$(<"$qv_folder/memory.limit_in_bytes")
        qv_usage=$(<"$qv_folder/memory.usage_in_bytes")
        qv_cache=$(awk '$1 == "total_active_file" || $1 == "total_inactive_file" { s += $2 } END { printf "%.0f\n", s }' \
                     "$qv_folder/memory.stat" 2>/dev/null)
      fi
      # v1 writes "no limit" as the largest multiple of the page size.
      if [[ "$qv_limit" =~ ^[0-9]+$ ]] && [ "${#qv_limit}" -lt 19 ] && [[ "$qv_usage" =~ ^[0-9]+$ ]]; then
        qv_left=$(( (qv_limit - qv_usage + ${qv_cache:-0}) / 1048576 ))
        [ "$qv_left" -le $((qv_limit / 1048576)) ] || qv_left=$((qv_limit / 1048576))
        [ "$qv_left" -ge 0 ] || qv_left=0
        if [ -z "$qv_headroom_mb" ] || [ "$qv_left" -lt "$qv_headroom_mb" ]; then
          qv_name=${qv_folder#"$qv_mount"}
          qv_headroom_mb=$qv_left
          qv_headroom_text="cgroup ${qv_name:-/}: $qv_left MB left of its $((qv_limit / 1048576)) MB"
        fi
      fi
      [ "$qv_folder" != "$qv_mount" ] && [ "${qv_folder#"$qv_mount"/}" != "$qv_folder" ] || break
      qv_folder=${qv_folder%/*}
    done
  done < <(qv_cgroup_folders)
}

# qv_memory_bound <MB variable> <text variable>: the memory the jobs may take
# now, in MB: the host's available memory, or what the memory cgroup has
# left when that is less; the text names the one taken.
qv_memory_bound() {
  local -n qv_bound_mb=$1 qv_bound_text=$2
  local qv_host qv_cgroup_mb qv_cgroup_text
  qv_host=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' "${QV_PROC:-/proc}/meminfo" 2>/dev/null)
  qv_cgroup_headroom qv_cgroup_mb qv_cgroup_text
  if [ -n "$qv_cgroup_mb" ] && { [ -z "$qv_host" ] || [ "$qv_cgroup_mb" -lt "$qv_host" ]; }; then
    qv_bound_mb=$qv_cgroup_mb
    qv_bound_text="$qv_cgroup_text (the host has ${qv_host:-unknown} MB available)"
  elif [ -n "$qv_host" ]; then
    qv_bound_mb=$qv_host
    qv_bound_text="the host's $qv_host MB available${qv_cgroup_text:+ ($qv_cgroup_text)}"
  else
    qv_bound_mb=
    qv_bound_text="unknown"
  fi
}

# qv_jobs <variable> <what> <MB per job> [<MB of the largest job>]: sets the
# variable to the number of jobs to run at once: one a core, but no more
# than the memory bound holds (qv_memory_bound), the largest job (run one at
# a time) among the others; at least one, and QV_JOBS caps it further. It
# says which bound it took.
qv_jobs() {
  local -n qv_jobs_result=$1
  local qv_what=$2 qv_each=$3 qv_largest=${4:-$3} qv_cores qv_bound qv_text qv_taken qv_by qv_fits qv_note=
  qv_cores=$(nproc)
  qv_taken=$qv_cores
  qv_by="the cores"
  qv_memory_bound qv_bound qv_text
  if [ -n "$qv_bound" ]; then
    qv_fits=1
    if [ "$qv_bound" -ge "$qv_largest" ]; then
      qv_fits=$((1 + (qv_bound - qv_largest) / qv_each))
    else
      qv_note="; warning: less than the $qv_largest MB the largest job may take"
    fi
    if [ "$qv_fits" -lt "$qv_taken" ]; then
      qv_taken=$qv_fits
      qv_by="the memory"
    fi
  fi
  if [ -n "${QV_JOBS:-}" ] && [ "$QV_JOBS" -gt 0 ] 2>/dev/null && [ "$QV_JOBS" -lt "$qv_taken" ]; then
    qv_taken=$QV_JOBS
    qv_by="QV_JOBS"
  fi
  [ "$qv_taken" -ge 1 ] || qv_taken=1
  qv_jobs_result=$qv_taken
  local qv_sizes="$qv_each MB a job"
  [ "$qv_largest" = "$qv_each" ] || qv_sizes="$qv_each MB a job, $qv_largest MB the largest"
  echo "$qv_what: $qv_taken at once, bound by $qv_by ($qv_cores cores; memory: $qv_text; $qv_sizes$qv_note)"
}

# qv_build <preset>: configures and builds it, from any folder.
qv_build() {
  local preset=$1 each=$QV_BUILD_MB jobs
  [ "$preset" = default ] || [ "$preset" = clang ] || each=$QV_SANITIZE_BUILD_MB
  (cd "$QV_ROOT" && cmake --preset "$preset" >/dev/null) || return 1
  qv_jobs jobs "build jobs ($preset)" "$each"
  (cd "$QV_ROOT" && cmake --build --preset "$preset" --parallel "$jobs") || return 1
}
