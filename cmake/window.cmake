# The window front end, built when SDL2 is installed.
function(tarvex_add_window_front_end target)
endfunction()
