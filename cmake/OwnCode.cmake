# Warning flags for the project's own targets (third-party headers come in as SYSTEM includes).
function(zedline_own_code target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # GCC 12 reports these from inlined standard-library code at -O2 and above, where they are
  # false positives (vector and string inserts), so they stay off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
  endif()
  if(ZEDLINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library made of every source file in the given folders (one concept per file pair, so new
# files need no CMake edit). Shared, so that every type registration in it runs at load time
# whether or not anything references its file.
function(zedline_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;PRIVATE_DEPS;DEFINES" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} SHARED ${sources})
    # Installed beside each other under lib/zedline (cmake/Install.cmake).
    set_property(GLOBAL APPEND PROPERTY ZEDLINE_SHARED_MODULES ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    target_link_options(${name} PRIVATE -Wl,--no-as-needed)
    if(M_DEFINES)
      target_compile_definitions(${name} PRIVATE ${M_DEFINES})
    endif()
    zedline_own_code(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One test executable per folder of tests/, registered with CTest test by test.
function(zedline_test_suite name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_options(${name} PRIVATE -Wl,--no-as-needed)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zedline_own_code(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
  # The environment is set by a script that CTest reads after the discovered tests: handed to
  # gtest_discover_tests as PROPERTIES, a list value reaches the tests with its first item only.
  # ZEDLINE_TEST_ENV_MODIFICATION is empty but in a sanitizer build (cmake/Sanitizers.cmake).
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_script}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    ENVIRONMENT \"SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;ZEDLINE_CONTENT=${CMAKE_SOURCE_DIR}/content\"\n"
    "    ENVIRONMENT_MODIFICATION \"${ZEDLINE_TEST_ENV_MODIFICATION}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()
