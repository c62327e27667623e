# Writes the .qrc of one picture set: every file under SET_DIR, named by its
# path inside the set folder (which already starts at the resource root).
# Called with -DSET_DIR=... -DOUT=...
file(GLOB_RECURSE files RELATIVE ${SET_DIR} ${SET_DIR}/*)
list(SORT files)
set(content "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
foreach(file ${files})
    string(APPEND content "    <file alias=\"${file}\">${SET_DIR}/${file}</file>\n")
endforeach()
string(APPEND content "</qresource>\n</RCC>\n")
# Only a changed list touches the file, so rcc runs when it must.
if(EXISTS ${OUT})
    file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${OUT} "${content}")
endif()
