# Builds the interface twice for the whole-chain update test, as two releases would: this
# version, and the next patch version with its entry added to the version history. Both with the
# update watch shortened through the test build's setting. Run by ctest as a fixture (cmake -P).
#
#   cmake -DWEB=<web> -DNODE=<node> -DOUT=<folder> -DVERSION_FILE=<VERSION> -DWATCH=<pause,period>
#         -P build_interface.cmake
#   -> <folder>/dist-old, <folder>/dist-new (with <folder>/VERSION.new and <folder>/history-new.json)
#
# Decisions:
# - Vite is run directly into folders of the test build, never into web/dist, and without its
#   process lock (--bypass-lock), so the interface's own build and this one run side by side (the
#   host suite runs beside the web suites; with the lock, whichever came second refused to start).
# - The fonts are copied into web/public only when they are missing there (a fresh clone whose
#   interface was never built): the interface's own build copies the same files.
# - The newer history is the repository's document with one dated entry for the newer version, the
#   way a release adds its own.
cmake_minimum_required(VERSION 3.22)
if(NOT EXISTS "${WEB}/node_modules/vite/bin/vite.js")
  message(FATAL_ERROR "the interface's packages are not installed: run npm ci in ${WEB}")
endif()
file(READ "${VERSION_FILE}" old_version)
string(STRIP "${old_version}" old_version)
if(NOT old_version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "${VERSION_FILE} is not MAJOR.MINOR.PATCH: ${old_version}")
endif()
math(EXPR patch "${CMAKE_MATCH_3} + 1")
set(new_version "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch}")
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/VERSION.new" "${new_version}\n")

file(READ "${WEB}/src/shared/desktop/что-нового.json" history)
string(JSON count LENGTH "${history}" "линии" "программа")
string(TIMESTAMP today "%Y-%m-%d" UTC)
set(entry "{\"версия\": \"${new_version}\", \"дата\": \"${today}\", \"новое\": [\"Проверка обновления: программа сама нашла, скачала и поставила эту версию.\"], \"исправлено\": []}")
string(JSON history SET "${history}" "линии" "программа" ${count} "${entry}")
file(WRITE "${OUT}/history-new.json" "${history}")

if(NOT EXISTS "${WEB}/public/fonts/inter-latin.woff2")
  execute_process(COMMAND "${NODE}" scripts/sync-fonts.mjs WORKING_DIRECTORY "${WEB}" RESULT_VARIABLE fonts)
  if(NOT fonts EQUAL 0)
    message(FATAL_ERROR "copying the fonts failed")
  endif()
endif()

foreach(which old new)
  # Both point at the local demo server by default, as the demo build does.
  set(env ZARN_TEST_UPDATE_WATCH_MS=${WATCH} ZARN_DEFAULT_SERVER=http://127.0.0.1:55800)
  if(which STREQUAL "new")
    list(APPEND env "ZARN_VERSION_FILE=${OUT}/VERSION.new" "ZARN_HISTORY_FILE=${OUT}/history-new.json")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${env} "${NODE}" node_modules/vite/bin/vite.js build --bypass-lock --logLevel error
            --outDir "${OUT}/dist-${which}" --emptyOutDir
    WORKING_DIRECTORY "${WEB}" RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "building the interface (${which}) failed:\n${log}")
  endif()
endforeach()
message(STATUS "interface ${old_version} and ${new_version}: ${OUT}/dist-old, ${OUT}/dist-new")
