# Shared by the setup scenarios (sourced). Builds on tests/e2e/e2e_lib.sh
# (its own Xvfb and wineserver, waits with timeouts, the app's driver) and
# adds, from ctest:
#   SETUP_EXE    QuorimoSetup.exe as built
#   SETUP_PROBE  setup_probe.exe, which reads shortcuts and registry values
#   QUORIMO_VERSION  the build's version number, major.minor.patch
# The scenarios share one Wine prefix and take turns on it; each starts by
# removing every shortcut and registry entry an install leaves, and works in
# fresh folders under its own E2E_WORK.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_lib.sh"
: "${SETUP_EXE:?}" "${SETUP_PROBE:?}" "${QUORIMO_VERSION:?}"

SETUP_LOG="$E2E_WORK/setup.log"

# Runs a Windows program of the scenario and checks its exit code.
expect_code() {
    local expected="$1" code=0
    shift
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$@" >>"$SETUP_LOG" 2>&1 </dev/null || code=$?
    [ "$code" = "$expected" ] || fail "$(basename "$1") ${*:2} ended with $code instead of $expected"
}
run_setup() {
    local expected="$1"
    shift
    expect_code "$expected" "$SETUP_EXE" "$@"
}

probe() { "$WINE_RUN" --prefix="$E2E_PREFIX" "$SETUP_PROBE" "$@" </dev/null || fail "probe: $* (exit code $?)"; }

# The prefix's own Desktop folder: a fresh prefix links it to $HOME, and a
# test must not put shortcuts there.
own_desktop() {
    local desktop
    for desktop in "$E2E_PREFIX"/drive_c/users/*/Desktop; do
        if [ -L "$desktop" ]; then
            rm "$desktop"
            mkdir "$desktop"
        fi
    done
}

# Every file and folder under $1 with its type and a file's size, one per
# line, sorted.
snapshot() {
    (cd "$1" && find . -mindepth 1 \( -type d -printf '%P|d\n' \) -o -printf '%P|%y|%s\n' | LC_ALL=C sort)
}

# The prefix's temporary folder (GetTempPath), where the uninstaller's copy goes.
temp_folder() {
    local folders=("$E2E_PREFIX"/drive_c/users/*/Temp)
    [ ${#folders[@]} = 1 ] && [ -d "${folders[0]}" ] || fail "no single temporary folder: ${folders[*]}"
    printf '%s' "${folders[0]}"
}

same_bytes() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

expect_equal() {
    [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
}

# The values of the uninstall entry, sorted by name: the registry does not
# promise to enumerate them in the order they were written. An InstallDate
# of today (or yesterday, for an install just before midnight) in the local
# time that Wine shares with this machine reads as "today".
uninstall_entry() {
    local today yesterday
    today="$(date +%Y%m%d)"
    yesterday="$(date -d yesterday +%Y%m%d)"
    probe uninstall-entry | sed -E "s/^InstallDate\|REG_SZ\|($today|$yesterday)\|nul\$/InstallDate|REG_SZ|today|nul/" |
        LC_ALL=C sort
}

# The values of the uninstall entry for install folder $1 (a Windows path),
# with the sizes of the embedded app and of the setup program, sorted.
expected_uninstall_entry() {
    local dir="$1" kilobytes major minor
    kilobytes=$((($(stat -c %s "$QUORIMO_EXE") + $(stat -c %s "$SETUP_EXE")) >> 10))
    IFS=. read -r major minor _ <<<"$QUORIMO_VERSION"
    printf '%s\n' \
        "DisplayName|REG_SZ|Quorimo|nul" \
        "DisplayVersion|REG_SZ|$QUORIMO_VERSION|nul" \
        "Publisher|REG_SZ|Quorimo|nul" \
        "DisplayIcon|REG_SZ|$dir\\quorimo.exe|nul" \
        "InstallLocation|REG_SZ|$dir|nul" \
        "UninstallString|REG_SZ|\"$dir\\uninstall.exe\" --uninstall|nul" \
        "QuietUninstallString|REG_SZ|\"$dir\\uninstall.exe\" --uninstall /S|nul" \
        "EstimatedSize|REG_DWORD|$kilobytes" \
        "NoModify|REG_DWORD|1" \
        "NoRepair|REG_DWORD|1" \
        "InstallDate|REG_SZ|today|nul" \
        "VersionMajor|REG_DWORD|$major" \
        "VersionMinor|REG_DWORD|$minor" | LC_ALL=C sort
}

# What a shortcut of the install in folder $1 (a Windows path) reads as.
expected_link() { printf '%s' "$1\\quorimo.exe|$1|Quorimo timer|"; }

# Starts the app installed in folder $1 on the data folder $2 (Linux paths)
# with a Round that has counted for over a second; its pid goes to APP_PID,
# and DATA names the data folder for the driver.
start_round_in_installed_app() {
    DATA="$(win_path "$2")"
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$1/quorimo.exe" --data-dir "$DATA" >>"$E2E_WORK/app.log" 2>&1 &
    APP_PID=$!
    APP_PIDS+=("$APP_PID")
    drive wait-window 20000 post-command 101 expect-state 1 3000 expect-field-min counted_now_ms 1200 5000
}

begin_setup() {
    begin
    own_desktop
    probe reset
}
