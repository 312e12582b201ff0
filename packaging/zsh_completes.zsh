# zsh_completes.zsh: what zsh's completion offers for a command line, one
# candidate a line, as an interactive zsh would show it on Tab.
#   zsh -f zsh_completes.zsh FOLDER LINE
# FOLDER holds the completion functions. The line is typed into an
# interactive zsh under a pseudo-terminal; compadd is wrapped so that every
# candidate the completion adds is printed before it is added. Markers
# printed by commands typed after the setup and after the Tab tell where the
# answer begins and ends, so nothing waits on a fixed delay.
local line
zmodload zsh/zpty
zpty completion zsh -f -i
zpty -w completion "PROMPT= ; fpath=($1 \$fpath); autoload -U compinit; compinit -u -D"
zpty -w completion 'compadd () {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return $?; fi
  typeset -a hits; builtin compadd -A hits "$@"
  local h; for h in $hits; do print -r -- "<hit>$h</hit>"; done
  builtin compadd "$@" }'
zpty -w completion "bindkey '^I' complete-word; bindkey '^U' kill-whole-line"
# the markers are typed split in two, so the echo of the typed line never
# matches them
zpty -w completion "print -r -- '<''ready>'"
zpty -r completion line '*<ready>*'
zpty -n -w completion "$2"$'\t\C-u'"print -r -- '<''done>'"$'\n'
while zpty -r -t completion line || { sleep 0.02; zpty -r -t completion line } ||
      { sleep 0.5; zpty -r completion line }; do
  [[ $line == *'<done>'* ]] && break
  [[ $line == *'<hit>'* ]] && print -r -- ${${line##*<hit>}%%</hit>*}
done
zpty -d completion
