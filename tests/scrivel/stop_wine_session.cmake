# Ends the wine session that init_wine_prefix.cmake started for the prefix:
#   cmake -DPREFIX=<directory> -P stop_wine_session.cmake
# The server is waited for until it has gone (--kill stops waiting for a
# server that is slow to end once it has sent it SIGKILL), so that a ctest
# started right after finds the prefix free.
find_program(WINESERVER wineserver)
if(WINESERVER)
  set(ENV{WINEPREFIX} "${PREFIX}")
  execute_process(COMMAND ${WINESERVER} --kill)
  execute_process(COMMAND ${WINESERVER} --wait)
endif()
