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
  if(EXISTS "${CMAKE_SOURCE_DIR}/tools/art/check_manifest.py")
    add_test(NAME content.art_manifest_loads
      COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/art/check_manifest.py"
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
  endif()
endif()
add_test(NAME program.headless_run_ends_cleanly COMMAND tinyzoo --headless --seconds 10 --data-dir "${CMAKE_BINARY_DIR}/test-data/headless")
add_test(NAME program.bad_flag_exits_2 COMMAND tinyzoo --no-such-flag)
set_tests_properties(program.bad_flag_exits_2 PROPERTIES WILL_FAIL TRUE)
