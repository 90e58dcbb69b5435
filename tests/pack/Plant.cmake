# Packs a copy of the shipped content with one mistake planted in it, as an author would make it, and prints what the
# packer says. Called as a test with -D: PACK (the packer), CONTENT (the content folder), COPY (a scratch folder),
# FILE (relative to the content), FROM and TO (the text to replace, found exactly once), and optionally ADD (a file to
# add to the copy's folder of FILE).
file(REMOVE_RECURSE ${COPY})
file(COPY ${CONTENT}/ DESTINATION ${COPY})
if(DEFINED FROM)
    file(READ ${COPY}/${FILE} text)
    string(FIND "${text}" "${FROM}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${FILE} no longer holds '${FROM}': plant the mistake anew")
    endif()
    string(REPLACE "${FROM}" "${TO}" text "${text}")
    file(WRITE ${COPY}/${FILE} "${text}")
endif()
if(DEFINED ADD)
    file(COPY ${ADD} DESTINATION ${COPY}/${FILE})
endif()
execute_process(COMMAND ${PACK} --content ${COPY} --show none OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE failed)
message("${out}")
if(NOT failed)
    message(FATAL_ERROR "the planted mistake packed")
endif()
