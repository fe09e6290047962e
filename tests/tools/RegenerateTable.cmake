# Runs the converter on INPUT into OUTPUT and fails unless OUTPUT equals EXPECTED byte for byte.
get_filename_component(outputDir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${outputDir})
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CONVERTER} ${INPUT} -o ${OUTPUT}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the converter failed on ${INPUT} (status ${status}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}: after a deliberate change to the "
                      "converter or the data, rebuild the target regenerate_drag_tables")
endif()
