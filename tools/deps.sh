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

# Configures build/PRESET when needed and builds it (or only the targets named), showing the
# whole output of both:
#   yarv_configure_build PRESET [TARGET...]
# With --progress first, as the scripts that build before they run call it, the output is kept
# back: a build with something to do says so ("building TARGETS in build/PRESET") and shows its
# progress (yarv_build_progress); one with nothing to do prints nothing; a failed step prints
# what it printed and returns its status.
yarv_configure_build() {
  local progress=0
  if [ "${1:-}" = "--progress" ]; then
    progress=1
    shift
  fi
  local preset="$1" announced=0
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
    local configure=(cmake --preset "$preset" -DYARV_TEST_SHARDS="$shards" -DYARV_DEBUG_LINES="$lines"
      -DYARV_UNITY="$unity" "${pch_args[@]}")
    if [ "$progress" = 1 ]; then
      echo "building ${*:-everything} in build/$preset: configuring it first"
      announced=1
      yarv_build_progress - configured "${configure[@]}" || return
    else
      "${configure[@]}" >/dev/null
    fi
    echo "$presets" >"build/$preset/presets.sha1"
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  local build=(cmake --build --preset "$preset" -j "${YARV_JOBS:-$(nproc)}" "${targets[@]}")
  if [ "$progress" = 0 ]; then
    "${build[@]}"
  elif [ "$announced" = 1 ]; then
    yarv_build_progress - built "${build[@]}"
  else
    yarv_build_progress "building ${*:-everything} in build/$preset" built "${build[@]}"
  fi
}

# Runs a configure or build command with its output (stdout and stderr) kept back:
#   yarv_build_progress INTRO DONE COMMAND...
# INTRO is printed once the command has something to do: at its first line that is neither
# ninja's check of the globbed folders nor "ninja: no work to do.", or once it has run for a
# second; "-": printed already. From then on its progress: on a terminal one line that updates
# each second (ninja's steps done of its count, the time, the step last finished), elsewhere a
# line every 5 s; at the end "  DONE in TIME". A command that fails has its output printed
# (less ninja's status lines of the steps that printed nothing) and its status returned.
yarv_build_progress() {
  local intro="$1" done_word="$2"
  shift 2
  local log status=0
  log=$(mktemp)
  # NINJA_STATUS: the status line this reads, whatever the caller's.
  { NINJA_STATUS="[%f/%t] " "$@" 2>&1; echo $? >"$log.status"; } |
    _yarv_progress_lines "$intro" "$done_word" "$log" || status=$?
  rm -f "$log" "$log.status"
  return "$status"
}

# The reading side of yarv_build_progress: INTRO DONE LOG, the output on stdin, the command's
# status in LOG.status at the end. Exits with that status.
_yarv_progress_lines() {
  local intro="$1" done_word="$2" log="$3"
  local tty=0 cols=80
  if [ -t 1 ]; then
    tty=1
    cols=$(tput cols 2>/dev/null || echo 80)
  fi
  local doing=building
  [ "$done_word" = configured ] && doing=configuring
  local status_re='^\[([0-9]+)/([0-9]+)\] (.*)$'
  local start now shown said=0 line partial="" steps="" step="" got text elapsed
  _yarv_now_ms start
  shown=$start
  [ "$intro" = - ] && said=1
  while :; do
    got=0
    if IFS= read -r -t 1 line; then
      line="$partial$line"
      partial=""
      got=1
    elif [ $? -gt 128 ]; then
      partial+="$line"  # a line cut by the timeout: its rest comes with the next read
    elif [ -n "$partial$line" ]; then
      line="$partial$line"  # the last line, without its newline
      partial=""
      got=1
    else
      break
    fi
    _yarv_now_ms now
    if [ "$got" = 1 ]; then
      printf '%s\n' "$line" >>"$log"
      if [[ "$line" =~ $status_re ]]; then
        steps="${BASH_REMATCH[1]}/${BASH_REMATCH[2]}"
        step="${BASH_REMATCH[3]}"
        [ "${BASH_REMATCH[1]}" = 0 ] || _yarv_progress_say
      elif [ "$line" != "ninja: no work to do." ]; then
        _yarv_progress_say
      fi
    fi
    [ "$said" = 0 ] && [ $((now - start)) -ge 1000 ] && _yarv_progress_say
    [ "$said" = 1 ] || continue
    elapsed=$(_yarv_elapsed $(((now - start) / 1000)))
    text="  $doing, $elapsed"
    [ -n "$steps" ] && text="  ${steps/\// of } steps done, $elapsed"
    if [ "$tty" = 1 ]; then
      [ -n "$step" ] && text+=": $step"
      printf '\r\033[K%s' "${text:0:$((cols - 1))}"
    elif [ $((now - shown)) -ge 5000 ]; then
      echo "$text"
      shown=$now
    fi
  done
  local status
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  [ "$said" = 1 ] && [ "$tty" = 1 ] && printf '\r\033[K'
  if [ "$status" != 0 ]; then
    awk '/^\[[0-9]+\/[0-9]+\] / { held = $0; next }
         /^ninja: / { print; next }
         { if (held != "") print held; held = ""; print }' "$log"
  elif [ "$said" = 1 ]; then
    _yarv_now_ms now
    echo "  $done_word in $(_yarv_elapsed $(((now - start) / 1000)))${steps:+, ${steps#*/} steps}"
  fi
  return "$status"
}

_yarv_progress_say() {  # of _yarv_progress_lines: INTRO, once
  if [ "$said" = 0 ]; then
    echo "$intro"
    said=1
    shown=$now
  fi
}

_yarv_now_ms() {  # sets the variable named $1 to the time in milliseconds
  local us=${EPOCHREALTIME/[.,]/}
  printf -v "$1" '%d' $((10#$us / 1000))
}

_yarv_elapsed() {  # seconds as "42 s" or "3 min 05 s"
  if [ "$1" -lt 60 ]; then
    echo "$1 s"
  else
    printf '%d min %02d s\n' $(($1 / 60)) $(($1 % 60))
  fi
}
