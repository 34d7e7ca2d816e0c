# Screen-reader helpers (sourced after e2e_lib.sh): a second process reads
# a window of class CLASS through IAccessible only (screen_reader) and
# presses its nodes with accDoDefaultAction; nothing is clicked. Also the
# app's scenario, run at the DPI the scenario began with.
: "${SCREEN_READER:?}"

# Console output of a Windows program ends its lines with CR LF.
read_window() {
    local class="$1"
    shift
    "$WINE_RUN" --prefix="$E2E_PREFIX" "$SCREEN_READER" --class "$class" "$@" | tr -d '\r'
    [ "${PIPESTATUS[0]}" = 0 ] || fail "screen reader of $class: $*"
}
reader() { read_window QuorimoWnd "$@"; }
popup_reader() { read_window QuorimoPopup "$@"; }

# The dump line of the first node of `role` named `name` in dump file $1.
dump_line() { grep -m 1 -E "^ *$2 '$3' " "$1" || fail "no $2 '$3' in the tree: $(cat "$1")"; }

# The node's screen rectangle (from accLocation) has its centre at the
# screen point "X Y" where a driver, from the layout at $DPI, puts the
# control's centre.
expect_placed() {
    local dump="$1" role="$2" name="$3" point="$4" line x y w h cx cy
    line="$(dump_line "$dump" "$role" "$name")"
    [[ "$line" =~ @(-?[0-9]+),(-?[0-9]+),([0-9]+),([0-9]+)$ ]] || fail "no location: $line"
    x="${BASH_REMATCH[1]}" y="${BASH_REMATCH[2]}" w="${BASH_REMATCH[3]}" h="${BASH_REMATCH[4]}"
    cx="${point% *}" cy="${point#* }"
    [ $((x + w / 2 - cx)) -ge -1 ] && [ $((x + w / 2 - cx)) -le 1 ] && [ $((y + h / 2 - cy)) -ge -1 ] &&
        [ $((y + h / 2 - cy)) -le 1 ] || fail "$role '$name' at $x,$y,${w}x$h, drawn around $cx,$cy"
}

expect_in_dump() { grep -qE -- "$2" "$1" || fail "the tree lacks /$2/: $(cat "$1")"; }

run_screen_reader_scenario() {
    FOLDER="$E2E_WORK/data"
    DATA="$(win_path "$FOLDER")"
    mkdir -p "$FOLDER"
    printf 'id,name,deleted\n1,Writing,0\n' >"$FOLDER/projects.csv"
    start_app --data-dir "$DATA" --round-seconds 600
    drive wait-window 20000 expect-foreground 5000

    local dump="$E2E_WORK/tree.txt"
    reader wait-window 5000 expect pagetab Timer 5000 dump >"$dump"
    expect_in_dump "$dump" "^    pagetab 'Timer' = '' \[.*selected"
    expect_in_dump "$dump" "^    pushbutton 'Start' "
    expect_in_dump "$dump" "^    statictext 'Time' = '10:00' "
    expect_in_dump "$dump" "^    combobox 'Project' = 'No project' \[.*collapsed"
    expect_in_dump "$dump" "^    pushbutton 'Finish' = '' \[unavailable"
    expect_placed "$dump" pagetab Stats "$(drive print-point tab 1)"
    expect_placed "$dump" pushbutton Start "$(drive print-point start)"
    expect_placed "$dump" combobox Project "$(drive print-point project)"
    reader expect-at pushbutton Start expect-at combobox Project expect-at pagetab Options check-navigation

    # A Round: start, pause, finish, by default actions alone.
    reader do pushbutton Start
    drive expect-state 1 3000
    reader expect pushbutton Pause 3000 expect-no-state pushbutton Finish unavailable 1000
    drive expect-field-min counted_now_ms 1500 5000
    reader do pushbutton Pause
    drive expect-state 2 3000
    reader expect pushbutton Resume 3000 do pushbutton Finish
    drive expect-state 0 3000
    expect_file_has "$FOLDER/rounds.csv" ",[1-9][0-9]*,0$" 5

    # An option, on the Options tab. The Start object a reader held is gone
    # there: it neither reads nor presses the option in its old place.
    reader hold pushbutton Start do pagetab Options expect-state pagetab Options selected 3000 \
        expect-held-gone 3000 dump >"$dump"
    expect_in_dump "$dump" "^    checkbutton 'Pause when idle' = '' \[checked"
    expect_in_dump "$dump" "^    spinbutton 'Round length' = '10 min' "
    expect_in_dump "$dump" "^      pushbutton 'Increase' "
    expect_placed "$dump" checkbutton "Pause when idle" "$(drive print-point option-row 1)"
    reader do checkbutton "Pause when idle" expect-no-state checkbutton "Pause when idle" checked 3000
    expect_file_has "$FOLDER/settings.ini" '^idle=0$' 5
    reader dump >"$dump"
    expect_in_dump "$dump" "^    spinbutton 'Idle after' = '[0-9]+ min' \[unavailable"

    # The Stats tab's parts.
    reader do pagetab Stats expect combobox Period 3000 dump >"$dump"
    expect_in_dump "$dump" "^    editabletext 'From' = '' \[unavailable"
    expect_in_dump "$dump" "^      outlineitem 'No project' = '[0-9]+:[0-9]{2}:[0-9]{2}' \[collapsed"

    # A project from the list; the focus comes back to the selector.
    reader do pagetab Timer expect combobox Project 3000 do combobox Project
    drive expect-field list_open 1 2000
    reader expect-state combobox Project expanded 2000 dump >"$dump"
    expect_in_dump "$dump" "^  list 'Project' "
    expect_in_dump "$dump" "^    listitem 'No project' = '' \[selected"
    expect_in_dump "$dump" "^      pushbutton 'Rename' "
    reader expect-at listitem Writing do listitem Writing
    drive expect-field current_project_id 1 2000 expect-field list_open 0 1000
    reader expect-value combobox Project Writing 2000 expect-focus combobox Project 2000
    expect_file_has "$FOLDER/settings.ini" '^project=1$' 5
    shot read-by-reader

    drive post-command 103
    expect_exit "$APP_PID" 10 0
}
