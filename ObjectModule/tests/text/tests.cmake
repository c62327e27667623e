list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textbullet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textlayout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textmodel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textdraw_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textformat_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textchars_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textnumbering_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textfind_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textedit_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textcontent_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textundo_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textintakefuzz_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textruns_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textelement_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textonpath_test.cpp
)
list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/textresource_test.cpp
)
