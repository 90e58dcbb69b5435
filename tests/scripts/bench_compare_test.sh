#!/usr/bin/env bash
# The comparison of bench-targets with a base, over two stand-ins for vantorin-bench: it runs the two builds in turn,
# holds medians, not single runs, to the base's, fails on a time 10 % above it or on a draw call more, and lets a
# smaller difference pass.
set -euo pipefail
script=$(dirname "$0")/../../scripts/bench-targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in that lists and "runs" the benchmarks of its plan: each run's times are the plan's, times the factor of
# that run; it notes each run in the order file.
mkdir "$work/this" "$work/base"
cat >"$work/stand-in" <<'EOF'
#!/usr/bin/env python3
import json, pathlib, re, sys
here = pathlib.Path(sys.argv[0]).resolve().parent
plan = json.loads((here / "plan.json").read_text())
options = dict(a.split("=", 1) for a in sys.argv[1:] if "=" in a)
pattern = re.compile(options.get("--benchmark_filter", "."))
names = [name for name in plan["times"] if pattern.search(name)]
if "--benchmark_list_tests" in options:
    print("\n".join(f"{name}/iterations:10/manual_time" for name in names))
    sys.exit(0)
runs = here / "runs"
done = int(runs.read_text()) if runs.exists() else 0
runs.write_text(str(done + 1))
with open(here.parent / "order", "a") as order:
    order.write(here.name + "\n")
factors = plan.get("factors", [1.0])
factor = factors[done % len(factors)]
benchmarks = [{"name": f"{name}/iterations:10/manual_time", "run_type": "iteration", "real_time": 1, "time_unit": "ms",
               "cpu_time": plan["times"][name] * factor, "median_ms": plan["times"][name] * factor, **plan.get("counters", {}).get(name, {})} for name in names]
pathlib.Path(options["--benchmark_out"]).write_text(json.dumps({"benchmarks": benchmarks}))
EOF
chmod +x "$work/stand-in"
cp "$work/stand-in" "$work/this/vantorin-bench"
cp "$work/stand-in" "$work/base/vantorin-bench"

fail() {
    echo "$1"
    cat "$work/out"
    exit 1
}
# plan BUILD TIME FACTORS DRAW_CALLS: the battle's frame takes TIME, the drawn battle ten times as long.
plan() {
    cat >"$work/$1/plan.json" <<EOF
{"times": {"BossBattleFrame/scale:1": $2, "DrawnBattleFrame": $(python3 -c "print($2 * 10)")},
 "factors": $3, "counters": {"DrawnBattleFrame": {"draw_calls": $4, "max_draw_calls": 200}}}
EOF
    rm -f "$work/$1/runs"
}
# compare: runs the comparison of three rounds and gives its exit status.
compare() {
    rm -f "$work/order"
    local status=0
    "$script" --bin "$work/this" --base-bin "$work/base" --rounds 3 battle drawn >"$work/out" 2>&1 || status=$?
    return "$status"
}

plan base 0.155 "[1.0]" 65
plan this 0.182 "[1.0]" 65
status=0
compare || status=$?
((status == 1)) || fail "a frame 17 % slower than the base's ended with status $status, not 1"
grep -q "^step back BossBattleFrame/scale:1 median_ms: 0.182 ms against 0.155 ms" "$work/out" || fail "the step back is not named"
grep -q "^held      DrawnBattleFrame draw_calls: 65 against 65" "$work/out" || fail "equal draw calls are not held"
# Base first, then this build first, then the base again; the groups one after the other.
[ "$(tr '\n' ' ' <"$work/order")" = "base this this base base this base this this base base this " ] ||
    fail "the builds did not run in turn: $(tr '\n' ' ' <"$work/order")"

# Within the margin, and one round three times as slow, which the median leaves out.
plan this 0.162 "[1.0, 3.0, 1.0]" 65
compare || fail "a frame 5 % slower, with one slow round, failed the comparison"
grep -q "^held      BossBattleFrame/scale:1 median_ms: 0.162 ms against 0.155 ms (+4.5 %" "$work/out" ||
    fail "the held time is not shown as the median of the rounds"

# As fast, but with more draw calls.
plan this 0.155 "[1.0]" 74
status=0
compare || status=$?
((status == 1)) || fail "more draw calls than the base's ended with status $status, not 1"
grep -q "^step back DrawnBattleFrame draw_calls: 74 against 65" "$work/out" || fail "the draw calls' step back is not named"

# A benchmark of the base that this build no longer runs is a problem, not a pass.
cat >"$work/this/plan.json" <<EOF
{"times": {"BossBattleFrame/scale:1": 0.155}, "counters": {}}
EOF
status=0
compare || status=$?
((status == 2)) || fail "a benchmark missing from this build ended with status $status, not 2"
echo "the comparison passes"
