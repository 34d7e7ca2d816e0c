#!/usr/bin/env bash
# A silent uninstall run from a copy of the setup program elsewhere removes
# the files, the install folder, its shortcuts and entries itself, before it
# ends, and starts no copy of itself. Without --delete-data the data stays;
# with it only the app's own files go (rounds, projects, settings and their
# .tmp files), so a shared folder keeps everything else and stays, while a
# folder of only the app's files goes too. A desktop shortcut to another
# program is never touched.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

FOLDER="$E2E_WORK/Quorimo"
DIR="$(win_path "$FOLDER")"
DATA_FOLDER="$E2E_WORK/shared data"
DATA_DIR="$(win_path "$DATA_FOLDER")"
mkdir -p "$DATA_FOLDER/sub"
for name in rounds.csv projects.csv settings.ini rounds.csv.tmp projects.csv.tmp settings.ini.tmp \
    pending-rounds.csv round-checkpoint.csv pending-rounds.csv.tmp round-checkpoint.csv.tmp notes.txt \
    sub/keep.txt rounds.csv.bak pending-rounds.csv.bak; do
    printf 'data of %s\n' "$name" >"$DATA_FOLDER/$name"
done
TEMP_FOLDER="$(temp_folder)"
temp_before="$(snapshot "$TEMP_FOLDER")"

run_setup 0 /S --dir "$DIR" --startup --no-desktop
probe write-link desktop 'C:\windows\notepad.exe'
data_before="$(snapshot "$DATA_FOLDER")"
run_setup 0 /S --uninstall --dir "$DIR" --data-dir "$DATA_DIR"
[ ! -e "$FOLDER" ] || fail "the install folder is still there: $(ls "$FOLDER")"
expect_equal "$(snapshot "$DATA_FOLDER")" "$data_before" "data folder without --delete-data"
expect_equal "$(probe link programs)" absent "Start-menu shortcut"
[[ "$(probe link desktop)" == 'C:\windows\notepad.exe|'* ]] || fail "the other program's desktop shortcut was touched"
expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
expect_equal "$(probe run-value)" absent "Run value"
expect_equal "$(snapshot "$TEMP_FOLDER")" "$temp_before" "temporary folder"
log "uninstall without --delete-data checked"

run_setup 0 /S --dir "$DIR"
run_setup 0 /S --uninstall --delete-data --dir "$DIR" --data-dir "$DATA_DIR"
expect_equal "$(snapshot "$DATA_FOLDER")" "$(printf '%s\n' 'notes.txt|f|18' 'rounds.csv.bak|f|23' \
    'pending-rounds.csv.bak|f|31' 'sub|d' 'sub/keep.txt|f|21' | LC_ALL=C sort)" "shared data folder after --delete-data"

ONLY_OURS="$E2E_WORK/Quorimo data"
mkdir -p "$ONLY_OURS"
printf 'start,end,seconds,project_id\n' >"$ONLY_OURS/rounds.csv"
printf 'minutes=30\n' >"$ONLY_OURS/settings.ini"
run_setup 0 /S --dir "$DIR"
run_setup 0 /S --uninstall --delete-data --dir "$DIR" --data-dir "$(win_path "$ONLY_OURS")"
[ ! -e "$ONLY_OURS" ] || fail "the emptied data folder is still there: $(ls -A "$ONLY_OURS")"
[ ! -e "$FOLDER" ] || fail "the install folder is still there"
finish
