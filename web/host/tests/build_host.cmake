# Builds the host once more, for the end-to-end update tests: the same sources and compilers, the
# test hooks on, everything else as in a release, with the given content and version. Run by ctest
# as a fixture (cmake -P), so these builds are made at test time.
#
#   cmake -DSOURCE=<web/host> -DBINARY=<folder> -DVERSION_FILE=<VERSION> -DCONTENT=<content folder>
#         [-DBUMP=1] -DC=<cc> -DCXX=<c++> -DGENERATOR=<generator> -P build_host.cmake
#
# Decisions:
# - BUMP=1 raises the patch number of VERSION_FILE by one, so a test keeps offering a newer
#   version whatever VERSION says; the version built is written to <folder>/VERSION.
# - Only the executable is built (no tests), with all cores.
cmake_minimum_required(VERSION 3.22)
file(READ "${VERSION_FILE}" version)
string(STRIP "${version}" version)
if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)")
  message(FATAL_ERROR "${VERSION_FILE} is not MAJOR.MINOR.PATCH: ${version}")
endif()
if(BUMP)
  math(EXPR patch "${CMAKE_MATCH_3} + 1")
  set(version "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch}")
endif()
file(MAKE_DIRECTORY "${BINARY}")
file(WRITE "${BINARY}/VERSION" "${version}\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release
          "-DCMAKE_C_COMPILER=${C}" "-DCMAKE_CXX_COMPILER=${CXX}" -DZARN_BUILD_TESTS=OFF -DZARN_TEST_HOOKS=ON
          "-DZARN_CONTENT_DIR=${CONTENT}" "-DZARN_VERSION_FILE=${BINARY}/VERSION"
  RESULT_VARIABLE configured OUTPUT_QUIET)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the host ${version} in ${BINARY} failed")
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY}" --target zarn -j ${cores}
                RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the host ${version} failed:\n${log}")
endif()
message(STATUS "host ${version}: ${BINARY}/zarn")
