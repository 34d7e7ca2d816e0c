#!/usr/bin/env bash
# The History tab by pointer, by keys and through the screen reader: this
# week's bars, Monday's bar clicked lands on the Stats tab with Monday as
# its custom range and Monday's total; the Month view and a project filter
# are kept in settings.ini and read back after a restart; the chart's cells
# are read by a second process; on the keyboard, Page Up, Home and Enter on
# today's cell show today in the Stats tab.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/screen_reader_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
mkdir -p "$FOLDER"
printf 'id,name,deleted\n1,Alpha,0\n2,Beta,0\n' >"$FOLDER/projects.csv"
# The app reads the same local clock as date(1) here.
today="$(date +%F)"
monday="$(date -d "$today -$(($(date +%u) - 1)) days" +%F)"
day_number() { echo $(($(date -u -d "$1" +%s) / 86400)); }
printf '%s\n' 'start,end,seconds,project_id' \
    "${monday}T07:00:00,${monday}T07:30:00,1800,1" \
    "${monday}T08:00:00,${monday}T08:10:00,600,2" \
    "${today}T06:00:00,${today}T06:20:00,1200,1" >"$FOLDER/rounds.csv"
monday_total=2400 today_alpha=1200 today_total=1200 today_alpha_rounds=1
[ "$monday" = "$today" ] && monday_total=3600 today_alpha=3000 today_total=3600 today_alpha_rounds=2
start_app --data-dir "$DATA"
drive wait-window 20000 expect-foreground 5000

# By the pointer: the week of today, Monday's bar into the Stats tab.
click tab 2
drive expect-field tab 2 2000 expect-field history_view 0 1000 expect-field history_bar_count 7 1000 \
    expect-field history_span_first "$(day_number "$monday")" 1000 expect-field history_total_seconds 3600 1000
shot week
click history-week-bar 0
drive expect-field tab 1 2000 expect-field stats_period 8 1000 \
    expect-field stats_range_from "$(day_number "$monday")" 1000 \
    expect-field stats_range_to "$(day_number "$monday")" 1000 expect-field stats_total_seconds "$monday_total" 1000

# The Year view's months; then the Month view and Alpha alone, chosen from
# the filter's list: "All projects", "No project", "Alpha", "Beta".
press ctrl+Tab
drive expect-field tab 2 2000
click history-view 2
drive expect-field history_view 2 2000 expect-field history_bar_count 12 1000
shot year
click history-view 1
drive expect-field history_view 1 2000 expect-field history_span_first "$(day_number "$(date +%Y-%m-01)")" 1000
click history-filter
drive expect-field list_open 1 2000 expect-field list_kind 2 1000
shot filter-list
click list-row 2 4 2
drive expect-field list_open 0 2000 expect-field history_project 1 1000
shot month-alpha
# Ctrl+C: the month's days as a spreadsheet pastes them, today's with Alpha's time.
press ctrl+c
hms() { printf '%d:%02d:%02d' $(($1 / 3600)) $(($1 / 60 % 60)) $(($1 % 60)); }
month_first="$(date +%Y-%m-01)"
month_last="$(date -d "$month_first +1 month -1 day" +%F)"
clipboard_ok() {
    local text
    text="$(drive print-clipboard | tr -d '\r')"
    [ "$(head -n 1 <<<"$text")" = "$(printf 'Month\t%s\t%s\tAlpha' "$month_first" "$month_last")" ] &&
        [ "$(sed -n 2p <<<"$text")" = "$(printf 'Day\tTime\tRounds')" ] &&
        grep -qx "$(printf '%s\t%s\t%s' "$today" "$(hms "$today_alpha")" "$today_alpha_rounds")" <<<"$text"
}
wait_until 5 clipboard_ok || fail "clipboard: $(drive print-clipboard)"
expect_file_has "$FOLDER/settings.ini" '^history_view=1$' 5
expect_file_has "$FOLDER/settings.ini" '^history_project=1$' 5

# A second process reads the chart: today's cell with Alpha's figures.
dump="$E2E_WORK/tree.txt"
reader wait-window 5000 expect pagetab History 5000 dump >"$dump"
expect_in_dump "$dump" "^    pagetab 'History' = '' \[.*selected"
expect_in_dump "$dump" "^    combobox 'Projects shown' = 'Alpha' "
expect_in_dump "$dump" "^    pushbutton 'Month' = '' \[.*checked"
expect_in_dump "$dump" "^    list 'History' "
spoken_day="$(date -d "$today" '+%A, %B %-d')"
alpha_today="$([ "$today_alpha" = 3000 ] && echo '50 minutes, 2 Rounds' || echo '20 minutes, 1 Round')"
expect_in_dump "$dump" "^      listitem '$spoken_day, $alpha_today' "
expect_in_dump "$dump" "^    statictext '.*-day streak' "

# By keys: the list that had the focus is gone, so the first Tab shows it
# on the first tab; ten more reach the chart's cell of today, past the
# tabs, the views, the filter and the span buttons. Page Up shows the month
# before, Home this one again.
today_cell=$((259 + 10#$(date +%d)))
press Tab
drive expect-field focus_ring 1 2000 expect-field focus_control 1 1000
press Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
drive expect-field focus_control "$today_cell" 2000
shot month-focus
press Prior
drive expect-field history_span_first "$(day_number "$(date -d "$(date +%Y-%m-01) -1 month" +%F)")" 2000
press Home
drive expect-field history_span_first "$(day_number "$(date +%Y-%m-01)")" 2000 \
    expect-field focus_control "$today_cell" 1000
press Return
drive expect-field tab 1 2000 expect-field stats_range_from "$(day_number "$today")" 1000 \
    expect-field stats_total_seconds "$today_total" 1000

# The view and the filter after a restart.
drive post-command 103
expect_exit "$APP_PID" 10 0
start_app --data-dir "$DATA"
drive wait-window 20000 expect-field history_view 1 2000 expect-field history_project 1 1000
click tab 2
drive expect-field tab 2 2000 expect-field history_view 1 1000
drive post-command 103
expect_exit "$APP_PID" 10 0
finish
