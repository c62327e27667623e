list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmdocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmdocument_textimage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmdocument.h
    ${CMAKE_CURRENT_LIST_DIR}/lmdocument_media.cpp
)
