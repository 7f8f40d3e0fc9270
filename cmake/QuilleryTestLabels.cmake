# ctest labels of the test programs (ctest -L LABEL runs them, -LE LABEL leaves them out):
#   unit      the test programs of the libraries (every test not labelled otherwise)
#   e2e       tests that run the built programs (Zevezez, Quillbox)
#   host      tests that read this computer itself (its /sys, /proc, mounts, interfaces, package
#             database, host name) rather than fixtures, so what they see depends on the machine
#   sanitize  every test of a QUILLERY_SANITIZE build
#   fuzz      the timed runs of the fuzz harnesses of a QUILLERY_FUZZ build (tests/fuzz)
#   wine      the Wine suite of the Windows agent (QUILLERY_WINDOWS_BUILD, tests/CMakeLists.txt)
#   gui       Quillbox's windows, offscreen (QtTest programs of tests/gui)
#   xvfb      what needs a real X server: the scenario of tests/gui run under Xvfb

# quillery_label_tests(PROGRAM LABELS FILTER): the program's tests that the GoogleTest filter
# (patterns joined by ':') selects get LABELS (a list) in place of "unit"; a test selected by
# two calls gets the labels of the first.
function(quillery_label_tests program labels filter)
  string(REPLACE ";" "\\\\;" labels "${labels}")
  set_property(TARGET ${program} APPEND PROPERTY QUILLERY_TEST_FILTERS "${filter}")
  set_property(TARGET ${program} APPEND PROPERTY QUILLERY_TEST_LABELS "${labels}")
endfunction()

# Registers the program's tests with ctest, group by group, each with its labels. Called
# deferred, once every quillery_label_tests of the folder has been seen.
function(quillery_discover_tests program)
  get_property(filters TARGET ${program} PROPERTY QUILLERY_TEST_FILTERS)
  get_property(label_sets TARGET ${program} PROPERTY QUILLERY_TEST_LABELS)
  set(taken "")
  set(group 0)
  foreach(filter IN LISTS filters)
    list(GET label_sets ${group} labels)
    string(REPLACE "," ";" labels "${labels}")
    if(taken)
      set(filter_of_group "${filter}-${taken}")
      string(APPEND taken ":${filter}")
    else()
      set(filter_of_group "${filter}")
      set(taken "${filter}")
    endif()
    quillery_discover_group(${program} ${group} "${filter_of_group}" "${labels}")
    math(EXPR group "${group} + 1")
  endforeach()
  if(taken)
    quillery_discover_group(${program} ${group} "-${taken}" unit)
  else()
    quillery_discover_group(${program} ${group} "" unit)
  endif()
endfunction()

# The group's tests are labelled once ctest has read them: a file included after the
# discovered tests sets the labels of every test in the group's list.
function(quillery_discover_group program group filter labels)
  if(QUILLERY_SANITIZE)
    list(APPEND labels sanitize)
  endif()
  set(filter_argument "")
  if(filter)
    set(filter_argument TEST_FILTER "${filter}")
  endif()
  set(list_name ${program}_${group}_TESTS)
  gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 ${filter_argument} TEST_LIST ${list_name})
  set(label_file "${CMAKE_CURRENT_BINARY_DIR}/${program}_${group}_labels.cmake")
  string(JOIN ";" label_text ${labels})
  string(CONCAT content "if(${list_name})\n"
                "  set_tests_properties(\${${list_name}} PROPERTIES LABELS \"${label_text}\")\n"
                "endif()\n")
  file(WRITE "${label_file}" "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_file}")
endfunction()
