# The page schema classes are generated from the schema file at build time.
set(TS_SCHEMA_FILE ${CMAKE_CURRENT_LIST_DIR}/schema/ts.kiwi)
set(TS_SCHEMA_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/schema/generate.py)
set(TS_SCHEMA_OUT ${CMAKE_CURRENT_BINARY_DIR}/codec/generated)
file(MAKE_DIRECTORY ${TS_SCHEMA_OUT})
add_custom_command(
    OUTPUT ${TS_SCHEMA_OUT}/saveparse.h ${TS_SCHEMA_OUT}/saveparse.cpp
    COMMAND /usr/bin/python3 ${TS_SCHEMA_GENERATOR} ${TS_SCHEMA_FILE}
            ${TS_SCHEMA_OUT}/saveparse.h ${TS_SCHEMA_OUT}/saveparse.cpp
    DEPENDS ${TS_SCHEMA_FILE} ${TS_SCHEMA_GENERATOR}
    COMMENT "Generating the page schema classes"
    VERBATIM)

list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/kiwi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kiwi.h
    ${TS_SCHEMA_OUT}/saveparse.cpp
    ${TS_SCHEMA_OUT}/saveparse.h
    ${CMAKE_CURRENT_LIST_DIR}/formatrecords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formatrecords.h
    ${CMAKE_CURRENT_LIST_DIR}/formatmanager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formatmanager.h
    ${CMAKE_CURRENT_LIST_DIR}/kiwiadapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kiwiadapter.h
)
list(APPEND LMOBJECTMODULE_INCLUDES ${TS_SCHEMA_OUT})

# A libFuzzer target on page-object decoding (clang only); meant for a
# separate sanitizer build folder.
option(TESSALY_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)
if(TESSALY_BUILD_FUZZERS)
    add_executable(pageobject_fuzzer
        ${CMAKE_CURRENT_LIST_DIR}/fuzz/pageobject_fuzzer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/kiwi.cpp
        ${TS_SCHEMA_OUT}/saveparse.cpp)
    # Built into the fuzzer itself rather than imported from the library.
    target_compile_definitions(pageobject_fuzzer PRIVATE LMOBJECTMODULE_LIBRARY)
    target_include_directories(pageobject_fuzzer PRIVATE
        ${CMAKE_CURRENT_LIST_DIR} ${TS_SCHEMA_OUT} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(pageobject_fuzzer PRIVATE Qt5::Core)
    target_compile_options(pageobject_fuzzer PRIVATE
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
    target_link_options(pageobject_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
