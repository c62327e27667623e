list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/modeltesting.h
    ${CMAKE_CURRENT_LIST_DIR}/modeltesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drawtesting.h
    ${CMAKE_CURRENT_LIST_DIR}/drawtesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmobject_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmobjectxml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmopeobject_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmitem_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmshapexml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topictree_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemdraw_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shapegeometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemtext_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itempicture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemtheme_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shapedraw_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/objectimage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clipart_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handdrawstroke_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gifitem_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/openglrenderer_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzztesting.h
    ${CMAKE_CURRENT_LIST_DIR}/fuzztesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/readerfuzz_test.cpp
)
