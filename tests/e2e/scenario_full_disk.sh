#!/usr/bin/env bash
# The data folder on a small tmpfs filled to the last byte: a Round that
# ends can be written neither to rounds.csv nor to the pending file. No
# fragment of its row stays in rounds.csv; the title says the Round is not
# saved, and the user's close asks whether to try again. Once space is
# freed, "Try again" writes the row exactly once and the app ends.
# Mounting needs root, as CI has; elsewhere the scenario is skipped.
source "$(dirname "$0")/e2e_lib.sh"

MOUNT="$E2E_WORK/small"
mkdir -p "$MOUNT"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=64k tmpfs "$MOUNT" 2>/dev/null; then
    echo "SKIP: mounting a tmpfs needs root"
    exit 77
fi
cleanup_mount() { stop_everything; umount "$MOUNT" 2>/dev/null || true; }
trap cleanup_mount EXIT
begin

FOLDER="$MOUNT/data"
mkdir -p "$FOLDER"
# rounds.csv ends exactly at a page boundary, so that one more byte needs a
# page the full disk no longer has; its last line is cut there, a damaged
# line that stays as it is and that the new row must not join.
{
    printf 'start,end,seconds,project_id\n'
    for i in $(seq 1 100); do printf '2024-03-01T09:00:00,2024-03-01T09:30:00,1800,0\n'; done
} >"$FOLDER/rounds.csv"
truncate -s 4096 "$FOLDER/rounds.csv"
printf 'id,name,deleted\n' >"$FOLDER/projects.csv"
DATA="$(win_path "$FOLDER")"
start_app --data-dir "$DATA" --round-seconds 2
drive wait-window 20000 expect-field round_length_ms 2000 1000
cp "$FOLDER/rounds.csv" "$E2E_WORK/rounds-before.csv"
dd if=/dev/zero of="$MOUNT/filler" bs=4096 2>/dev/null || true
[ "$(df --output=avail -B1 "$MOUNT" | tail -n 1 | tr -d ' ')" = 0 ] || fail "the tmpfs is not full"

drive post-command 101 expect-state 1 3000 expect-state 3 6000
drive expect-field pending_count 1 3000 expect-field pending_reason 2 1000 expect-field pending_file_current 0 1000
drive expect-title-contains "1 Round not saved" 2000
cmp -s "$FOLDER/rounds.csv" "$E2E_WORK/rounds-before.csv" || fail "rounds.csv changed on the full disk"
[ ! -e "$FOLDER/pending-rounds.csv" ] || fail "a pending file on the full disk: $(cat "$FOLDER/pending-rounds.csv")"
ls "$FOLDER" | grep -q '\.tmp$' && fail "a temporary file is left: $(ls "$FOLDER")"

drive post-close
drive expect-field confirm_kind 3 3000
shot full-disk-quit
click confirm-ok  # "Try again" on the still full disk: the question stays
drive expect-field confirm_kind 3 2000 expect-field pending_count 1 1000
rm -f "$MOUNT/filler"
click confirm-ok
expect_exit "$APP_PID" 15 0
[ "$(wc -l <"$FOLDER/rounds.csv")" = 2 ] && fail "the row was not written"
head -c 4096 "$FOLDER/rounds.csv" | cmp -s - "$E2E_WORK/rounds-before.csv" || fail "the old bytes of rounds.csv changed"
[ "$(tail -c +4097 "$FOLDER/rounds.csv" | grep -c ',2,0$')" = 1 ] ||
    fail "after the old bytes: '$(tail -c +4097 "$FOLDER/rounds.csv")'"
[ ! -e "$FOLDER/pending-rounds.csv" ] || fail "the pending file is still there"
finish
