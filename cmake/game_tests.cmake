# Read by ctest as it starts (a test include file): one autoplay entry per game the built program
# has on its registry, and `all`. Set by the generated caller: TINYZOO, PYTHON, SOURCE_DIR, BINARY_DIR.
execute_process(COMMAND "${TINYZOO}" --list-games OUTPUT_VARIABLE listed RESULT_VARIABLE status
                ERROR_QUIET TIMEOUT 60)
if(NOT status EQUAL 0)
  # Not built yet, or it fails to list: one entry that says so instead of none at all.
  add_test(program.list_games "${TINYZOO}" --list-games)
  return()
endif()
string(REGEX REPLACE "\n+$" "" listed "${listed}")
string(REPLACE "\n" ";" games "${listed}")
foreach(game IN LISTS games ITEMS all)
  add_test(program.autoplay_wins.${game} "${PYTHON}" "${SOURCE_DIR}/app/autoplay/check_autoplay.py"
    "${TINYZOO}" "${BINARY_DIR}/test-data/autoplay-${game}" ${game} --assets "${SOURCE_DIR}/assets")
endforeach()
