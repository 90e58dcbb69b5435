# Packs a copy of the shipped content with one mistake planted in it, as an author would make it, prints what the
# packer says, and fails as the packer does, so that a packer that refuses the mistake fails this script too. Called as a test with -D: PACK (the packer), CONTENT (the content folder), COPY (a scratch folder),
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
execute_process(COMMAND ${PACK} --content ${COPY} --show none OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
message("${out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the packer refused the planted mistake (status ${status})")
endif()
message("the planted mistake packed")
