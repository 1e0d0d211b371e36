#!/usr/bin/env bash
# Measures Zelvo's speed: builds into build-bench/ with the micro-benchmarks (ZELVO_BENCH), runs
# them, then the whole-run benchmark against PROJ (cs2cs, cct) on a million points over France.
# Arguments go to the whole-run benchmark (bench/whole_run.py --help), e.g. --runs 3.
# ZELVO_BEFORE=<git revision> also builds that revision (its worktree and build in
# build-bench-before/) and measures it in the same run, each case it can run, its arrival files
# checked byte for byte against the current build's.
# The reference catalogue and grids are read from ZELVO_REFERENCE, by default the project's own
# tests/data/reference; nothing is written outside a temporary folder and build-bench/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build-bench" -DZELVO_BENCH=ON -DZELVO_TESTS=OFF

echo "== Micro-benchmarks (one core) =="
taskset -c "$(($(nproc) - 1))" "$root/build-bench/bin/zelvo_micro_benchmarks" --benchmark_min_time=0.2

reference=${ZELVO_REFERENCE:-$root/tests/data/reference}
echo
echo "== The window-mode file driver against the batch, in one process (one core) =="
taskset -c "$(($(nproc) - 1))" "$root/build-bench/bin/zelvo_driver_runs" "$reference" 1000000 3

echo
echo "== Whole runs against PROJ =="
before=()
if [ -n "${ZELVO_BEFORE:-}" ]; then
    # Its source in a worktree kept beside its build, both under build-bench-before/.
    tree="$root/build-bench-before/source"
    if [ -d "$tree" ]; then
        git -C "$tree" checkout -q --detach "$ZELVO_BEFORE"
    else
        git -C "$root" worktree add -q --detach "$tree" "$ZELVO_BEFORE"
    fi
    cmake -S "$tree" -B "$root/build-bench-before/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZELVO_TESTS=OFF >/dev/null
    cmake --build "$root/build-bench-before/build" --parallel "$(nproc)" --target zelvo >/dev/null
    before=(--before "$root/build-bench-before/build/bin/zelvo")
    echo "earlier build: $(git -C "$root" rev-parse --short "$ZELVO_BEFORE")"
fi
python3 "$root/bench/whole_run.py" --zelvo "$root/build-bench/bin/zelvo" "${before[@]}" "$@"
