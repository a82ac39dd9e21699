# Read by ctest before it runs the tests of a sanitizer build (TEST_INCLUDE_FILES in
# tests/CMakeLists.txt): every test, and every program it starts, runs with these options.
# Any report fails the test: AddressSanitizer and UndefinedBehaviorSanitizer stop the program
# at the first (the build makes undefined behaviour unrecoverable), LeakSanitizer ends it with
# a failing exit code.
set(ENV{ASAN_OPTIONS} "detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1")
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
