# Reliability checks run by ctest: no test may write outside its scratch folders, hostile flags end
# with status 2 and one short line.

# Every test runs with HOME and XDG_DATA_HOME at a folder that starts empty; once they have all
# run, the folder must still be empty (a test that forgot --data-dir, or a default service, would
# have written the user's own data there).
set(TINYZOO_TEST_HOME "${CMAKE_BINARY_DIR}/test-data/home")
add_test(NAME reliability.home_made_empty
  COMMAND sh -c "rm -rf \"$0\" && mkdir -p \"$0\"" "${TINYZOO_TEST_HOME}")
set_tests_properties(reliability.home_made_empty PROPERTIES FIXTURES_SETUP test_home)
add_test(NAME reliability.nothing_written_to_home
  COMMAND sh -c "left=$(find \"$0\" -mindepth 1 | head -20); [ -z \"$left\" ] || { echo \"written outside the scratch folders:\"; echo \"$left\"; exit 1; }"
          "${TINYZOO_TEST_HOME}")
set_tests_properties(reliability.nothing_written_to_home PROPERTIES FIXTURES_CLEANUP test_home)

# Numbers that never end a run, seeds that would wrap, an empty data folder, a replay overwritten.
foreach(args "--headless --seconds nan" "--headless --seconds inf" "--seconds -1" "--seconds 1e300"
             "--headless --screenshots shots --every 1e-300" "--headless --screenshots shots --every nan"
             "--headless --screenshot x.png --at nan" "--headless --screenshot x.png --at -3"
             "--storm -5" "--storm 18446744073709551616" "--seed -1" "--seed 1.5"
             "--headless --seconds 1 --data-dir=")
  string(REPLACE " " ";" arglist "${args}")
  string(MAKE_C_IDENTIFIER "${args}" tname)
  add_test(NAME program.hostile_flags_exit_2.${tname}
    COMMAND sh -c "out=$(\"$0\" \"$@\" 2>&1 >/dev/null); s=$?; echo \"$out\"; [ $s -eq 2 ] && [ $(printf '%s\\n' \"$out\" | wc -l) -eq 1 ] && [ $(printf '%s' \"$out\" | wc -c) -le 120 ]"
            $<TARGET_FILE:tinyzoo> ${arglist})
endforeach()
add_test(NAME program.hostile_flags_exit_2.replay_is_not_overwritten
  COMMAND sh -c "d=\"$1\"; rm -rf \"$d\"; mkdir -p \"$d\"; printf 'size 1280 720\\n10 0.1 end\\n' >\"$d/r.txt\"; cp \"$d/r.txt\" \"$d/keep.txt\"
                 out=$(\"$0\" --headless --replay \"$d/r.txt\" --record \"$d/./r.txt\" --data-dir \"$d\" 2>&1 >/dev/null); s=$?; echo \"$out\"
                 [ $s -eq 2 ] && cmp -s \"$d/r.txt\" \"$d/keep.txt\""
          $<TARGET_FILE:tinyzoo> "${CMAKE_BINARY_DIR}/test-data/replay-overwrite")

# Two programs on one data folder, each killed at its own moment while it writes: the settings stay
# whole and no write fails (a shared temporary name made one writer's replace fail).
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
  add_test(NAME reliability.prefs_whole_after_kills_of_two_instances
    COMMAND "${CMAKE_SOURCE_DIR}/tools/killtest.sh" -i 2 10 $<TARGET_FILE:tinyzoo>
            "${CMAKE_BINARY_DIR}/test-data/killtest-two")
endif()

# Without a display the program says so in one line and ends with status 1.
add_test(NAME program.no_display_says_so_in_one_line
  COMMAND sh -c "out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"$0\" --seconds 1 --data-dir \"$1\" 2>&1 >/dev/null); s=$?; echo \"$out\"; [ $s -eq 1 ] && [ $(printf '%s\\n' \"$out\" | wc -l) -eq 1 ] && printf '%s' \"$out\" | grep -q 'no display'"
          $<TARGET_FILE:tinyzoo> "${CMAKE_BINARY_DIR}/test-data/no-display")

get_property(tinyzoo_added_tests DIRECTORY PROPERTY TESTS)
list(REMOVE_ITEM tinyzoo_added_tests reliability.home_made_empty reliability.nothing_written_to_home)
set_property(TEST ${tinyzoo_added_tests} APPEND PROPERTY ENVIRONMENT "HOME=${TINYZOO_TEST_HOME}")
set_property(TEST ${tinyzoo_added_tests} APPEND PROPERTY
  ENVIRONMENT_MODIFICATION "XDG_DATA_HOME=set:${TINYZOO_TEST_HOME}/.local/share")
set_property(TEST ${tinyzoo_added_tests} APPEND PROPERTY FIXTURES_REQUIRED test_home)
