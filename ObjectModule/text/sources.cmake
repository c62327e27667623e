list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dlinkednodeinfo.h
    ${CMAKE_CURRENT_LIST_DIR}/lmtext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext.h
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_content.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_chars.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_numbering.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_runs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_xml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtextonpath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtext_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qtextdocumentprocessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qtextdocumentprocessor.h
    ${CMAKE_CURRENT_LIST_DIR}/textboxtext.h
)
