#!/usr/bin/env bash
# The window keeps answering while its action runs: the action waits up to
# 8 s for an app that will not quit, yet every message sent to the window
# is answered within 200 ms, the window shows its working page, and a
# request to close it is kept until the action has ended (nothing was
# written: the app did not close). Closed while an install waits for a held
# quorimo.exe, the install still completes before the program ends. While
# the action runs, Windows is told why the session's end waits (through
# the setup built with a fake shell, as Wine forgets the reason), and when
# the session ends anyway the action ends within a bounded time, having
# written nothing.
source "$(dirname "$0")/setup_window_lib.sh"
: "${SETUP_PROBE:?}"

INSTALL="$E2E_WORK/Quorimo"
DIR="$(win_path "$INSTALL")"
probe() { "$WINE_RUN" --prefix="$E2E_PREFIX" "$SETUP_PROBE" "$@" </dev/null || fail "probe: $*"; }

begin
probe reset
# A "QuorimoWnd" window of a program at the installed app's path that
# ignores the quit command (the probe under the app's name).
mkdir -p "$INSTALL"
cp "$SETUP_PROBE" "$INSTALL/quorimo.exe"
"$WINE_RUN" --prefix="$E2E_PREFIX" "$INSTALL/quorimo.exe" hold-window "$(win_path "$E2E_WORK/ready")" \
    "$(win_path "$E2E_WORK/stop")" >>"$E2E_WORK/app.log" 2>&1 &
APP_PIDS+=($!)
wait_until 20 test -f "$E2E_WORK/ready" || fail "the stubborn window did not appear"
before="$(cd "$INSTALL" && ls -A)"

start_setup "$SETUP_EXE" --dir "$DIR"
sclick primary
sdrive expect-page 1 10000
sclick primary
answers="$(sdrive expect-answering 3000 200)"
log "$answers"
sdrive expect-page 6 0 expect-texts "Installing…" "This takes a few seconds."
sshot working
sdrive post-close
sdrive expect-answering 500 200 expect-page 6 0
sdrive expect-page 3 15000
setup_ended
[ "$(cd "$INSTALL" && ls -A)" = "$before" ] || fail "the install folder holds: $(ls -A "$INSTALL")"
[ "$(probe uninstall-entry)" = absent ] || fail "an uninstall entry was written"
touch "$E2E_WORK/stop"
log "the window answered throughout and closed only after the action"

# quorimo.exe held open for 1.5 s: the write is retried meanwhile, and a
# close asked for then waits for the whole install.
rm -f "$INSTALL/quorimo.exe" "$E2E_WORK/held"
printf 'an older app\n' >"$INSTALL/quorimo.exe"
"$WINE_RUN" --prefix="$E2E_PREFIX" "$SETUP_PROBE" hold-file "$DIR\\quorimo.exe" "$(win_path "$E2E_WORK/held")" \
    "$(win_path "$E2E_WORK/release")" 1500 >>"$E2E_WORK/app.log" 2>&1 &
APP_PIDS+=($!)
wait_until 20 test -f "$E2E_WORK/held" || fail "quorimo.exe was not held"
start_setup "$SETUP_EXE" --dir "$DIR"
sclick primary
sdrive expect-page 6 5000 post-close
setup_ended
cmp -s "$INSTALL/quorimo.exe" "$QUORIMO_EXE" || fail "quorimo.exe was not replaced"
cmp -s "$INSTALL/uninstall.exe" "$SETUP_EXE" || fail "uninstall.exe was not written"
[[ "$(probe uninstall-entry)" == *"InstallLocation|REG_SZ|$DIR|nul"* ]] || fail "no uninstall entry: $(probe uninstall-entry)"
[[ "$(probe link programs)" == "$DIR\\quorimo.exe|"* ]] || fail "no Start-menu shortcut: $(probe link programs)"
log "a close during a held write waited for the whole install"

# The session ends while the action waits for the stubborn app to quit.
rm -f "$E2E_WORK/ready" "$E2E_WORK/stop"
cp "$SETUP_PROBE" "$INSTALL/quorimo.exe"
"$WINE_RUN" --prefix="$E2E_PREFIX" "$INSTALL/quorimo.exe" hold-window "$(win_path "$E2E_WORK/ready")" \
    "$(win_path "$E2E_WORK/stop")" >>"$E2E_WORK/app.log" 2>&1 &
APP_PIDS+=($!)
wait_until 20 test -f "$E2E_WORK/ready" || fail "the stubborn window did not appear"
CONTROL="$E2E_WORK/shell"
: >"$CONTROL"
export QUORIMO_FAKE_SHELL="$(win_path "$CONTROL")"
before="$(cd "$INSTALL" && ls -l --time-style=+%s)"
start_setup "$FAKE_SETUP_EXE" --dir "$DIR"
sclick primary
sdrive expect-page 1 10000
sclick primary
sdrive expect-page 6 5000
expect_file_has "$CONTROL.log" '^shutdown-block Quorimo is being installed. This takes a few seconds.$' 3
sdrive end-session 5000
expect_file_has "$CONTROL.log" '^shutdown-unblock$' 3
sdrive expect-page 3 0 post-close
setup_ended
[ "$(cd "$INSTALL" && ls -l --time-style=+%s)" = "$before" ] || fail "the install folder changed: $(ls -l "$INSTALL")"
touch "$E2E_WORK/stop"
finish
