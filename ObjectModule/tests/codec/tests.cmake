list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/codectesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codectesting.h
    ${CMAKE_CURRENT_LIST_DIR}/pagefixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagefixture.h
    ${CMAKE_CURRENT_LIST_DIR}/kiwi_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saveparse_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kiwiadapter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formatmanager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codecfuzz_test.cpp
)
