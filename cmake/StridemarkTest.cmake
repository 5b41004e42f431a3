# stridemark_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable per call, registered with CTest. Widget tests run on the offscreen
# platform so they need no display; fixtures are found through STRIDEMARK_TEST_DATA. Every test
# runs against a temporary home and configuration folder of its own (tests/support/testhome.cpp),
# and none may change the machine's /dev/null, /dev/zero or /dev/full (tests/CMakeLists.txt).
add_library(stridemark_testhome OBJECT ${PROJECT_SOURCE_DIR}/tests/support/testhome.cpp)
target_link_libraries(stridemark_testhome PRIVATE stridemark_options Qt6::Core)

function(stridemark_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:stridemark_testhome>)
    target_link_libraries(${name} PRIVATE stridemark_options Qt6::Test ${ARG_LIBS})
    # The helpers every area's tests share (decimalrows.h).
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_compile_definitions(${name} PRIVATE
        STRIDEMARK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;UBSAN_OPTIONS=print_stacktrace=1"
        TIMEOUT 300
        # Between the look at the machine's device files before the suite and the one after.
        FIXTURES_REQUIRED stridemark_devices)
endfunction()
