# Environment of the tests and game runs of a build with the address sanitizer (the "asan"
# preset, or -fsanitize=address in CMAKE_CXX_FLAGS).
# - The leak checker reads the system-library suppressions in tests/sanitizers/lsan.supp.
# - Undefined behaviour stops the process with a stack, so a test that meets it fails.
# - The Mesa GL driver is preloaded: the window's teardown unloads it before the leak check, which
#   then sees the driver's process-lifetime blocks as leaks it cannot attribute (a suppression
#   cannot match an unloaded module). Preloaded, it stays mapped and its blocks stay reachable.
#   The sanitizer runtime then no longer comes first among the libraries, which it accepts once
#   told.
# ZEDLINE_TEST_ENV_MODIFICATION is the ENVIRONMENT_MODIFICATION of every test (options are
# appended to what the caller set); <build>/sanitizer-env.sh exports the same for running zedline
# by hand (`. build/asan/sanitizer-env.sh`).
set(ZEDLINE_TEST_ENV_MODIFICATION "")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  set(zedline_lsan_supp ${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp)
  find_file(ZEDLINE_GL_DRIVER swrast_dri.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri NO_DEFAULT_PATH
    DOC "Mesa GL driver kept loaded in sanitizer runs")
  list(APPEND ZEDLINE_TEST_ENV_MODIFICATION
    "LSAN_OPTIONS=string_append::suppressions=${zedline_lsan_supp}"
    "UBSAN_OPTIONS=string_append::print_stacktrace=1:halt_on_error=1")
  set(zedline_env_sh
    "export LSAN_OPTIONS=\"\${LSAN_OPTIONS:+\$LSAN_OPTIONS:}suppressions=${zedline_lsan_supp}\"\n"
    "export UBSAN_OPTIONS=\"\${UBSAN_OPTIONS:+\$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1\"\n")
  if(ZEDLINE_GL_DRIVER)
    list(APPEND ZEDLINE_TEST_ENV_MODIFICATION
      "LD_PRELOAD=path_list_prepend:${ZEDLINE_GL_DRIVER}"
      "ASAN_OPTIONS=string_append::verify_asan_link_order=0")
    list(APPEND zedline_env_sh
      "export LD_PRELOAD=\"${ZEDLINE_GL_DRIVER}\${LD_PRELOAD:+:\$LD_PRELOAD}\"\n"
      "export ASAN_OPTIONS=\"\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}verify_asan_link_order=0\"\n")
  else()
    message(STATUS "No Mesa GL driver found to keep loaded: window tests may report its blocks as leaks")
  endif()
  string(JOIN "" zedline_env_sh "# Sanitizer environment for this build (made by cmake/Sanitizers.cmake)\n" ${zedline_env_sh})
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer-env.sh "${zedline_env_sh}")
endif()
