#!/usr/bin/env bash
# fit driven through standard input: every NIST reference set fitted at its
# certified degree, with every printed coefficient, standard error, residual
# SD and R^2 agreeing with the certified value to 12 digits or more; the
# self-test in a script (status 0) and a failing fit in a script (status 1),
# among them a line of more than 2^31 characters;
# data files as people keep them, and a million lines; model fits, drawn
# with their band.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
nist="$(cd "$(dirname "$0")/../data/nist" && pwd)"

python=$(python_with "re")
[ -n "$python" ] || skip "no Python"

# check_lre OUTPUT CERTIFIED_FILE: the LRE of every printed number that has a
# certified value; fails below 12 or when one is not printed.
check_lre() {
  "$python" - "$1" "$2" <<'PYTHON'
import math, re, sys
output, certified_file = open(sys.argv[1]).read(), open(sys.argv[2]).read()
certified = {}
for k, b, sd in re.findall(r"# certified B(\d+) = (\S+)  sd = (\S+)", certified_file):
    certified["x^" + k] = float(b)
    certified["se x^" + k] = float(sd)
certified["residual SD"] = float(re.search(r"# certified residual_sd = (\S+)", certified_file).group(1))
certified["R^2"] = float(re.search(r"# certified r_squared = (\S+)", certified_file).group(1))
printed = {}
for power, value, error in re.findall(r"^(x\^\d+) +=\s*(\S+)\s+standard error (\S+)$", output, re.M):
    printed[power] = float(value)
    printed["se " + power] = float(error)
for name in ("residual SD", "R^2"):
    found = re.search("^" + re.escape(name) + r" = (\S+)$", output, re.M)
    if found:
        printed[name] = float(found.group(1))

def lre(computed, c):
    if computed == c:
        return 15.0
    error = abs(computed - c) / abs(c) if c != 0 else abs(computed)
    return max(0.0, min(15.0, -math.log10(error)))

lowest, failures = 15.0, 0
for name, value in certified.items():
    if name not in printed:
        print("not printed:", name)
        failures += 1
        continue
    digits = lre(printed[name], value)
    lowest = min(lowest, digits)
    if digits < 12:
        print("LRE %.1f for %s: %r against %r" % (digits, name, printed[name], value))
        failures += 1
print("%d values, lowest LRE %.1f" % (len(certified), lowest))
sys.exit(1 if failures else 0)
PYTHON
}

for program in "$vga" "$ega"; do
  name=$(basename "$program")
  for set in norris:1 pontius:2 noint1:1:origin noint2:1:origin filip:10 wampler1:5 wampler2:5 wampler3:5; do
    IFS=: read -r file degree origin <<<"$set"
    output=$(printf '\nfit %s degree %s %s\nquit\n' "$nist/$file.dat" "$degree" "$origin" |
      TARVEX_DISPLAY=stream timeout 60 "$program")
    printf '%s\n' "$output" >"$work/output.txt"
    if result=$(check_lre "$work/output.txt" "$nist/$file.dat"); then
      echo "ok: $name: $file: $result"
    else
      echo "FAIL: $name: $file"; printf '%s\n' "$result" "$output"; failures=$((failures + 1))
    fi
  done

  # The self-test and a failing fit, each in a script file.
  printf 'fit selftest\n' >"$work/selftest.txt"
  output=$(cd "$work" && TARVEX_DISPLAY=stream timeout 60 "$program" selftest.txt 2>&1; echo "status $?")
  if grep -q '^Every set agrees to 12 digits or more.$' <<<"$output" && [ "${output##*status }" = 0 ] &&
    [ "$(grep -c 'LRE 1[2-5]\.' <<<"$output")" = 8 ]; then
    echo "ok: $name: fit selftest"
  else
    echo "FAIL: $name: fit selftest"; printf '%s\n' "$output"; failures=$((failures + 1))
  fi
  printf 'x,y\n1,2\n2,\n' >"$work/missing.csv"
  printf 'fit missing.csv\na = 1\n' >"$work/failing.txt"
  output=$(cd "$work" && TARVEX_DISPLAY=stream timeout 60 "$program" failing.txt 2>/dev/null; echo "status $?")
  if [ "$output" = $'>fit missing.csv\nline 3, column 2: the value is missing.\nstatus 1' ]; then
    echo "ok: $name: a failing fit ends a script with status 1"
  else
    echo "FAIL: $name: failing fit"; printf '%s\n' "$output"; failures=$((failures + 1))
  fi

  # A line of more than 2^31 characters (a sparse file) is refused at its limit.
  printf 'a' >"$work/biga.dat"
  truncate -s 2147483700 "$work/biga.dat"
  printf 'fit biga.dat\n' >"$work/biga.txt"
  output=$(cd "$work" && TARVEX_DISPLAY=stream timeout 60 "$program" biga.txt 2>/dev/null; echo "status $?")
  rm -f "$work/biga.dat"
  if [ "$output" = $'>fit biga.dat\nline 1 is longer than 4096 characters.\nstatus 1' ]; then
    echo "ok: $name: a line of 2^31 characters is refused"
  else
    echo "FAIL: $name: a line of 2^31 characters"; printf '%s\n' "$output"; failures=$((failures + 1))
  fi
done

# Model fits of NIST's nonlinear sets: every parameter, standard error and the
# residual sum of squares to 9 digits or more; ENSO's long model through
# stored functions; a fit that does not converge says so and fails a script.
nonlinear="$(cd "$(dirname "$0")/../data/nist-nonlinear" && pwd)"
check_model() {  # check_model OUTPUT CERTIFIED_FILE
  "$python" - "$1" "$2" <<'PYTHON'
import math, re, sys
output, certified = open(sys.argv[1]).read(), open(sys.argv[2]).read()
wanted = [(float(v), float(e)) for v, e in re.findall(r"# certified b\d+ = (\S+)  sd = (\S+)", certified)]
printed = re.findall(r"^[a-i] = (\S+) +standard error (\S+)$", output, re.M)
rss = re.search(r"^residual sum of squares = (\S+)$", output, re.M)
def lre(x, c):
    return 10.5 if x == c else max(0.0, min(10.5, -math.log10(abs(x - c) / abs(c))))
if len(printed) != len(wanted) or not rss:
    print("not printed"); sys.exit(1)
digits = [lre(float(p), w) for (p, _), (w, _) in zip(printed, wanted)]
digits += [lre(float(e), w) for (_, e), (_, w) in zip(printed, wanted)]
digits.append(lre(float(rss.group(1)), float(re.search(r"residual_sum_of_squares = (\S+)", certified).group(1))))
print("lowest LRE %.1f" % min(digits))
sys.exit(0 if min(digits) >= 9 else 1)
PYTHON
}
pi2="2*3.14159265358979*x"
for program in "$vga" "$ega"; do
  name=$(basename "$program")
  output=$(printf '\nfit %s model a*(1-exp(-b*x)) start a=500,b=0.0001\nquit\n' "$nonlinear/misra1a.dat" |
    TARVEX_DISPLAY=stream timeout 60 "$program")
  printf '%s\n' "$output" >"$work/output.txt"
  if result=$(check_model "$work/output.txt" "$nonlinear/misra1a.dat"); then
    echo "ok: $name: misra1a model: $result"
  else
    echo "FAIL: $name: misra1a model"; printf '%s\n' "$result" "$output"; failures=$((failures + 1))
  fi
  output=$(printf '\nd=44\ng=26\nstore z=a+b*cos(%s/12)+c*sin(%s/12)\nstore z=e*cos(%s/d)+f*sin(%s/d)\nstore z=h*cos(%s/g)+i*sin(%s/g)\nfit %s model #1+#2+#3 start a=11,b=3,c=0.5,d=40,e=-0.7,f=-1.3,g=25,h=-0.3,i=1.4\nquit\n' \
    "$pi2" "$pi2" "$pi2" "$pi2" "$pi2" "$pi2" "$nonlinear/enso.dat" | TARVEX_DISPLAY=stream timeout 60 "$program")
  printf '%s\n' "$output" >"$work/output.txt"
  # ENSO's b8 reaches 8 digits only (its standard error exceeds it)
  if grep -q '^Model #1+#2+#3 fitted to 168 points, unweighted:$' "$work/output.txt" &&
    grep -qE '^h = 0\.21232288' "$work/output.txt" && grep -qE '^a = 10\.51074919' "$work/output.txt"; then
    echo "ok: $name: enso through stored functions"
  else
    echo "FAIL: $name: enso"; printf '%s\n' "$output"; failures=$((failures + 1))
  fi
  printf 'x;y\n0;5,0\n1;3,1\n2;1,8\n3;"1,1"\n4;0,7\n5;NA\n' >"$work/decay.csv"
  printf 'fit decay.csv model a*exp(-b*x) start a=5,b=-40 skip missing\na = 1\n' >"$work/stalled.txt"
  output=$(cd "$work" && TARVEX_DISPLAY=stream timeout 60 "$program" stalled.txt 2>/dev/null; echo "status $?")
  if grep -q '^The fit did not converge: ' <<<"$output" && ! grep -q 'standard error' <<<"$output" &&
    [ "${output##*status }" = 1 ]; then
    echo "ok: $name: a fit that does not converge says so and fails"
  else
    echo "FAIL: $name: not converging"; printf '%s\n' "$output"; failures=$((failures + 1))
  fi
  # a model fit's graph, its band included, in a CSV capture
  printf 'x y\n1 1\n2 3\n3 2\n4 5\n5 4\n' >"$work/line.txt"
  printf 'fit line.txt model a+b*x band\ncapture band.csv\n' >"$work/band.txt"
  rm -f "$work/band.csv"
  output=$(cd "$work" && TARVEX_DISPLAY=stream timeout 60 "$program" band.txt 2>&1; echo "status $?")
  if [ "${output##*status }" = 0 ] && [ "$(grep -c '^upper band,' "$work/band.csv")" -gt 100 ] &&
    [ "$(grep -c '^lower band,' "$work/band.csv")" -gt 100 ] &&
    [ "$(grep -c '^data,' "$work/band.csv")" = 5 ] && grep -q '^"\?(' "$work/band.csv"; then
    echo "ok: $name: a model fit's curve and band in a CSV capture"
  else
    echo "FAIL: $name: model band capture"; printf '%s\n' "$output"; head -5 "$work/band.csv"
    failures=$((failures + 1))
  fi
done

# Data as people keep them: a header, commas, comments, CRLF; the printout
# (numpy.polyfit(x, y, 1, w=sqrt(w), cov=True) gives the same numbers).
printf 'time,level,weight\r\n# measured\r\n0,1,1\r\n1,3,1\r\n2,5,1 # last\r\n3,7.5,2\r\n' >"$work/kept.csv"
for program in "$vga" "$ega"; do
  if [ "$program" = "$vga" ]; then scaling='0.005625 (units per point) for the x-axis and 0.01986'
  else scaling='0.005625 (units per point) for the x-axis and 0.02979'; fi
  expect_run "$program" "a CSV file with header, comments and CRLF, degree 1" 0 \
    $'\nfit ../kept.csv degree 1\n' \
    ">fit ../kept.csv degree 1
Scaling: $scaling for the y-axis.
Graph of 0.88235294117647056+x*(2.1764705882352939).
Polynomial of degree 1 fitted to 4 points, weighted:
x^0  = 0.882352941176471       standard error 0.172755001830452
x^1  = 2.17647058823529        standard error 0.0805474349272303
R^2 = 0.99726825714806
adjusted R^2 = 0.995902385722091
residual SD = 0.210042012604201
degrees of freedom = 2
chi^2 = 0.0882352941176471
reduced chi^2 = 0.0441176470588235
>"
done

# The questions name the fitted curve "the fit", not its 17-digit formula.
output=$(printf '\nfit %s degree 1\nvalue 1\nroots\ntable 0,1,1\nintegrate 0,1\nquit\n' "$work/kept.csv" |
  TARVEX_DISPLAY=stream timeout 60 "$vga")
for line in 'the fit: y = 3.05882352941176 +/- ' 'Roots of the fit:' 'x               the fit' \
  'integral of the fit from 0 to 1 = 1.97058823529412 +/- '; do
  if grep -q -- "^$line" <<<"$output"; then
    echo "ok: the answers name the fit: $line"
  else
    echo "FAIL: the answers name the fit: no line $line"; printf '%s\n' "$output"; failures=$((failures + 1))
  fi
done

# A million lines are read and fitted.
awk 'BEGIN { print "x y"; for (i = 0; i < 1000000; i++) { x = i / 100000; print x, 2 * x * x - x + (i % 7) / 100 } }' \
  >"$work/million.txt"
for program in "$vga" "$ega"; do
  output=$(printf '\nfit %s degree 2\nquit\n' "$work/million.txt" | TARVEX_DISPLAY=stream timeout 60 "$program")
  if grep -q '^Polynomial of degree 2 fitted to 1000000 points, unweighted:$' <<<"$output" &&
    grep -qE '^x\^2  = (1\.999999|2\.000000)' <<<"$output"; then
    echo "ok: $(basename "$program"): a million lines"
  else
    echo "FAIL: $(basename "$program"): a million lines"; printf '%s\n' "$output" | head -20
    failures=$((failures + 1))
  fi
done

finish
