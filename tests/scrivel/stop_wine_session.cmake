# Ends the wine session that init_wine_prefix.cmake started for the prefix:
#   cmake -DPREFIX=<directory> -P stop_wine_session.cmake
find_program(WINESERVER wineserver)
if(WINESERVER)
  set(ENV{WINEPREFIX} "${PREFIX}")
  execute_process(COMMAND ${WINESERVER} --kill)
endif()
