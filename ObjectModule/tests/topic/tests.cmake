list(APPEND LMOBJECTMODULE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/topicrecord_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topiclayout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topicxml_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topicundo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topicmembership_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commentsheet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/topicsize_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/note_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hyperlink_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/attachment_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quotesheet_test.cpp
)
