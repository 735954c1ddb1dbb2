# Shared set-up of scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev
          googletest libgtest-dev libgmock-dev libbenchmark-dev libcgal-dev
          fonts-dejavu-core clang clang-tidy clang-format lld desktop-file-utils
          shared-mime-info xvfb bindfs rclone xfsprogs dosfstools samba smbnetfs)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Compiler warnings are errors in the project's own checks (scripts/test, scripts/test-sanitize,
# CI), not in other builds: a configured build folder that lacks it is given it.
warnings_as_errors() {
  grep -q '^CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=ON$' "$1/CMakeCache.txt" ||
    cmake -S "$ROOT" -B "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL=ON >/dev/null
}

# configure_and_build [--checks] [TARGET]: configures build/ once, then builds TARGET (default:
# everything). --checks: warnings are errors (and stay so in build/).
configure_and_build() {
  local checks=false
  if [ "${1:-}" = --checks ]; then
    checks=true
    shift
  fi
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  if $checks; then warnings_as_errors "$BUILD"; fi
  cmake --build "$BUILD" -j "$(nproc)" ${1:+--target "$1"}
}
