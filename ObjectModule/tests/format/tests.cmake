list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/formatsetters_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formatxml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textformatxml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paintdraw_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/roughgenerator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paintvalue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/arrowhead_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linedraw_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fillpicture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shapeformat_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/watermark_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formatgallery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formatfuzz_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/roughbatch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handdrawnstyle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/roughworkers_test.cpp
)
