# Takes the worked examples out of the developer's guide so that a test program compiles them:
# each code block that follows a line "<!-- compiled as NAME by ... -->" is written to
# OUT_DIR/NAME, with a #line that points a compiler error at the guide's own line.
#
#   cmake -DGUIDE=docs/DEVELOPING.md -DOUT_DIR=dir -DNAMES=a.inc,b.inc -P guide_examples.cmake
#
# A name without its marked block, or a marker without its block, fails the build.

string(REPLACE "," ";" NAMES "${NAMES}")
file(READ "${GUIDE}" _text)
set(_fence "```")
foreach(_name IN LISTS NAMES)
  set(_marker "<!-- compiled as ${_name} ")
  string(FIND "${_text}" "${_marker}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "${GUIDE}: no code block marked \"${_marker}...-->\"")
  endif()
  string(SUBSTRING "${_text}" ${_at} -1 _rest)
  string(FIND "${_rest}" "\n${_fence}cpp\n" _open)
  string(FIND "${_rest}" "\n\n" _gap)
  if(_open EQUAL -1 OR (NOT _gap EQUAL -1 AND _gap LESS _open))
    message(FATAL_ERROR "${GUIDE}: the marker of ${_name} is not followed by a cpp block")
  endif()
  math(EXPR _start "${_at} + ${_open} + 8")
  string(SUBSTRING "${_text}" 0 ${_start} _before)
  string(REGEX MATCHALL "\n" _lines "${_before}")
  list(LENGTH _lines _line)
  math(EXPR _line "${_line} + 1")
  string(SUBSTRING "${_text}" ${_start} -1 _rest)
  string(FIND "${_rest}" "${_fence}" _close)
  if(_close EQUAL -1)
    message(FATAL_ERROR "${GUIDE}: the block of ${_name} is not closed")
  endif()
  string(SUBSTRING "${_rest}" 0 ${_close} _code)
  file(WRITE "${OUT_DIR}/${_name}" "#line ${_line} \"${GUIDE}\"\n${_code}")
endforeach()
