# Content checks run by ctest beside the unit tests.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
  if(EXISTS "${CMAKE_SOURCE_DIR}/tools/lang/check_languages.py")
    add_test(NAME content.translations_complete
      COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/lang/check_languages.py"
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
  endif()
  if(EXISTS "${CMAKE_SOURCE_DIR}/tools/lang/test_check_languages.py")
    add_test(NAME content.translation_check_catches_faults
      COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/lang/test_check_languages.py"
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
  endif()
  if(EXISTS "${CMAKE_SOURCE_DIR}/tools/art/check_manifest_test.py")
    add_test(NAME content.art_check_catches_faults
      COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/art/check_manifest_test.py"
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
  endif()
  if(EXISTS "${CMAKE_SOURCE_DIR}/tools/art/check_manifest.py")
    add_test(NAME content.art_manifest_loads
      COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/art/check_manifest.py"
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
  endif()
endif()
add_test(NAME program.headless_run_ends_cleanly COMMAND tinyzoo --headless --seconds 10 --data-dir "${CMAKE_BINARY_DIR}/test-data/headless")
# Bad flags and bad values end with status 2 and a one-line reason.
foreach(args "--no-such-flag" "--seconds abc" "--size 12" "--size 100000x5" "--scene NoSuchScene"
             "--remote-config /no/such/file" "--screenshot x.png" "--headless --storm 1" "--storm x")
  string(REPLACE " " ";" arglist "${args}")
  string(MAKE_C_IDENTIFIER "${args}" tname)
  add_test(NAME program.bad_flags_exit_2.${tname}
    COMMAND sh -c "out=$(\"$0\" \"$@\" 2>&1 >/dev/null); s=$?; echo \"$out\"; [ $s -eq 2 ] && [ $(printf '%s\\n' \"$out\" | wc -l) -eq 1 ]"
            $<TARGET_FILE:tinyzoo> ${arglist})
endforeach()
# Start-up: the readiness screen_view reaches analytics.jsonl; broken remote files still start.
if(Python3_FOUND)
  add_test(NAME program.startup_reports_main_menu_to_analytics
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/core/cloud/check_startup_run.py"
      $<TARGET_FILE:tinyzoo> "${CMAKE_BINARY_DIR}/test-data/startup")
  add_test(NAME program.broken_remote_config_still_starts
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/core/cloud/check_startup_run.py"
      $<TARGET_FILE:tinyzoo> "${CMAKE_BINARY_DIR}/test-data/startup-broken" --broken)
endif()
add_test(NAME program.gallery_screenshot_written
  COMMAND tinyzoo --headless --scene Gallery --screenshot "${CMAKE_BINARY_DIR}/test-data/gallery/gallery.png" --at 2
          --data-dir "${CMAKE_BINARY_DIR}/test-data/gallery")
# Autoplay: each game on the game registry played from the intro to its win and back, on a fresh
# data folder, and `all` leaving each game's trail in analytics.jsonl. The games are asked of the
# built program when ctest starts (cmake/game_tests.cmake), so a new game needs no entry here.
if(Python3_FOUND)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/game_tests_caller.cmake" CONTENT
"set(TINYZOO \"$<TARGET_FILE:tinyzoo>\")
set(PYTHON \"${Python3_EXECUTABLE}\")
set(SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
set(BINARY_DIR \"${CMAKE_BINARY_DIR}\")
include(\"${CMAKE_SOURCE_DIR}/cmake/game_tests.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_BINARY_DIR}/game_tests_caller.cmake")
endif()
# With ads allowed at every back press, the card shows on the way back and the autoplay closes it.
if(Python3_FOUND)
  add_test(NAME program.autoplay_closes_the_ad_card
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/app/autoplay/check_autoplay.py"
      $<TARGET_FILE:tinyzoo> "${CMAKE_BINARY_DIR}/test-data/autoplay-ads" all
      --assets "${CMAKE_SOURCE_DIR}/assets"
      --remote-config "${CMAKE_SOURCE_DIR}/app/autoplay/testdata/remote_config_ads_every_time.json" --expect-ad-card)
endif()
# Reliability: the kill-test checker catches damage, and a short kill test on the program.
if(Python3_FOUND)
  add_test(NAME reliability.killtest_check_catches_damage
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/killtest_check_test.py")
  add_test(NAME reliability.prefs_whole_after_sudden_kills
    COMMAND "${CMAKE_SOURCE_DIR}/tools/killtest.sh" 10 $<TARGET_FILE:tinyzoo> "${CMAKE_BINARY_DIR}/test-data/killtest")
endif()
# A short storm of random input on every scene, and one before the autoplay of every game.
add_test(NAME reliability.storm_on_every_scene_then_autoplay_wins
  COMMAND "${CMAKE_SOURCE_DIR}/tools/storm.sh" -s 30 -j 4 -a -p $<TARGET_FILE:tinyzoo>
          -o "${CMAKE_BINARY_DIR}/test-data/storms")
# The kill test must catch a writer that is not atomic: run against one, it has to report damage.
if(Python3_FOUND)
  add_test(NAME reliability.killtest_catches_in_place_writes
    COMMAND sh -c "\"$0\" 30 \"$1\" \"$2\" | grep -q DAMAGED"
            "${CMAKE_SOURCE_DIR}/tools/killtest.sh" "${CMAKE_SOURCE_DIR}/tools/killtest_fake_writer.py"
            "${CMAKE_BINARY_DIR}/test-data/killtest-fake")
endif()
# Layers: no include from a layer above, nor from another game's room.
if(Python3_FOUND)
  add_test(NAME content.layers_include_downwards_only
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/check_layers.py" "${CMAKE_SOURCE_DIR}")
  add_test(NAME content.layer_check_catches_upward_includes
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/check_layers_test.py")
endif()
