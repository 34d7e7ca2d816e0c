#!/usr/bin/env bash
# Every path an install writes is checked before it writes any: with an
# install folder of 246 or 247 characters quorimo.exe would still fit but
# uninstall.exe would not, and the install fails with 1 having created
# nothing at all; at 245 characters it installs completely and uninstalls.
source "$(dirname "$0")/setup_lib.sh"
begin_setup

ROOT="$E2E_WORK/long"
mkdir -p "$ROOT"
# A Windows folder path of exactly $1 characters under $ROOT, in parts of at
# most 100 characters.
long_dir() {
    local path
    path="$(win_path "$ROOT")"
    while [ ${#path} -lt "$1" ]; do
        local left=$(($1 - ${#path} - 1))
        [ $left -gt 100 ] && left=100
        path="$path\\$(printf '%*s' "$left" '' | tr ' ' q)"
    done
    printf '%s' "$path"
}

before="$(snapshot "$ROOT")"
for length in 246 247; do
    dir="$(long_dir $length)"
    [ ${#dir} = $length ] || fail "built a folder of ${#dir} characters, not $length"
    run_setup 1 /S --dir "$dir"
    expect_equal "$(snapshot "$ROOT")" "$before" "what an install into $length characters left"
    expect_equal "$(probe uninstall-entry)" absent "uninstall entry"
    expect_equal "$(probe link programs)" absent "Start-menu shortcut"
done
log "246 and 247 characters install nothing"

dir="$(long_dir 245)"
folder="$ROOT/${dir#"$(win_path "$ROOT")\\"}"
folder="${folder//\\//}"
run_setup 0 /S --dir "$dir"
same_bytes "$folder/quorimo.exe" "$QUORIMO_EXE"
same_bytes "$folder/uninstall.exe" "$SETUP_EXE"
expect_equal "$(uninstall_entry)" "$(expected_uninstall_entry "$dir")" "uninstall entry"
run_setup 0 /S --uninstall --dir "$dir"
[ ! -e "$folder" ] || fail "the install folder of 245 characters is still there"
finish
