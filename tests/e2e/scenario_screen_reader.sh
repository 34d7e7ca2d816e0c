#!/usr/bin/env bash
# The main window as a screen reader reads and drives it, at 96 DPI.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/screen_reader_lib.sh"
begin 96
run_screen_reader_scenario
finish
