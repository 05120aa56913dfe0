# Sets up the private wine prefix of the Windows tests before any of them
# runs, and starts its wine session:
#   cmake -DPREFIX=<directory> -P init_wine_prefix.cmake
# Creating a prefix takes long, and tests that run in parallel must not race
# to do it. The session (the wine server, kept running, and the background
# processes that the first program of a session starts) is started here with
# its output going to a log file: started by a test, those processes would
# hold the test's output pipe open and every test would wait for them.
# stop_wine_session.cmake ends it after the tests.
#
# Every wine program runs without address space randomization (setarch -R).
# Wine without its preloader, as Debian ships it, cannot keep the Linux heap
# of its loader off the addresses that Windows reserves: the kernel places
# that heap anywhere in the gigabyte above the loader, and in about one start
# of a few thousand it covers the page of the shared user data (0x7ffe0000).
# Wine then exits with 1 ("failed to map the shared user data"), silently
# where WINEDEBUG hides errors. Not randomized, the heap starts right after
# the loader, far below that page, in every run.
find_program(WINEBOOT wineboot)
find_program(WINESERVER wineserver)
if(NOT WINEBOOT OR NOT WINESERVER)
  message(FATAL_ERROR "wine is not installed: the tests of the Windows DLL need it")
endif()
find_program(SETARCH setarch)
if(NOT SETARCH)
  message(FATAL_ERROR "setarch (util-linux) is not installed: the tests of the Windows DLL need it")
endif()

set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all,err+all")
set(log "${PREFIX}.log")
file(MAKE_DIRECTORY ${PREFIX})  # the server starts inside it

# A session left by an earlier run that did not end it (an interrupted ctest)
# holds the prefix: a second server would refuse to start. It is ended, and
# its server waited for until it has gone.
execute_process(COMMAND ${WINESERVER} --kill OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${WINESERVER} --wait OUTPUT_QUIET ERROR_QUIET)

execute_process(COMMAND ${WINESERVER} --persistent OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the wine server did not start for ${PREFIX}: ${result}")
endif()
execute_process(COMMAND ${SETARCH} -R ${WINEBOOT} --init OUTPUT_FILE ${log} ERROR_FILE ${log} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(READ ${log} output)
  message(FATAL_ERROR "wineboot --init failed in ${PREFIX}: ${result}\n${output}")
endif()
