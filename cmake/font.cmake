# Code-page-437 glyphs, compiled in from a console font at build time.
# Sets TARVEX_FONT_SOURCES to the generated sources.
set(TARVEX_FONT_SOURCES "")
