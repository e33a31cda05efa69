#!/usr/bin/env bash
# The sanitized tests' runner runs a test again only when the leak checker
# crashed after it passed; a leak, an error, a failure or a second crash
# stands, and the test's stdout reaches the caller apart from its stderr.
#   retry_if_leak_checker_crashes_test.sh WORKDIR
set -uo pipefail
runner="$(cd "$(dirname "$0")" && pwd)/retry_if_leak_checker_crashes.sh"
work=$1
rm -rf "$work"
mkdir -p "$work"

# A stand-in test: each run takes the next line of the plan, "crash", "leak",
# "overflow", "fail" or "pass", and prints what a sanitized test would.
cat >"$work/fake_test.sh" <<'FAKE'
#!/usr/bin/env bash
plan=$1 count=$2
run=$(($(cat "$count" 2>/dev/null || echo 0) + 1))
echo "$run" >"$count"
case $(sed -n "${run}p" "$plan") in
pass) echo "[  PASSED  ] 1 test."; exit 0 ;;
fail) echo "[  FAILED  ] 1 test, listed below:"
      echo "Tracer caught signal 11: addr=0x19d0" >&2
      echo "==1==LeakSanitizer has encountered a fatal error." >&2; exit 1 ;;
crash) echo "[  PASSED  ] 1 test."
       echo "Tracer caught signal 11: addr=0x19d0" >&2
       echo "==1==LeakSanitizer has encountered a fatal error." >&2; exit 1 ;;
leak) echo "[  PASSED  ] 1 test."
      echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2; exit 1 ;;
overflow) echo "[ RUN      ] test"
          echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow" >&2
          echo "==1==LeakSanitizer has encountered a fatal error." >&2; exit 1 ;;
esac
FAKE

failures=0
# plan, the status expected, the runs expected
while read -r plan expected runs; do
    tr , '\n' <<<"$plan" >"$work/plan"
    rm -f "$work/count"
    bash "$runner" bash "$work/fake_test.sh" "$work/plan" "$work/count" \
        >"$work/stdout" 2>"$work/stderr"
    status=$?
    if [ "$status" -ne "$expected" ] || [ "$(cat "$work/count")" -ne "$runs" ]; then
        echo "plan $plan: status $status after $(cat "$work/count") runs," \
            "expected $expected after $runs"
        failures=$((failures + 1))
    fi
    if grep -q LeakSanitizer "$work/stdout" || ! grep -q 'test' "$work/stdout"; then
        echo "plan $plan: the test's stdout and stderr were mixed"
        failures=$((failures + 1))
    fi
done <<'PLANS'
pass 0 1
crash,pass 0 2
crash,crash 1 2
leak 1 1
fail 1 1
crash,leak 1 2
overflow,pass 1 1
PLANS
rm -rf "$work"
[ "$failures" -eq 0 ]
