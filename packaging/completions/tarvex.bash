# bash completion for tarvex, tarvexe, tarvex87 and tarvexe87: the options
# at the first argument, else a script file's name (or "-"); the programs
# take one argument, so nothing is offered after it.
_tarvex() {
    local current=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    [ "$COMP_CWORD" -eq 1 ] || return 0
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-h --help -V --version -' -- "$current")
    else
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$current")
    fi
}
complete -F _tarvex tarvex tarvexe tarvex87 tarvexe87
