list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/modeltesting.h
    ${CMAKE_CURRENT_LIST_DIR}/modeltesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmobject_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmobjectxml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmopeobject_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmitem_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmshapexml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topictree_test.cpp
)
