# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The program above platform/ and the platform's shared files build unchanged for every
# backend, so none of them includes a header of Qt, of the X window system or of Windows,
# nor a backend's own header (platform/<backend>/...). Nor do the tests in tests/ itself,
# which every backend runs through its driver.
#
#   cmake -DROOT=<source dir> -P check_includes.cmake     fails naming each such include
#   cmake -DSELF_TEST=<scratch dir> -P check_includes.cmake
#                                   plants such includes and fails unless each is named

function(backend_bound include result)
  string(TOLOWER "${include}" name)
  set(bound FALSE)
  if(include MATCHES "^Q" OR name MATCHES "^q[a-z0-9_]*\\.h$" OR name MATCHES "^(xcb|x11)/")
    set(bound TRUE)  # Qt, X
  elseif(name MATCHES "^(windows|windowsx|win[a-z0-9]*|commctrl|commdlg|shellapi|shlobj|mmsystem|objbase|ole2|scrnsave)\\.h$")
    set(bound TRUE)  # Windows
  elseif(name MATCHES "^platform/[^/]+/")
    set(bound TRUE)  # a backend's own
  endif()
  set(${result} ${bound} PARENT_SCOPE)
endfunction()

function(check_tree root)
  file(GLOB checked RELATIVE ${root} ${root}/Earth01.* ${root}/platform/*.h ${root}/platform/*.cpp
       ${root}/tests/*.h ${root}/tests/*.cpp)
  file(GLOB_RECURSE program RELATIVE ${root} ${root}/app/* ${root}/saver/* ${root}/setup/*)
  list(APPEND checked ${program})
  list(FILTER checked INCLUDE REGEX "\\.(h|cpp)$")
  list(SORT checked)
  if(NOT checked)
    message(FATAL_ERROR "no sources under ${root}")
  endif()
  set(found "")
  foreach(file IN LISTS checked)
    file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
        backend_bound("${CMAKE_MATCH_1}" bound)
        if(bound)
          string(APPEND found "\n  ${file}: ${CMAKE_MATCH_1}")
        endif()
      endif()
    endforeach()
  endforeach()
  if(found)
    message(FATAL_ERROR "headers of a backend where every backend builds:${found}")
  endif()
endfunction()

if(DEFINED SELF_TEST)
  file(REMOVE_RECURSE ${SELF_TEST})
  file(WRITE ${SELF_TEST}/Earth01.h "#include \"app/run_mode.h\"\n#include <QString>\n")
  file(WRITE ${SELF_TEST}/app/entry.cpp "#  include <Windows.h>\n")
  file(WRITE ${SELF_TEST}/platform/form.h "#include \"platform/qt/qt_handles.h\"\n")
  file(WRITE ${SELF_TEST}/saver/tick.cpp "#include <xcb/xcb.h>\n#include <vector>\n")
  file(WRITE ${SELF_TEST}/platform/qt/form.cpp "#include <QWidget>\n")
  file(WRITE ${SELF_TEST}/tests/dialog_test.cpp "#include <QTest>\n")
  file(WRITE ${SELF_TEST}/tests/qt/form_driver.cpp "#include <QTest>\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${SELF_TEST} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE failed ERROR_VARIABLE report)
  foreach(expected "Earth01.h: QString" "app/entry.cpp: Windows.h"
                   "platform/form.h: platform/qt/qt_handles.h" "saver/tick.cpp: xcb/xcb.h"
                   "tests/dialog_test.cpp: QTest")
    string(FIND "${report}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "not named: ${expected}\n${report}")
    endif()
  endforeach()
  if(NOT failed OR report MATCHES "vector|platform/qt/form.cpp|tests/qt/|run_mode")
    message(FATAL_ERROR "wrong verdict:\n${report}")
  endif()
  file(REMOVE_RECURSE ${SELF_TEST})
else()
  check_tree(${ROOT})
endif()
