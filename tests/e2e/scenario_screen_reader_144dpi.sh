#!/usr/bin/env bash
# The main window as a screen reader reads and drives it, at 144 DPI: the
# locations follow the larger layout.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/screen_reader_lib.sh"
begin 144
run_screen_reader_scenario
finish
