# Lays out an installation folder: the installer, its enciphered script and
# the files the script lists, the program compressed as COMPRESS does.
#   cmake -DSETUP=... -DVARNOLT=... -DENCIPHER=... -DSOURCE=... -DOUT=... -P MakeDistribution.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SETUP} ${SOURCE}/README.TXT ${SOURCE}/ORDER.ATT DESTINATION ${OUT})
# The program's icon as an image beside it: desktops read no icon out of a
# program file.
if(NOT ICON)
  get_filename_component(ICON ${SOURCE}/../../resources/images/icon-1001.png ABSOLUTE)
endif()
file(COPY_FILE ${ICON} ${OUT}/VARNOLT.PNG)

file(COPY_FILE ${VARNOLT} ${OUT}/VARNOLT)
execute_process(COMMAND mscompress VARNOLT WORKING_DIRECTORY ${OUT} RESULT_VARIABLE compressed)
if(NOT compressed EQUAL 0)
  message(FATAL_ERROR "mscompress failed on the program")
endif()
# A compressed file keeps its name where the name has no dot, so the
# program goes in compressed as VARNOLT and comes out under the same name.
file(REMOVE ${OUT}/VARNOLT)
file(RENAME ${OUT}/VARNOLT_ ${OUT}/VARNOLT)
# The installer gives an installed file the execute bits of its source.
file(CHMOD ${OUT}/VARNOLT PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)

# The progress bar divides by the bytes the copy writes.
file(SIZE ${VARNOLT} program_size)
file(SIZE ${SOURCE}/README.TXT readme_size)
file(SIZE ${SOURCE}/ORDER.ATT sample_size)
file(SIZE ${ICON} icon_size)
math(EXPR SPACE_REQUIRED "${program_size} + ${readme_size} + ${sample_size} + ${icon_size}")
configure_file(${SOURCE}/SETUP.INI.in ${OUT}/SETUP.INI.plain @ONLY NEWLINE_STYLE CRLF)
execute_process(COMMAND ${ENCIPHER} ${OUT}/SETUP.INI.plain ${OUT}/TARN.XET RESULT_VARIABLE enciphered)
if(NOT enciphered EQUAL 0)
  message(FATAL_ERROR "the script could not be enciphered")
endif()
file(REMOVE ${OUT}/SETUP.INI.plain)
message(STATUS "Installation folder: ${OUT}")
