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
