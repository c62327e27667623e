# Helpers shared by every folder of the tree.

# tessaly_add_test(<name> SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable per library; each test case runs as its own
# process with its own configuration folder (see testing/testmain.cpp).
function(tessaly_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tessaly_testmain ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        TESSALY_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/testing/qtprinters.h)
    set(props "")
    if(ARG_LABELS)
        set(props PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${props})
endfunction()

# tessaly_add_benchmark(<name> SOURCES ... LIBS ...)
# Built by default, never run by the test command.
function(tessaly_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tessaly_benchmain ${ARG_LIBS})
endfunction()
