list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/themetesting.h
    ${CMAKE_CURRENT_LIST_DIR}/themetesting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themecolor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themeschemes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themecolors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themerainbow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themeeffects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themetexts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themeshapes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themecatalogue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themegolden_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themefuzz_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themerecord_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/thememanager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themedocument_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/thememerge_test.cpp
)
