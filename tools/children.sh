# Sourced by tools/run, tools/tour and tools/soak: the processes a script starts, a stop signal
# passed on to them, and their exit status.
#
# yarv_start NAME CMD...   starts CMD in the background in a session of its own (a terminal's
#                          Ctrl-C then reaches only the script, which passes it on once); its pid
#                          in yarv_pid_NAME and in yarv_children
# yarv_start_main NAME CMD...  the same for the run's main process (the client, a tour): a stop
#                          signal goes to it
# yarv_pass_signals        from here on SIGINT and SIGTERM to the script go on to the main
#                          process while it runs (yarv_wait then sees it end); with none running
#                          the script exits 128 + N at once, its exit trap stopping the rest
# yarv_wait PID            waits for that child to end, through the signals passed on meanwhile;
#                          sets yarv_status to its exit status (128 + N for one a signal N ended);
#                          yarv_signalled names the last signal passed on (empty while none came)
# yarv_follow PID FILE     prints FILE as it grows while that child runs, and waits for the child
#                          as yarv_wait does; when the script's own output closes (a reader such
#                          as `| head -n 1` is done), the child is ended through its shutdown
#                          (SIGTERM) instead of running out its budget unread
# yarv_stop_children       SIGTERM to every child still running, then waits for each (what an
#                          exit trap calls)
yarv_children=()
yarv_main=
yarv_status=0
yarv_signalled=

yarv_start() {
  local name=$1
  shift
  setsid "$@" &
  printf -v "yarv_pid_$name" '%s' "$!"
  yarv_children+=("$!")
}

yarv_start_main() {
  yarv_start "$@"
  yarv_main=$!
}

yarv_pass() {
  yarv_signalled=$1
  if [ -n "$yarv_main" ] && kill -0 "$yarv_main" 2>/dev/null; then
    kill -s "$1" "$yarv_main" 2>/dev/null || true
    return 0  # a bare return in a trap takes the status the trap cut short
  fi
  exit $(($2 + 128))
}

yarv_pass_signals() {
  trap 'yarv_pass INT 2' INT
  trap 'yarv_pass TERM 15' TERM
}

yarv_wait() {
  local pid=$1 again
  while :; do
    yarv_status=0
    wait "$pid" || yarv_status=$?
    # A signal trapped meanwhile cuts the wait short (128 + N) while the child runs on; once it
    # is gone, the shell's record of it holds its own status.
    if ! kill -0 "$pid" 2>/dev/null; then
      again=0
      wait "$pid" 2>/dev/null || again=$?
      [ "$again" -ne 127 ] && yarv_status=$again
      break
    fi
  done
  [ "$pid" = "$yarv_main" ] && yarv_main=
  return 0
}

yarv_follow() {
  local pid=$1 file=$2 follower ended status
  # The follower ends with the child, or when a write to the closed output fails.
  tail -n +1 -f --pid="$pid" "$file" &
  follower=$!
  while kill -0 "$pid" 2>/dev/null; do
    ended=
    status=0
    # A signal trapped meanwhile cuts the wait short with `ended` unset.
    wait -n -p ended "$pid" "$follower" 2>/dev/null || status=$?
    if [ "${ended:-}" = "$follower" ]; then
      follower=
      kill -s TERM "$pid" 2>/dev/null || true
      break
    fi
    # The child itself: its status is taken here, so yarv_wait finds it gone.
    if [ "${ended:-}" = "$pid" ]; then
      yarv_status=$status
      [ "$pid" = "$yarv_main" ] && yarv_main=
      [ -n "$follower" ] && { wait "$follower" 2>/dev/null || true; }
      return 0
    fi
  done
  yarv_wait "$pid"
  [ -n "$follower" ] && { wait "$follower" 2>/dev/null || true; }
  return 0
}

yarv_stop_children() {
  local p
  for p in "${yarv_children[@]}"; do kill -s TERM "$p" 2>/dev/null || true; done
  for p in "${yarv_children[@]}"; do wait "$p" 2>/dev/null || true; done
}
