# The manual page must format without a single warning, and document every
# command and option that codfisc --help names.
#   cmake -DGROFF=... -DPAGE=codfisc.1 -DCODFISC=... -P CheckManualPage.cmake
execute_process(
    COMMAND ${GROFF} -k -man -Tutf8 -ww -z ${PAGE}
    RESULT_VARIABLE status
    ERROR_VARIABLE warnings
    OUTPUT_QUIET)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff (${status}):\n${warnings}")
endif()

execute_process(COMMAND ${CODFISC} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "codfisc --help ended with ${status}")
endif()
file(READ ${PAGE} page)
# In roff source a hyphen is written \-.
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "codfisc [a-z]+" commands "${help}")
string(REGEX MATCHALL "--[a-z]+" options "${help}")
list(REMOVE_DUPLICATES commands)
list(REMOVE_DUPLICATES options)
foreach(word IN LISTS commands options)
    string(REPLACE "codfisc " "" word "${word}")
    string(FIND "${page}" "${word}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual page does not mention ${word}")
    endif()
endforeach()
