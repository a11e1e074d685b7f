# The help the program shows (docs/help.txt, compiled into its resources) and
# the README's "Using it" section are one text: this check fails when they
# differ. Run by ctest as: cmake -DREADME=... -DHELP=... -P helptext.cmake
file(READ "${README}" readme)
file(READ "${HELP}" help)
string(FIND "${readme}" "## Using it\n\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README has no \"## Using it\" section")
endif()
math(EXPR start "${start} + 13")
string(SUBSTRING "${readme}" ${start} -1 section)
string(FIND "${section}" "\n## " end)
if(NOT end EQUAL -1)
  # The section ends with its last line's end; the blank line before the
  # next heading is not part of it.
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
if(NOT section STREQUAL help)
  message(FATAL_ERROR "README's \"Using it\" section and ${HELP} differ: copy the help text into the README")
endif()
