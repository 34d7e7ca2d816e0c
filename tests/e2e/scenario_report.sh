#!/usr/bin/env bash
# quorimo.exe --report as a script runs it, with no app running: every
# grouping in every form over a log with names beyond ASCII and with a comma
# and quotes, a Round past midnight, an unknown project id, a line that is
# no row and pending Rounds (one of them logged already), read back by
# Python's csv and json modules; the project totals equal the sums of the
# fixture's rows per project, as the Stats tab adds them; the exit codes of
# a wrong command line, a project that is not there and a data folder that
# is not there; and the data folder is left exactly as it was, with no file
# made in it.
source "$(dirname "$0")/e2e_lib.sh"
begin

FOLDER="$E2E_WORK/data"
DATA="$(win_path "$FOLDER")"
TODAY="$(date +%Y-%m-%d)"
mkdir -p "$FOLDER"
printf 'id,name,deleted\n1,Alpha,0\n2,"Café, ""Z""",0\n3,日本 Über,0\n' >"$FOLDER/projects.csv"
cat >"$FOLDER/rounds.csv" <<ROWS
start,end,seconds,project_id
2026-11-30T09:00:00,2026-11-30T09:25:00,1500,1
2026-12-01T23:50:00,2026-12-02T00:20:00,1800,2
2026-12-02T10:00:00,2026-12-02T10:10:00,600,0
2026-12-02T11:00:00,2026-12-02T11:30:00,1800,9
not,a,row
2026-12-03T08:00:00,2026-12-03T08:20:00,1200,3
${TODAY}T00:00:05,${TODAY}T00:05:05,300,3
ROWS
# The second pending Round is in rounds.csv already (a hand-over cut short): it counts once.
printf 'start,end,seconds,project_id\n2026-12-03T09:00:00,2026-12-03T09:40:00,2400,2\n2026-11-30T09:00:00,2026-11-30T09:25:00,1500,1\n' \
    >"$FOLDER/pending-rounds.csv"

# Every file's name, size, time and bytes: what must not change.
folder_state() { (cd "$1" && find . -printf '%p %s %T@\n' | sort && cat ./*) | sha256sum; }
BEFORE="$(folder_state "$FOLDER")"

# Checks one report's output file against the fixture with Python:
# check.py FORMAT GROUPING FROM TO [PROJECT]
CHECK="$E2E_WORK/check.py"
cat >"$CHECK" <<'PY'
import csv, io, json, re, sys
from collections import defaultdict

form, by, first, last = sys.argv[1:5]
only = sys.argv[5] or None
folder, output = sys.argv[6], sys.argv[7]
names = {0: "No project"}
with open(folder + "/projects.csv", encoding="utf-8", newline="") as f:
    for row in list(csv.reader(f))[1:]:
        names[int(row[0])] = row[1]
rounds = []
for name in ("rounds.csv", "pending-rounds.csv"):
    with open(folder + "/" + name, encoding="utf-8") as f:
        for line in f.read().splitlines()[1:]:
            fields = line.split(",")
            if len(fields) != 4 or not re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d", fields[0]):
                continue
            project = names.get(int(fields[3]), "No project")
            if name == "pending-rounds.csv" and any(r[:3] == (fields[0], fields[1], int(fields[2])) for r in rounds):
                continue
            rounds.append((fields[0], fields[1], int(fields[2]), project))
# A Round counts on the day it started.
kept = [r for r in rounds if (first == "-" or first <= r[0][:10] <= last) and (only is None or r[3] == only)]
per_project = defaultdict(int)
per_day = defaultdict(int)
for start, end, seconds, project in kept:
    per_project[project] += seconds
    per_day[(start[:10], project)] += seconds
total = sum(per_project.values())
stats_order = sorted(per_project.items(), key=lambda item: (-item[1], item[0].lower()))

text = open(output, "rb").read().decode("utf-8")
def expect(got, want, what):
    if got != want:
        sys.exit(f"{form} by {by}: {what}: {got!r} instead of {want!r}")

if form == "json":
    document = json.loads(text)
    expect(document["by"], by, "grouping")
    expect(document["total_seconds"], total, "total")
    rows = document["rows"]
    if by == "project":
        expect([(r["project"], r["seconds"]) for r in rows], stats_order, "project lines")
    elif by == "day":
        expect(sorted((r["date"], r["project"], r["seconds"]) for r in rows),
               sorted((d, p, s) for (d, p), s in per_day.items()), "day lines")
    else:
        expect([(r["start"], r["end"], r["seconds"], r["project"]) for r in rows], sorted(kept), "Rounds")
elif form == "csv":
    expect(text.count("\r\n"), text.count("\n"), "CRLF line ends")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    header, rows = rows[0], rows[1:]
    if by == "project":
        expect(header, ["project", "seconds"], "header")
        expect(rows[-1], ["Total", str(total)], "Total line")
        expect([(r[0], int(r[1])) for r in rows[:-1]], stats_order, "project lines")
    elif by == "day":
        expect(header, ["date", "project", "seconds"], "header")
        expect(sorted((r[0], r[1], int(r[2])) for r in rows),
               sorted((d, p, s) for (d, p), s in per_day.items()), "day lines")
    else:
        expect(header, ["start", "end", "seconds", "project"], "header")
        expect([(r[0], r[1], int(r[2]), r[3]) for r in rows], sorted(kept), "Rounds")
else:
    lines = text.split("\r\n")
    expect(lines[-1], "", "a last line end")
    total_text = "%d:%02d:%02d" % (total // 3600, total // 60 % 60, total % 60)
    expect(re.sub(" +", " ", lines[-2]), "Total " + total_text, "Total line")
    lines = lines[2:-2]
    count = {"project": len(per_project), "day": len(per_day), "round": len(kept)}[by]
    expect(len(lines), count, "line count")
    for project, seconds in per_project.items():
        if by == "project":
            expect(any(l.startswith(project + " ") and l.endswith(" %d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)) for l in lines), True, project)
PY

# report FORMAT GROUPING FROM TO [PROJECT]: the report of the fixture's
# days FROM to TO ("-" for all time), checked against the fixture.
report() {
    local form="$1" by="$2" from="$3" to="$4" period=(--from "$3" --to "$4") only=()
    [ "$from" = - ] && period=(--period all-time)
    [ $# -ge 5 ] && only=(--project "$5")
    expect_quorimo 0 --report "${period[@]}" --by "$by" --format "$form" "${only[@]}" --data-dir "$DATA"
    [ -z "$ERR" ] || fail "report $*: $ERR"
    python3 "$CHECK" "$form" "$by" "$from" "$to" "${5:-}" "$FOLDER" "$E2E_WORK/out" || fail "report $*"
}

log "every grouping in every form"
for form in text csv json; do
    for by in project day round; do
        report "$form" "$by" 2026-12-01 2026-12-03
        report "$form" "$by" - -
    done
done

log "one project, by its name in other letter case"
report json project - - "Café, \"Z\""
report csv round 2026-11-01 2026-12-31 "Café, \"Z\""
expect_quorimo 0 --report --period all-time --format json --project "  café, \"z\"  " --data-dir "$DATA"
[[ "$OUT" == *'"total_seconds":4200}' ]] || fail "a name in other case: $OUT"

log "this week, the default, holds today's Round"
expect_quorimo 0 --report --format csv --data-dir "$DATA"
[[ "$OUT" == *$'\n''日本 Über,'* ]] || fail "this week: $OUT"

log "exit codes"
expect_quorimo 2 --report --from 2026-12-01 --data-dir "$DATA"
[ -z "$OUT" ] && [[ "$ERR" == "Not understood: --from"*Usage:*--report* ]] || fail "--from alone: $OUT / $ERR"
expect_quorimo 2 --report --period today --from 2026-12-01 --to 2026-12-02 --data-dir "$DATA"
expect_quorimo 2 --report --from 2026-12-02 --to 2026-12-01 --data-dir "$DATA"
expect_quorimo 2 --report --by week --data-dir "$DATA"
[[ "$ERR" == "Not understood: --by week"* ]] || fail "a grouping it does not know: $ERR"
expect_quorimo 4 --report --project Nope --data-dir "$DATA"
[ -z "$OUT" ] && [ "$ERR" = 'There is no project named "Nope".' ] || fail "no such project: $OUT / $ERR"
expect_quorimo 6 --report --data-dir "$DATA\\missing"
[ -z "$OUT" ] && [[ "$ERR" == 'The data folder "'*'missing" does not exist.' ]] || fail "no folder: $OUT / $ERR"
[ ! -e "$FOLDER/missing" ] || fail "the report made the missing folder"
expect_quorimo 0 --help
[[ "$OUT" == *"--report"* ]] || fail "--help does not name --report"

log "the data folder is as it was, and an empty one stays empty"
[ "$(folder_state "$FOLDER")" = "$BEFORE" ] || fail "the report changed the data folder"
mkdir -p "$E2E_WORK/empty"
expect_quorimo 0 --report --period all-time --format json --data-dir "$(win_path "$E2E_WORK/empty")"
[[ "$OUT" == *'"rows":[],"total_seconds":0}' ]] || fail "an empty folder: $OUT"
[ -z "$(ls -A "$E2E_WORK/empty")" ] || fail "the report made files: $(ls -A "$E2E_WORK/empty")"
finish
