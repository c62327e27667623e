list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/marktesting.h
    ${CMAKE_CURRENT_LIST_DIR}/marktesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/workcalendar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/taskinfo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/marksheet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markgroup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markitem_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markfuzz_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picturetesting.h
    ${CMAKE_CURRENT_LIST_DIR}/picture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picturedisplay_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picturecanvas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picturecrop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picturexml_test.cpp
)
