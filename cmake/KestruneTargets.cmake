# kst_add_library(name SOURCES ... DEPENDS ...): a library whose public headers sit in include/.
function(kst_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# kst_add_test(name SOURCES ... DEPENDS ... [GL]): one GoogleTest executable, each test its own
# process (so a GL test binary holds one display per process). GL tests need an X display.
function(kst_add_test name)
    cmake_parse_arguments(ARG "GL" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kst_test_support kst_test_log ${ARG_DEPENDS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE KST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set(labels unit)
    set(environment "")
    if(ARG_GL)
        set(labels gl)
        target_link_libraries(${name} PRIVATE kst_test_gl)
        # LeakSanitizer's exit check now and then crashes in its tracer while llvmpipe's render
        # threads are alive; rendering on the test's own thread keeps the leak check working.
        if(KST_SANITIZE)
            set(environment LP_NUM_THREADS=0)
        endif()
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES LABELS "${labels}" TIMEOUT 120 ENVIRONMENT "${environment}")
endfunction()

# kst_add_fuzzer(name SOURCES ... DEPENDS ...): a libFuzzer target.
function(kst_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kst_fuzz_log ${ARG_DEPENDS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# kst_add_benchmark(name SOURCES ... DEPENDS ...): a Google Benchmark executable (not a test).
function(kst_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kst_test_log ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
