# cmake -DPRECONV=... -DGZIP=... -DPAGE=... -P man_page.cmake: PAGE.gz, the page in ASCII with
# its other characters as groff escapes, which every man and groff read alike whatever the
# locale, compressed without a name or time stamp.
execute_process(COMMAND ${PRECONV} -e UTF-8 INPUT_FILE ${PAGE} OUTPUT_VARIABLE text
    COMMAND_ERROR_IS_FATAL ANY)
# NOTE: preconv begins with a line naming its input, which here is always "-".
string(REGEX REPLACE "^\\.lf [^\n]*\n" "" text "${text}")
file(WRITE ${PAGE}.ascii "${text}")
execute_process(COMMAND ${GZIP} -9n INPUT_FILE ${PAGE}.ascii OUTPUT_FILE ${PAGE}.gz
    COMMAND_ERROR_IS_FATAL ANY)
