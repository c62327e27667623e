# The object model base: objects, operable objects, items and shapes, and
# the drawing-related classes beside them (clip art renders SVG, the
# offscreen renderer uses OpenGL through Qt's GUI library).
find_package(Qt5 5.15 REQUIRED COMPONENTS Svg)

list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmcover.h
    ${CMAKE_CURRENT_LIST_DIR}/lmflags.h
    ${CMAKE_CURRENT_LIST_DIR}/lmgifitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmgifitem.h
    ${CMAKE_CURRENT_LIST_DIR}/lmgroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmgroup.h
    ${CMAKE_CURRENT_LIST_DIR}/lmhanddrawstroke.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmhanddrawstroke.h
    ${CMAKE_CURRENT_LIST_DIR}/lmitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmitem.h
    ${CMAKE_CURRENT_LIST_DIR}/lmitem_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmitem_picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmitem_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmitem_theme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmobject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmobject.h
    ${CMAKE_CURRENT_LIST_DIR}/lmobjectobserver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmobjectobserver.h
    ${CMAKE_CURRENT_LIST_DIR}/lmopeobject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmopeobject.h
    ${CMAKE_CURRENT_LIST_DIR}/lmopeobject_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmopenglimagegenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmopenglimagegenerator.h
    ${CMAKE_CURRENT_LIST_DIR}/lmshape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmshape.h
    ${CMAKE_CURRENT_LIST_DIR}/lmsupernote.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmsupernote.h
    ${CMAKE_CURRENT_LIST_DIR}/lmshape_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmshape_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtextbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtextbox.h
)
list(APPEND LMOBJECTMODULE_LINK Qt5::Svg)
