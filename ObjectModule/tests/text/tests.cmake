list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textbullet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textlayout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textmodel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textdraw_test.cpp
)
