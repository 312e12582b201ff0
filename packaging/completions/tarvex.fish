# fish completion for the four programs: the options at the first argument,
# else a script file's name; nothing after the one argument the programs take.
for command in tarvex tarvexe tarvex87 tarvexe87
    complete -c $command -n __fish_is_first_arg -s h -l help -d 'Print a short usage and exit'
    complete -c $command -n __fish_is_first_arg -s V -l version -d 'Print the name, variant and version and exit'
    complete -c $command -n 'not __fish_is_first_arg' -f
end
