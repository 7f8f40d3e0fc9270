# The Wine suite's first step under ctest: brings the Windows agent's build folder up to date,
# configuring it with the windows-agent preset when it was never configured.
#   cmake -D SOURCE_DIR=... -D WINDOWS_BUILD=... -P BuildWindowsAgent.cmake
if(NOT EXISTS "${WINDOWS_BUILD}/CMakeCache.txt")
  execute_process(COMMAND "${CMAKE_COMMAND}" --preset windows-agent -B "${WINDOWS_BUILD}"
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot configure the Windows agent in ${WINDOWS_BUILD}")
  endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WINDOWS_BUILD}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot build the Windows agent in ${WINDOWS_BUILD}")
endif()
