# Configures and builds the fuzz harness with clang, then runs it briefly over the seeds; fails on a crash,
# a sanitizer report or a broken sentence rule. Called by CTest with SOURCE_DIR, BINARY_DIR, CLANGXX,
# QT6_DIR, GENERATOR, LAUNCHER (may be empty), RUNS and SECONDS.
set(build ${BINARY_DIR}/build)
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=RelWithDebInfo
            -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DQt6_DIR=${QT6_DIR}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "configuring the fuzz harness failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "building the fuzz harness failed")
endif()

# New inputs go to the first folder, so the seeds in the tree stay as they are; a crashing input is kept
# beside the build for a look.
set(corpus ${BINARY_DIR}/corpus)
file(REMOVE_RECURSE ${corpus})
file(MAKE_DIRECTORY ${corpus})
execute_process(
    COMMAND ${build}/timing_file_fuzzer -runs=${RUNS} -max_total_time=${SECONDS} -max_len=4096
            -artifact_prefix=${BINARY_DIR}/ ${corpus} ${SOURCE_DIR}/seeds
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the fuzz harness failed (${failed}); the input is under ${BINARY_DIR}")
endif()
