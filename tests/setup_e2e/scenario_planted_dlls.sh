#!/usr/bin/env bash
# A DLL planted under a system DLL's name beside a program never loads, with
# Wine told to prefer such native copies: not beside the downloaded setup
# program (silent and with its window), not beside the installed app while
# it runs, not in the temporary folder where the uninstaller's copy runs.
# First the control: a program that did not restrict its DLL search loads
# the planted copy from its own folder, so the check can see a load.
source "$(dirname "$0")/setup_lib.sh"
: "${PLANTED_DLL:?}"
begin_setup

NAMES=(dwmapi wtsapi32 uxtheme oleacc propsys windowscodecs)
overrides="$(IFS=,; echo "${NAMES[*]}")=n,b"
export WINEDLLOVERRIDES="$overrides"
TEMP_FOLDER="$(temp_folder)"
plant() {
    local name
    for name in "${NAMES[@]}"; do cp "$PLANTED_DLL" "$1/$name.dll"; done
}
unplant_temp() {
    local name
    for name in "${NAMES[@]}"; do rm -f "$TEMP_FOLDER/$name.dll" "$TEMP_FOLDER/$name.dll.loaded"; done
}
trap 'unplant_temp; stop_everything' EXIT
loads() { find "$E2E_WORK" "$TEMP_FOLDER" -name '*.dll.loaded' -printf '%P ' 2>/dev/null; }

DOWNLOAD="$E2E_WORK/Downloads"
mkdir -p "$DOWNLOAD"
cp "$SETUP_EXE" "$DOWNLOAD/QuorimoSetup.exe"
cp "$E2E_DRIVER" "$DOWNLOAD/driver.exe"
plant "$DOWNLOAD"
plant "$TEMP_FOLDER"
DATA="$(win_path "$E2E_WORK/data")"

expect_equal "$("$WINE_RUN" --prefix="$E2E_PREFIX" "$DOWNLOAD/driver.exe" --dir "$DATA" load-library dwmapi.dll)" \
    loaded "the control's load"
[ -f "$DOWNLOAD/dwmapi.dll.loaded" ] || fail "the control loaded a dwmapi.dll other than the planted one"
rm "$DOWNLOAD/dwmapi.dll.loaded" "$DOWNLOAD/driver.exe"
log "control: the planted copy loads where the search is not restricted"

FOLDER="$E2E_WORK/Apps/Quorimo"
DIR="$(win_path "$FOLDER")"
expect_code 0 "$DOWNLOAD/QuorimoSetup.exe" /S --dir "$DIR"
plant "$FOLDER"
"$WINE_RUN" --prefix="$E2E_PREFIX" "$FOLDER/quorimo.exe" --data-dir "$DATA" >>"$E2E_WORK/app.log" 2>&1 &
APP_PID=$!
APP_PIDS+=("$APP_PID")
drive wait-window 20000 post-session 7 post-session 8 expect-field session_locked 0 3000 post-command 103
expect_exit "$APP_PID" 15 0
expect_equal "$(loads)" "" "planted DLLs loaded by the setup program or the app"

"$WINE_RUN" --prefix="$E2E_PREFIX" "$DOWNLOAD/QuorimoSetup.exe" >>"$SETUP_LOG" 2>&1 &
setup_pid=$!
APP_PIDS+=("$setup_pid")
drive close-class QuorimoSetup 20000
wait_until 15 process_gone "$setup_pid" || fail "the setup window did not close"
expect_equal "$(loads)" "" "planted DLLs loaded by the setup window"

expect_code 0 "$FOLDER/uninstall.exe" /S
uninstalled() { [ ! -e "$FOLDER/uninstall.exe" ] && [ -z "$(find "$TEMP_FOLDER" -maxdepth 1 -name '*.exe')" ]; }
wait_until 15 uninstalled || fail "the uninstaller or its copy is still there"
expect_equal "$(loads)" "" "planted DLLs loaded by the uninstaller or its temporary copy"
finish
