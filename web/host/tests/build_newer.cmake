# Builds the host once more with the next patch version, for the end-to-end update test: the same
# sources, compilers and test page, the test hooks on, everything else as in a release. Run by
# ctest as the fixture host_update_build (cmake -P), so the newer build is made at test time.
#
#   cmake -DSOURCE=<web/host> -DBINARY=<folder> -DVERSION_FILE=<VERSION> -DCONTENT=<test page>
#         -DC=<cc> -DCXX=<c++> -DGENERATOR=<generator> -P build_newer.cmake
#
# Decision: the version is the repository's with the patch number raised by one, so the test keeps
# offering a newer version whatever VERSION says.
file(READ "${VERSION_FILE}" version)
string(STRIP "${version}" version)
if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)")
  message(FATAL_ERROR "VERSION is not MAJOR.MINOR.PATCH: ${version}")
endif()
math(EXPR patch "${CMAKE_MATCH_3} + 1")
set(newer "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch}")
file(MAKE_DIRECTORY "${BINARY}")
file(WRITE "${BINARY}/VERSION.newer" "${newer}\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release
          "-DCMAKE_C_COMPILER=${C}" "-DCMAKE_CXX_COMPILER=${CXX}" -DZARN_BUILD_TESTS=OFF -DZARN_TEST_HOOKS=ON
          "-DZARN_CONTENT_DIR=${CONTENT}" "-DZARN_VERSION_FILE=${BINARY}/VERSION.newer"
  RESULT_VARIABLE configured OUTPUT_QUIET)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the newer build failed")
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" --target zarn -j ${cores}
                RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the newer host failed:\n${log}")
endif()
message(STATUS "newer host ${newer}: ${BINARY}/zarn")
