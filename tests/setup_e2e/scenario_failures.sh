#!/usr/bin/env bash
# Failures of a silent run and what they leave: an installed app that does
# not quit within the wait gives exit code 2 and nothing is written; an
# install folder that cannot be made gives 1, and so does a damaged app in
# the setup program, before anything is written; a quorimo.exe held open for a
# moment is retried until it can be written, and one held past all retries
# fails the uninstall with 1 before anything else is removed.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

# A "QuorimoWnd" window of a program at the installed app's path that
# ignores the quit command (the probe under the app's name).
STUCK="$E2E_WORK/stuck"
mkdir -p "$STUCK"
cp "$SETUP_PROBE" "$STUCK/quorimo.exe"
"$WINE_RUN" --prefix="$E2E_PREFIX" "$STUCK/quorimo.exe" hold-window "$(win_path "$E2E_WORK/ready")" \
    "$(win_path "$E2E_WORK/stop")" >>"$SETUP_LOG" 2>&1 &
holder_pid=$!
APP_PIDS+=("$holder_pid")
wait_until 20 test -f "$E2E_WORK/ready" || fail "the stubborn window did not appear"
before="$(snapshot "$STUCK")"
run_setup 2 /S --dir "$(win_path "$STUCK")"
expect_equal "$(snapshot "$STUCK")" "$before" "folder of the app that did not close"
same_bytes "$STUCK/quorimo.exe" "$SETUP_PROBE"
expect_equal "$(probe link programs)" absent "Start-menu shortcut"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
touch "$E2E_WORK/stop"
expect_exit "$holder_pid" 10 0
log "exit code 2 checked"

printf 'not a folder\n' >"$E2E_WORK/blocker"
run_setup 1 /S --dir "$(win_path "$E2E_WORK/blocker/Quorimo")"
run_setup 1 /S --dir "$(win_path "$E2E_WORK/blocker")"
expect_equal "$(cat "$E2E_WORK/blocker")" "not a folder" "the file in the way"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"

# A setup program whose carried app is damaged (one byte of its packed
# stream changed, the resource read with pefile) installs nothing and fails.
DAMAGED="$E2E_WORK/damaged/QuorimoSetup.exe"
mkdir -p "$(dirname "$DAMAGED")"
/usr/bin/python3 - "$SETUP_EXE" "$DAMAGED" <<'PY' || fail "the setup program could not be damaged"
import sys
import pefile
pe = pefile.PE(sys.argv[1])
data = bytearray(pe.__data__)
rcdata = next(e for e in pe.DIRECTORY_ENTRY_RESOURCE.entries if e.id == 10)
entry = next(e for e in rcdata.directory.entries if e.id == 1).directory.entries[0].data.struct
offset = pe.get_offset_from_rva(entry.OffsetToData) + entry.Size // 2
data[offset] ^= 0x20
open(sys.argv[2], "wb").write(data)
PY
expect_code 1 "$DAMAGED" /S --dir "$(win_path "$E2E_WORK/from-damaged")"
[ ! -e "$E2E_WORK/from-damaged" ] || fail "a damaged setup program wrote $(ls -R "$E2E_WORK/from-damaged")"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
log "a damaged payload fails the install"

FOLDER="$E2E_WORK/Quorimo"
DIR="$(win_path "$FOLDER")"
run_setup 0 /S --dir "$DIR"
# Holds quorimo.exe open with no sharing for $1 ms, or until the file
# "release" appears.
hold_app_file() {
    rm -f "$E2E_WORK/held" "$E2E_WORK/release"
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$SETUP_PROBE" hold-file "$DIR\\quorimo.exe" "$(win_path "$E2E_WORK/held")" \
        "$(win_path "$E2E_WORK/release")" "$1" >>"$SETUP_LOG" 2>&1 &
    holder_pid=$!
    APP_PIDS+=("$holder_pid")
    wait_until 20 test -f "$E2E_WORK/held" || fail "quorimo.exe was not held"
}
printf 'an older app\n' >"$FOLDER/quorimo.exe"
hold_app_file 1500
run_setup 0 /S --dir "$DIR"
same_bytes "$FOLDER/quorimo.exe" "$QUORIMO_EXE"
expect_exit "$holder_pid" 10 0

entry="$(uninstall_entry)"
hold_app_file 30000
run_setup 1 /S --uninstall --dir "$DIR"
touch "$E2E_WORK/release"
expect_exit "$holder_pid" 10 0
expect_equal "$(ls "$FOLDER")" "$(printf 'quorimo.exe\nuninstall.exe')" "install folder after the failed uninstall"
expect_equal "$(probe link programs)" "$(expected_link "$DIR")" "Start-menu shortcut"
expect_equal "$(uninstall_entry)" "$entry" "uninstall entry"
finish
