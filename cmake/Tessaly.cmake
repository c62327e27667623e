# Helpers shared by every folder of the tree.

# tessaly_check_folders(ROOT <dir> FILE <name> LISTED <folder>... [IGNORE <folder>...] [OPTIONAL])
# The build is assembled from lists of folders, each holding <name>. A
# listed folder without that file (unless OPTIONAL: a listed area need not
# have tests), or a folder below <dir> holding it that is neither listed nor
# ignored, is a configure error: a misspelt, moved or forgotten folder must
# not drop its code silently.
function(tessaly_check_folders)
    cmake_parse_arguments(ARG "OPTIONAL" "ROOT;FILE" "LISTED;IGNORE" ${ARGN})
    if(NOT ARG_OPTIONAL)
        foreach(folder ${ARG_LISTED})
            if(NOT EXISTS ${ARG_ROOT}/${folder}/${ARG_FILE})
                message(FATAL_ERROR "${ARG_ROOT}/${folder}/${ARG_FILE} is missing, but '${folder}' is listed in the build")
            endif()
        endforeach()
    endif()
    file(GLOB present LIST_DIRECTORIES false RELATIVE ${ARG_ROOT} ${ARG_ROOT}/*/${ARG_FILE})
    foreach(path ${present})
        get_filename_component(folder ${path} DIRECTORY)
        if(NOT folder IN_LIST ARG_LISTED AND NOT folder IN_LIST ARG_IGNORE)
            message(FATAL_ERROR "${ARG_ROOT}/${path} exists, but '${folder}' is not listed in the build")
        endif()
    endforeach()
endfunction()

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
