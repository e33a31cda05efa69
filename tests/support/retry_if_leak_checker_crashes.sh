#!/usr/bin/env bash
# Runs a sanitized test; when the leak checker itself crashed at exit, after
# a test that passed and before any leak or other error was reported, runs
# it once more.
# That crash ("Tracer caught signal 11") is inside the sanitizer runtime,
# in the thread that scans memory while the others are stopped, and says
# nothing of the test or its memory; a second crash, a leak, an error or a
# failure ends the run as it is.
set -uo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The test's stdout and stderr stay apart (discovery reads the list of tests
# from stdout), and both are copied into the log; with pipefail the status is
# the test's.
run() {
    : >"$log"
    { "$@" 2>&1 1>&3 3>&- | tee -a "$log" >&2; } 3>&1 | tee -a "$log"
}

run "$@"
status=$?
if [ "$status" -ne 0 ] &&
    grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
    ! grep -q -e 'LeakSanitizer: detected memory leaks' -e 'ERROR: AddressSanitizer' \
        -e 'runtime error:' -e '\[  FAILED  \]' "$log"; then
    echo "the leak checker crashed after the test passed; running it once more" >&2
    run "$@"
    status=$?
fi
exit "$status"
