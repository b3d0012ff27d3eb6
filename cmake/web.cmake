# What the browser build uses in place of the system's libraries, and how small it is built.

# The game's code as small as the compiler and binaryen's wasm-opt make it
# (-Oz at compile and link): on a slow phone's network the module's bytes
# decide its start, and its frames stay far inside their time (docs/web.md, "Sizes").
string(REPLACE "-O3" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
# All but the synthesiser: it makes the effects and the title tune while the
# game's clock waits for them, and at -Oz its inner loops were left uninlined.
function(vh_web_fast_sound)
  target_compile_options(vh_sound PRIVATE -O3)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL vh_web_fast_sound)

# Where the site is put together: the page, the modules and what they load.
set(VARDELHOLD_SITE_DIR "${CMAKE_BINARY_DIR}/site")

# SQLite's amalgamation, fetched and checked by web.sh (tools/web/fetch_sqlite.sh);
# never part of the source tree.
set(VARDELHOLD_SQLITE_SOURCE "" CACHE FILEPATH "sqlite3.c of the SQLite amalgamation for the browser build")
if(NOT EXISTS "${VARDELHOLD_SQLITE_SOURCE}")
  message(FATAL_ERROR "The browser build needs VARDELHOLD_SQLITE_SOURCE, the SQLite amalgamation's sqlite3.c "
                      "(web.sh fetches it): '${VARDELHOLD_SQLITE_SOURCE}' is not there")
endif()
enable_language(C)
get_filename_component(_sqlite_dir "${VARDELHOLD_SQLITE_SOURCE}" DIRECTORY)
add_library(vh_sqlite3 STATIC "${VARDELHOLD_SQLITE_SOURCE}")
# One thread, no extensions loaded at run time: the browser has neither.
target_compile_definitions(vh_sqlite3 PUBLIC SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
# Less of SQLite to download: SQLite's own recommended options (the one set it
# always tests, less the explicit start-up call it would need), and none of
# the SQL functions, pragmas and calls the game never uses (JSON, dates and
# times, introspection, tracing, tables in memory, the test hooks).
target_compile_definitions(vh_sqlite3 PUBLIC SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_LIKE_DOESNT_MATCH_BLOBS
                           SQLITE_MAX_EXPR_DEPTH=0 SQLITE_OMIT_DECLTYPE SQLITE_OMIT_DEPRECATED
                           SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE SQLITE_USE_ALLOCA SQLITE_OMIT_JSON
                           SQLITE_OMIT_DATETIME_FUNCS SQLITE_OMIT_COMPILEOPTION_DIAGS SQLITE_OMIT_COMPLETE
                           SQLITE_OMIT_GET_TABLE SQLITE_OMIT_TRACE SQLITE_OMIT_DESERIALIZE
                           SQLITE_OMIT_INTROSPECTION_PRAGMAS SQLITE_OMIT_TCL_VARIABLE SQLITE_UNTESTABLE)
# SQLite's own code is not held to the game's warnings. It runs a handful of
# statements per scene, so it is built small, not fast: the browser compiles
# each function the first time it runs, and on a slow phone compiling
# SQLite's parser and engine at -O3 held the first picture up longest.
target_compile_options(vh_sqlite3 PRIVATE -w -Wno-error -Os)
target_include_directories(vh_sqlite3 SYSTEM PUBLIC "${_sqlite_dir}")
add_library(SQLite::SQLite3 ALIAS vh_sqlite3)

# nlohmann-json is headers only: the system's copy, seen through a folder of
# its own so em++ does not pick up the rest of /usr/include.
set(_json_include "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${_json_include}")
if(NOT EXISTS "${_json_include}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${_json_include}/nlohmann" SYMBOLIC)
endif()
add_library(vh_json INTERFACE)
target_include_directories(vh_json SYSTEM INTERFACE "${_json_include}")
add_library(nlohmann_json::nlohmann_json ALIAS vh_json)
