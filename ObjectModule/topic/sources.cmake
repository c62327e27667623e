list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape.h
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_sector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_tree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_undo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_xml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_size.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_content.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_natural.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsshape_find.cpp
)
