#!/usr/bin/env bash
# The Debian package, made by packaging/make_deb.sh (dpkg-buildpackage from
# a clean copy of the sources) and checked:
# - as files: what the binary package holds (the pictures the README shows
#   among it), lintian -I --pedantic on the binary and the source package
#   with no tag but those debian/*lintian-overrides justify (its output is
#   shown), the desktop entry and the AppStream metadata valid;
# - unpacked in a scratch folder: the programs find their title picture,
#   the completions of bash, zsh (typed into an interactive zsh) and fish
#   offer the options and file names, the desktop entry's command opens the
#   window (where xvfb-run is), the manual page fits 80 columns and its
#   examples run;
# - with --install (CI): installed with `apt-get install ./…deb` (as root, or
#   through sudo), then `tarvex --version`, `man -w tarvex`, bash's completion
#   of `tarvex --h` through `bash -i`, and the manual page's examples from the
#   installed ones; then removed and purged, leaving none of its files and
#   no record in dpkg. A machine that already has a tarvex package, or files
#   where the package puts its programs, is left alone: the check says so
#   and fails.
#   packaging/package_check.sh [--install] [BUILD_FOLDER]
set -uo pipefail
cd "$(dirname "$0")/.."
source_root=$PWD

install=no
if [ "${1:-}" = --install ]; then install=yes; shift; fi
build=${1:-build-deb}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
work=$(mktemp -d)
installed_here=no
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
cleanup() {
  if [ "$installed_here" = yes ]; then
    $sudo apt-get remove --purge -y -q -o DPkg::Lock::Timeout=300 tarvex >"$work/remove.log" 2>&1 ||
      cat "$work/remove.log"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

for tool in lintian desktop-file-validate appstreamcli dpkg-buildpackage dh dpkg-deb bash zsh fish man; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/setup.sh --tests)"; exit 1; }
done
deb=$(packaging/make_deb.sh "$build" | tail -n 1)
[ -f "$deb" ] || { echo "FAIL: no package was made"; exit 1; }
case "$(basename "$deb")" in
  tarvex_*_"$(dpkg --print-architecture)".deb) ok "made $(basename "$deb")" ;;
  *) fail "the package's name $(basename "$deb")" ;;
esac

# --- the package as a file
root="$work/root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"
for path in usr/bin/tarvex usr/bin/tarvexe usr/bin/tarvex87 usr/bin/tarvexe87 \
    usr/share/tarvex/tarvex.cde usr/share/man/man1/tarvex.1.gz usr/share/man/man1/tarvexe.1.gz \
    usr/share/doc/tarvex/copyright usr/share/doc/tarvex/changelog.gz \
    usr/share/doc/tarvex/README.md.gz usr/share/doc/tarvex/examples/calculator.txt \
    usr/share/bash-completion/completions/tarvex usr/share/bash-completion/completions/tarvexe \
    usr/share/zsh/vendor-completions/_tarvex usr/share/fish/vendor_completions.d/tarvex.fish \
    usr/share/applications/example.tarvex.Tarvex.desktop \
    usr/share/icons/hicolor/scalable/apps/example.tarvex.Tarvex.svg \
    usr/share/metainfo/example.tarvex.Tarvex.metainfo.xml; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks /$path"
done
# every picture and file the README links to, beside it
for link in $(grep -oE '\]\(docs/[^)]+\)' "$source_root/README.md" | sed 's/^](//; s/)$//' | sort -u); do
  grep -qxF "usr/share/doc/tarvex/$link" "$work/contents" &&
    ok "the package holds the README's $link" || fail "the package lacks the README's $link"
done
if diff -r "$source_root/examples" "$root/usr/share/doc/tarvex/examples" >"$work/diff"; then
  ok "the examples are all in /usr/share/doc/tarvex/examples"
else
  fail "the packaged examples differ from examples/"; cat "$work/diff"
fi
dpkg-deb -f "$deb" Depends | grep -q 'libpng' && ok "depends on the system's libpng" ||
  fail "the package does not depend on libpng: $(dpkg-deb -f "$deb" Depends)"

changes=${deb%.deb}.changes
dsc=$(dirname "$deb")/$(dpkg-parsechangelog -l debian/changelog -S Source)_$(
  dpkg-parsechangelog -l debian/changelog -S Version).dsc
echo "--- lintian -I --pedantic $(basename "$changes") $(basename "$dsc")"
lintian -I --pedantic --tag-display-limit 0 --fail-on error,warning,info,pedantic \
  "$changes" "$dsc" 2>&1 | grep -v 'root privileges' | tee "$work/lintian"
lintian_status=${PIPESTATUS[0]}
echo "--- the tags justified in debian/tarvex.lintian-overrides and debian/source/lintian-overrides:"
grep -hv '^#' debian/tarvex.lintian-overrides debian/source/lintian-overrides
echo "---"
if [ "$lintian_status" -eq 0 ] && ! grep -q '^[EWIPX]:' "$work/lintian"; then
  ok "lintian -I --pedantic reports no tag but the justified ones"
else
  fail "lintian reports tags (status $lintian_status)"
fi
if desktop-file-validate "$root/usr/share/applications/example.tarvex.Tarvex.desktop"; then
  ok "desktop-file-validate"; else fail "desktop-file-validate"; fi
if appstreamcli validate-tree --no-net "$root" >"$work/appstream" 2>&1; then
  ok "appstreamcli validate-tree --no-net"; else fail "appstreamcli"; cat "$work/appstream"; fi

# check_output NAME EXPECTED ACTUAL
check_output() {
  if [ "$2" = "$3" ]; then ok "$1"; else fail "$1: expected \"$2\", got \"$3\""; fi
}

# bash_completes LINE SETUP: what bash's completion offers for LINE (the
# word before the cursor last), one candidate a line, in an interactive
# bash whose completion is set up by SETUP.
bash_completes() {
  local line=$1 setup=$2
  (cd "$work/scratch" && HOME="$work" bash --norc -i -c "$setup
    line='$line'; read -ra COMP_WORDS <<<\"\$line\"
    [[ \$line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=\$((\${#COMP_WORDS[@]} - 1)); COMP_LINE=\$line; COMP_POINT=\${#line}
    function=\$(complete -p \${COMP_WORDS[0]} | sed -n 's/.*-F \\([^ ]*\\) .*/\\1/p')
    \$function \${COMP_WORDS[0]} \"\${COMP_WORDS[COMP_CWORD]}\" \"\${COMP_WORDS[COMP_CWORD-1]}\"
    printf '%s\n' \"\${COMPREPLY[@]}\"" 2>/dev/null)
}

# zsh_completes LINE: the same for zsh, typed into an interactive zsh.
zsh_completes() {
  (cd "$work/scratch" && HOME="$work" timeout 20 zsh -f "$source_root/packaging/zsh_completes.zsh" \
    "$(dirname "$zsh_file")" "$1")
}

fish_completes() {
  (cd "$work/scratch" && HOME="$work" fish -c "complete -C'$1'" | cut -f1)
}

# The manual page's examples: the command lines of its EXAMPLES section
# that run the programs or copy the examples, run in a scratch folder, each
# with status 0 and nothing on standard error. PREFIX stands before /usr.
manual_examples() {
  local prefix=$1 page=$2 example count=0
  while IFS= read -r example; do
    example=${example//\/usr\//$prefix\/usr\/}
    count=$((count + 1))
    if (cd "$work/scratch" && timeout 60 bash -c "$example" </dev/null >"$work/out" 2>"$work/err") &&
        [ ! -s "$work/err" ]; then
      ok "the manual page's example runs: $example"
    else
      fail "the manual page's example $example"; cat "$work/out" "$work/err"
    fi
  done < <(zcat "$page" | sed -n '/^\.SH EXAMPLES/,/^\.SH /p' | sed 's/\\-/-/g' |
           grep -E '^(tarvex|cp) ')
  [ "$count" -ge 2 ] || fail "the manual page has $count command lines among its examples"
}

# --- unpacked in a scratch folder
mkdir -p "$work/scratch"
export XDG_DATA_DIRS="$root/usr/share:/usr/share"
PATH="$root/usr/bin:$PATH" bash -c 'cd "$1" && printf "\nquit\n" | TARVEX_DISPLAY=stream tarvex' _ \
  "$work/scratch" >"$work/out" 2>&1 && ok "the unpacked tarvex finds its title picture" ||
  { fail "the unpacked tarvex does not start"; cat "$work/out"; }
completion="$root/usr/share/bash-completion/completions/tarvex"
mkdir -p "$work/scratch/examples" && cp "$source_root/examples/calculator.txt" "$work/scratch/examples/"
check_output "bash completes tarvex --h" "--help" "$(bash_completes "tarvex --h" "source $completion")"
check_output "bash completes tarvexe -" "$(printf '%s\n' -h --help -V --version -)" \
  "$(bash_completes "tarvexe -" "source $completion")"
check_output "bash completes a script's name" "examples/calculator.txt" \
  "$(bash_completes "tarvex examples/ca" "source $completion")"
check_output "bash offers nothing after the script" "" \
  "$(bash_completes "tarvex a.txt " "source $completion")"
PATH="$root/usr/bin:$PATH"
check_output "fish completes tarvex --h" "--help" "$(fish_completes "tarvex --h")"
check_output "fish completes a script's name" "examples/calculator.txt" \
  "$(fish_completes "tarvex87 examples/ca")"
check_output "fish offers nothing after the script" "" "$(fish_completes "tarvex a.txt ")"
zsh_file="$root/usr/share/zsh/vendor-completions/_tarvex"
if zsh -n "$zsh_file" && head -n 1 "$zsh_file" | grep -qx '#compdef tarvex tarvexe tarvex87 tarvexe87'; then
  ok "zsh's completion reads and names the four programs"; else fail "zsh's completion"; fi
check_output "zsh completes tarvex --h" "--help" "$(zsh_completes "tarvex --h")"
check_output "zsh completes tarvexe -" "$(printf '%s\n' --help --version -h -V | LC_ALL=C sort)" \
  "$(zsh_completes "tarvexe -" | LC_ALL=C sort)"
check_output "zsh completes a script's name in its folder" "calculator.txt" \
  "$(zsh_completes "tarvex87 examples/ca")"
check_output "zsh offers nothing after the script" "" "$(zsh_completes "tarvex a.txt ")"
wide=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$root/usr/share/man/man1/tarvex.1.gz" 2>&1 |
       col -b | awk 'length > 80')
check_output "the manual page fits 80 columns" "" "$wide"
manual_examples "$root" "$root/usr/share/man/man1/tarvex.1.gz"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/example.tarvex.Tarvex.desktop")
if command -v xvfb-run >/dev/null; then
  # started from a menu, standard input is no terminal: the window must open
  # and wait at the title, not end at once as the stream would
  (cd "$work/scratch" && xvfb-run -a timeout 5 sh -c "$exec_line" </dev/null >/dev/null 2>&1)
  check_output "the desktop entry's command opens the window" 124 $?
fi
PATH=${PATH#"$root/usr/bin:"}
unset XDG_DATA_DIRS

# --- installed with apt-get, checked, removed
if [ "$install" = yes ]; then
  rm -rf "$work/scratch" && mkdir -p "$work/scratch"
  present=$(dpkg-query -W -f='${Status}' tarvex 2>/dev/null)
  taken=""
  for name in tarvex tarvexe tarvex87 tarvexe87; do
    if [ -e "/usr/bin/$name" ] || [ -L "/usr/bin/$name" ]; then taken+=" /usr/bin/$name"; fi
  done
  if [ -n "$present" ] && [ "$present" != "unknown ok not-installed" ]; then
    fail "a tarvex package is on this machine ($present): not installing over it"
  elif [ -n "$taken" ]; then
    fail "not installing over$taken"
  else
    cp "$deb" "$work/"
    installed_here=yes  # from here on, removed at the end whatever happens
    if (cd "$work" && $sudo apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "./$(basename "$deb")") >"$work/install.log" 2>&1; then
      ok "apt-get install ./$(basename "$deb")"
      version=$(cd "$work/scratch" && tarvex --version)
      [[ $version =~ ^tarvex\ \(VGA,\ .*\)\ [0-9] ]] && ok "tarvex --version: $version" ||
        fail "tarvex --version: $version"
      check_output "man -w tarvex" /usr/share/man/man1/tarvex.1.gz "$(man -w tarvex 2>&1)"
      check_output "man -w tarvexe87 (a link to tarvex's page)" /usr/share/man/man1/tarvex.1.gz \
        "$(man -w tarvexe87 2>&1)"
      check_output "bash -i completes tarvex --h<Tab>" "--help" "$(bash_completes "tarvex --h" \
        ". /usr/share/bash-completion/bash_completion; _completion_loader tarvex")"
      check_output "fish completes tarvex --h" "--help" "$(fish_completes "tarvex --h")"
      manual_examples "" /usr/share/man/man1/tarvex.1.gz
    else
      fail "apt-get install"; cat "$work/install.log"
    fi
    if $sudo apt-get remove -y -q -o DPkg::Lock::Timeout=300 tarvex >"$work/remove.log" 2>&1 &&
        [ ! -e /usr/bin/tarvex ]; then
      ok "apt-get remove tarvex"
    else
      fail "apt-get remove"; cat "$work/remove.log"
    fi
    # apt-get knows a removed package only while dpkg keeps its configuration
    if $sudo dpkg --purge tarvex >"$work/purge.log" 2>&1; then
      installed_here=no
      ok "dpkg --purge tarvex"
    else
      fail "dpkg --purge"; cat "$work/purge.log"
    fi
    # no residue: no file or folder of the package's own, no record in dpkg
    left=""
    while IFS= read -r path; do
      case "$path" in "" | */) ;; *) if [ -e "/$path" ] || [ -L "/$path" ]; then left+=" /$path"; fi ;; esac
    done <"$work/contents"
    for folder in /usr/share/doc/tarvex /usr/share/tarvex; do
      [ -e "$folder" ] && left+=" $folder"
    done
    check_output "purged without residue" "" "$left"
    status=$(dpkg-query -W -f='${Status}' tarvex 2>/dev/null)
    case "$status" in
      "" | "unknown ok not-installed") ok "dpkg keeps no record of tarvex" ;;
      *) fail "dpkg still has tarvex: $status" ;;
    esac
  fi
fi

if [ "$failures" -eq 0 ]; then echo "PASS"; else echo "$failures FAILURES"; fi
[ "$failures" -eq 0 ]
