# Sourced by the tools: installs the Debian packages the build needs, only those absent.
YARV_PACKAGES=(cmake ninja-build ccache g++ clang libclang-rt-14-dev lld pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.3-dev libprotobuf-dev protobuf-compiler nlohmann-json3-dev zlib1g-dev libminizip-dev
  libasio-dev libcpp-httplib-dev libssl-dev libcli11-dev ncompress python3)

yarv_install_deps() {
  local missing=()
  local p
  for p in "${YARV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# ccache shares its hits between checkouts: paths below the checkout are hashed relative to it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

yarv_configure_build() {  # $1 = preset, then optional targets
  local preset="$1"
  shift
  # YARV_TEST_SHARDS=N runs each test binary as N ctest tests (see CMakeLists.txt); unset: one
  # ctest test per test case.
  # YARV_DEBUG_LINES=1: debug information of line tables only (what CI builds).
  # YARV_PCH=0 or 1: precompiled headers off or on, whatever the preset says (a worktree at
  # another path shares the compiler cache only without them).
  # YARV_UNITY=0 or 1: the client and the engine compiled in batches of units or not (off
  # unless set; CI sets it).
  local shards="${YARV_TEST_SHARDS:-0}" cached=0 lines=OFF cached_lines=OFF pch_args=() unity=OFF
  [ "${YARV_DEBUG_LINES:-0}" = 1 ] && lines=ON
  case "${YARV_PCH:-}" in
    "") ;;
    0) pch_args=(-DYARV_PCH=OFF) ;;
    1) pch_args=(-DYARV_PCH=ON) ;;
    *) echo "YARV_PCH: 0 or 1, not ${YARV_PCH}" >&2; return 2 ;;
  esac
  case "${YARV_UNITY:-0}" in
    0) ;;
    1) unity=ON ;;
    *) echo "YARV_UNITY: 0 or 1, not ${YARV_UNITY}" >&2; return 2 ;;
  esac
  if [ -f "build/$preset/CMakeCache.txt" ]; then
    cached=$(sed -n 's/^YARV_TEST_SHARDS:STRING=//p' "build/$preset/CMakeCache.txt")
    cached_lines=$(sed -n 's/^YARV_DEBUG_LINES:BOOL=//p' "build/$preset/CMakeCache.txt")
  fi
  # A changed preset file (a compiler, a flag), YARV_PCH or YARV_UNITY configures the build afresh.
  local presets
  presets="$(sha1sum CMakePresets.json | cut -d' ' -f1) pch=${YARV_PCH:-} unity=$unity"
  if [ -f "build/$preset/CMakeCache.txt" ] && [ "$(cat "build/$preset/presets.sha1" 2>/dev/null)" != "$presets" ]; then
    rm -rf "build/$preset/CMakeCache.txt" "build/$preset/CMakeFiles"
  fi
  if [ ! -f "build/$preset/build.ninja" ] || [ ! -f "build/$preset/CMakeCache.txt" ] || [ "${cached:-0}" != "$shards" ] ||
     [ "${cached_lines:-OFF}" != "$lines" ]; then
    cmake --preset "$preset" -DYARV_TEST_SHARDS="$shards" -DYARV_DEBUG_LINES="$lines" -DYARV_UNITY="$unity" \
      "${pch_args[@]}" >/dev/null
    echo "$presets" >"build/$preset/presets.sha1"
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build --preset "$preset" -j "${YARV_JOBS:-$(nproc)}" "${targets[@]}"
}
