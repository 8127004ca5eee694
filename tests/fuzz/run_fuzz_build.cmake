# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DGENERATOR=... -DCC=clang -DCXX=clang++ -P run_fuzz_build.cmake
# Configures the project with clang and the fuzz targets in BUILD_DIR, builds only those, and
# runs them through that folder's CTest, four at a time.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} -DTAVOLIN_SANITIZE=ON -DTAVOLIN_FUZZ=ON)
run(${CMAKE_COMMAND} --build ${BUILD_DIR} --target fuzz_targets -j4)
run(${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} -L fuzz -j4 --output-on-failure)
