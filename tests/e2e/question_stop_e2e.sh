#!/usr/bin/env bash
# Escape stops each long question on a curve of 100,000 terms in the
# terminal front end (in a pty; question_stop_check.py says what is
# checked). Skipped (77) without a Python with PIL and numpy.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
here=$(cd "$(dirname "$0")/lib" && pwd)

[ -n "$checker" ] || skip "no Python with PIL and numpy"
timeout 600 "$checker" "$here/question_stop_check.py" "$vga" "$title" || failures=$((failures + 1))
finish
