# Runs one libFuzzer target for a bounded time, as one ctest entry.
#   cmake -DFUZZER=<exe> -DSEEDS=<seed dir> -DWORK=<working dir> [-DMAX_LEN=<bytes>] -P run-fuzzer.cmake
# MAX_LEN bounds the inputs libFuzzer makes (4096 when not given).
# Seed inputs are copied into WORK/corpus, which keeps what earlier runs found;
# new inputs and crash reproducers are written under WORK only.
if(NOT DEFINED MAX_LEN)
    set(MAX_LEN 4096)
endif()
foreach(var FUZZER SEEDS WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run-fuzzer.cmake needs -D${var}=...")
    endif()
endforeach()

file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
if(IS_DIRECTORY "${SEEDS}")
    file(COPY "${SEEDS}/" DESTINATION "${WORK}/corpus")
endif()

execute_process(
    COMMAND "${FUZZER}" -max_total_time=20 -timeout=10 -print_final_stats=1 "-max_len=${MAX_LEN}"
            "-artifact_prefix=${WORK}/artifacts/" "${WORK}/corpus"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); reproducers are in ${WORK}/artifacts")
endif()
