list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmpage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmlrucache_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handdrawncaches_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paintorder_test.cpp
)
