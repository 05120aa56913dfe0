# Sets up the private wine prefix of the Windows tests before any of them
# runs, and starts its wine session:
#   cmake -DPREFIX=<directory> -P init_wine_prefix.cmake
# Creating a prefix takes long, and tests that run in parallel must not race
# to do it. The session (the wine server, kept running, and the background
# processes that the first program of a session starts) is started here with
# its output going to a log file: started by a test, those processes would
# hold the test's output pipe open and every test would wait for them.
# stop_wine_session.cmake ends it after the tests.
find_program(WINEBOOT wineboot)
find_program(WINESERVER wineserver)
if(NOT WINEBOOT OR NOT WINESERVER)
  message(FATAL_ERROR "wine is not installed: the tests of the Windows DLL need it")
endif()

set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all")
set(log "${PREFIX}.log")
file(MAKE_DIRECTORY ${PREFIX})  # the server starts inside it
execute_process(COMMAND ${WINESERVER} --persistent OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the wine server did not start for ${PREFIX}: ${result}")
endif()
execute_process(COMMAND ${WINEBOOT} --init OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wineboot --init failed in ${PREFIX}: ${result} (see ${log})")
endif()
