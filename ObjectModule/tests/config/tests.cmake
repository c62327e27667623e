list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/configtesting.h
    ${CMAKE_CURRENT_LIST_DIR}/configtesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmconfig_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmconfigfiles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataformat_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataformatdate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataformattables_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/configfuzz_test.cpp
)
