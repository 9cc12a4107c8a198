# The whole game played from fresh folders must give byte-identical traces however the heap
# lies. The runs differ only in what the process did first (the first chapter played on its
# own, or not) and in how the test is named on the command line: both move every address the
# engine hands out, and a walk over something kept by address then shows in the trace.
#   cmake -DBIN=<test_levels> -DOUT=<folder> -P same_trace_twice.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(whole "ChapterWalk.FromANewGameToTheEndInOneRun")
set(filters "${whole}" "ChapterWalk.FromTheStreet*:ChapterWalk.FromANewGame*")
set(run 0)
foreach(filter IN LISTS filters)
  math(EXPR run "${run} + 1")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QM_WALK_TRACE=${OUT}/trace${run}.jsonl
                          ${BIN} --gtest_filter=${filter}
                  RESULT_VARIABLE rc OUTPUT_FILE ${OUT}/run${run}.log ERROR_FILE ${OUT}/run${run}.log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} (${filter}) failed (${rc}); see ${OUT}/run${run}.log")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/trace1.jsonl ${OUT}/trace${run}.jsonl
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    execute_process(COMMAND diff ${OUT}/trace1.jsonl ${OUT}/trace${run}.jsonl OUTPUT_VARIABLE d)
    string(SUBSTRING "${d}" 0 3000 d)
    message(FATAL_ERROR "run ${run} (${filter}) gives another trace than run 1:\n${d}")
  endif()
endforeach()
file(STRINGS ${OUT}/trace1.jsonl lines)
list(LENGTH lines n)
message(STATUS "${run} runs of the whole game, one trace of ${n} lines")
