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
# sources (1.1 GB under the sanitizers), a test program of the sanitizer
# build over the largest shared drawing (2.2 GB), one of the normal build,
# a fuzz target (its own limit).
QV_BUILD_MB=1024
QV_SANITIZE_BUILD_MB=1536
QV_TEST_MB=1024
QV_SANITIZE_TEST_MB=2304
QV_FUZZ_MB=4096

# qv_jobs <variable> <what> <MB per job>: sets the variable to the number
# of jobs to run at once, one a core but no more than the memory available
# now holds (at least one; QV_JOBS caps it further), and says so.
qv_jobs() {
  local -n qv_jobs_result=$1
  local qv_what=$2 qv_each=$3 qv_cores qv_available qv_taken
  qv_cores=$(nproc)
  qv_taken=$qv_cores
  qv_available=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null)
  if [ -n "$qv_available" ] && [ $((qv_available / qv_each)) -lt "$qv_taken" ]; then
    qv_taken=$((qv_available / qv_each))
  fi
  if [ -n "${QV_JOBS:-}" ] && [ "$QV_JOBS" -gt 0 ] 2>/dev/null && [ "$QV_JOBS" -lt "$qv_taken" ]; then
    qv_taken=$QV_JOBS
  fi
  [ "$qv_taken" -ge 1 ] || qv_taken=1
  qv_jobs_result=$qv_taken
  echo "$qv_what: $qv_taken at once ($qv_cores cores, ${qv_available:-unknown} MB of memory available, $qv_each MB a job)"
}

# qv_build <preset>: configures and builds it, from any folder.
qv_build() {
  local preset=$1 each=$QV_BUILD_MB jobs
  [ "$preset" = default ] || each=$QV_SANITIZE_BUILD_MB
  (cd "$QV_ROOT" && cmake --preset "$preset" >/dev/null) || return 1
  qv_jobs jobs "build jobs ($preset)" "$each"
  (cd "$QV_ROOT" && cmake --build --preset "$preset" --parallel "$jobs") || return 1
}
