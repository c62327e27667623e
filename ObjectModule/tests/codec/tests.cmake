list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/codectesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codectesting.h
    ${CMAKE_CURRENT_LIST_DIR}/kiwi_test.cpp
)
