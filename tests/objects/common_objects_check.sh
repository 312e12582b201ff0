#!/usr/bin/env bash
# The objects compiled once for all four programs hold no floating-point
# arithmetic: were one of them to compute with doubles, the x87 programs would
# do that computation with SSE. Argument: a file listing the objects, one a
# line. Loads, stores and moves of doubles are allowed; arithmetic,
# comparisons and conversions (SSE or x87) are not.
set -u
list=$1
command -v objdump >/dev/null || { echo "skipped: objdump is not installed"; exit 77; }
found=0
while IFS= read -r object; do
  [ -n "$object" ] || continue
  hits=$(objdump -d --no-show-raw-insn "$object" | awk -F'\t' 'NF >= 2 { split($2, word, " "); print word[1] }' |
    grep -E '^(v?(add|sub|mul|div|sqrt|min|max|round)[sp][sd]|v?u?comis[sd]|v?cvt[a-z0-9]*|f(ld|st|i?add|i?sub|i?mul|i?div|sqrt|u?com|ild|ist|chs|abs|rndint|xch|prem|scale)[a-z0-9]*)$' |
    sort | uniq -c | tr -s ' \n' ' ')
  if [ -n "$hits" ]; then
    echo "FAIL: $object holds floating-point arithmetic:$hits"
    found=1
  fi
done <"$list"
[ "$found" -eq 0 ] && echo "ok: no floating-point arithmetic in the common objects"
exit "$found"
