# Packs a copy of the shipped content with one mistake planted in it, as an author would make it, and holds the packer
# to what it must say. Called as a test with -D:
#   PACK      the packer, and REFUSED refused.sh, which runs it within a bound of memory and time
#   CONTENT   the content folder, and COPY a scratch folder for the copy
#   FILE      the file to plant in, relative to the content; FROM and TO the text to replace, found exactly once
#   ADD       instead, a file to add to the copy's folder FILE
#   AT        the texts of FILE whose lines the message names, by default FROM; "@1@", "@2@"... in EXPECT stand for them
#   EXPECT    regular expressions that the packer's output must each match
#   CHECK     instead, the content check: the packer must pack the copy, and the check refuse it as EXPECT says
# AT and EXPECT separate their items with "~~".
# The packer (or the check) must fail as refused.sh asks, having said the first EXPECT and no bare Lua error, and say
# the others too.
string(REPLACE "~~" ";" AT "${AT}")
string(REPLACE "~~" ";" EXPECT "${EXPECT}")
file(REMOVE_RECURSE ${COPY} ${COPY}-packed)
file(COPY ${CONTENT}/ DESTINATION ${COPY})
if(ADD)
    file(COPY ${ADD} DESTINATION ${COPY}/${FILE})
else()
    file(READ ${CONTENT}/${FILE} text)
    string(FIND "${text}" "${FROM}" at)
    string(FIND "${text}" "${FROM}" last REVERSE)
    if(at EQUAL -1 OR NOT at EQUAL last)
        message(FATAL_ERROR "${FILE} no longer holds '${FROM}' exactly once: plant the mistake anew")
    endif()
    string(REPLACE "${FROM}" "${TO}" planted "${text}")
    file(WRITE ${COPY}/${FILE} "${planted}")
    if(NOT AT)
        set(AT "${FROM}")
    endif()
    # The line of each text that the message names, counted in the file as the author wrote it.
    set(number 0)
    foreach(anchor IN LISTS AT)
        math(EXPR number "${number} + 1")
        string(FIND "${text}" "${anchor}" offset)
        if(offset EQUAL -1)
            message(FATAL_ERROR "${FILE} no longer holds '${anchor}': name the line anew")
        endif()
        string(SUBSTRING "${text}" 0 ${offset} before)
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks line)
        math(EXPR line "${line} + 1")
        list(TRANSFORM EXPECT REPLACE "@${number}@" "${line}")
    endforeach()
endif()

list(POP_FRONT EXPECT first)
set(refused_command ${PACK} --content ${COPY} --show none)
if(CHECK)
    execute_process(COMMAND ${PACK} --content ${COPY} --output ${COPY}-packed OUTPUT_VARIABLE out ERROR_VARIABLE out
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the packer refused what only the check should:\n${out}")
    endif()
    set(refused_command ${CHECK} --content ${COPY}-packed)
endif()
execute_process(COMMAND ${REFUSED} "${first}" "attempt to [a-z]+ |bad argument #" ${refused_command}
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${out}")
endif()
foreach(expected IN LISTS EXPECT)
    if(NOT out MATCHES "${expected}")
        message(FATAL_ERROR "the packer did not say '${expected}':\n${out}")
    endif()
endforeach()
