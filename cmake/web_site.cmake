# Puts the browser build's site together beside index.js, index.wasm and
# index.data (the layouts, the catalogue and the art): the page and the fonts.
#   cmake -DSOURCE=... -DASSETS=... -DSITE=... -P web_site.cmake
file(COPY "${SOURCE}/web/manifest.webmanifest" "${SOURCE}/web/sw.js" DESTINATION "${SITE}")
# The sound's worker and audio worklet, beside sound.wasm, which they load.
file(COPY "${SOURCE}/platform/web/sound_worker.js" "${SOURCE}/platform/web/mix_worklet.js" DESTINATION "${SITE}")

# The page draws its first picture itself, before the module is there: the
# main menu's concourse, panel and title (its two halves met, as the menu
# ends its slide), the art inlined, since on a slow phone every request more
# is half a second; and its loader with the sizes of this build's files.
# A backdrop made to bleed reaches past its box by the catalogue's margins,
# as the game draws it.
file(READ "${ASSETS}/classes.json" catalogue)
function(inline_art class x y w h out)
  string(JSON bleed ERROR_VARIABLE no_bleed GET "${catalogue}" classes ${class} bleed)
  if(NOT no_bleed)
    string(JSON left GET "${bleed}" 0)
    string(JSON top GET "${bleed}" 1)
    string(JSON right GET "${bleed}" 2)
    string(JSON bottom GET "${bleed}" 3)
    math(EXPR x "${x} - ${left}")
    math(EXPR y "${y} - ${top}")
    math(EXPR w "${w} + ${left} + ${right}")
    math(EXPR h "${h} + ${top} + ${bottom}")
  endif()
  file(READ "${ASSETS}/art/${class}.svg" art)
  string(REGEX REPLACE "<\\?xml[^>]*>" "" art "${art}")
  string(FIND "${art}" ">" tag_end)
  string(SUBSTRING "${art}" 0 ${tag_end} tag)
  string(SUBSTRING "${art}" ${tag_end} -1 rest)
  string(REGEX REPLACE " (x|y|width|height|preserveAspectRatio)=\"[^\"]*\"" "" tag "${tag}")
  set(${out} "${${out}}${tag} x=\"${x}\" y=\"${y}\" width=\"${w}\" height=\"${h}\" preserveAspectRatio=\"none\"${rest}"
      PARENT_SCOPE)
endfunction()
set(first_art "")
inline_art(bg_concourse 0 0 1024 600 first_art)
inline_art(panel_navy 312 200 400 370 first_art)
inline_art(title_left 93 45 420 120 first_art)
inline_art(title_right 511 45 320 120 first_art)
# The faces the first scene writes in, from its layout (DejaVu Sans where an
# object names none): the loader asks for them at once and the game's first
# picture waits for them only; the others come after it.
file(READ "${ASSETS}/layouts/main_menu.json" first_layout)
string(JSON count LENGTH "${first_layout}" objects)
set(first_faces "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON text ERROR_VARIABLE no_text GET "${first_layout}" objects ${i} text)
  if(no_text)
    continue()
  endif()
  string(JSON family ERROR_VARIABLE no_family GET "${first_layout}" objects ${i} font)
  if(no_family)
    set(family "DejaVu Sans")
  endif()
  string(JSON bold ERROR_VARIABLE no_bold GET "${first_layout}" objects ${i} bold)
  set(face "24px \"${family}\"")
  if(NOT no_bold AND bold)
    set(face "bold ${face}")
  endif()
  list(APPEND first_faces "${face}")
endforeach()
list(REMOVE_DUPLICATES first_faces)
list(JOIN first_faces "|" first_faces)
file(READ "${SOURCE}/web/first_picture.js" loader)
string(REPLACE "@FIRST_FACES@" "${first_faces}" loader "${loader}")
file(SIZE "${SITE}/index.wasm" wasm_bytes)
file(SIZE "${SITE}/index.data" data_bytes)
string(REPLACE "@WASM_BYTES@" "${wasm_bytes}" loader "${loader}")
string(REPLACE "@DATA_BYTES@" "${data_bytes}" loader "${loader}")
file(READ "${SOURCE}/web/index.html" page)
string(REPLACE "@FIRST_ART@" "${first_art}" page "${page}")
string(JSON first_background GET "${first_layout}" background)
string(REPLACE "@FIRST_BACKGROUND@" "${first_background}" page "${page}")
string(REPLACE "@FIRST_PICTURE_JS@" "${loader}" page "${page}")
set(old_page "")
if(EXISTS "${SITE}/index.html")
  file(READ "${SITE}/index.html" old_page)
endif()
if(NOT old_page STREQUAL page)
  file(WRITE "${SITE}/index.html" "${page}")
endif()
# The icon of the installed app, as the desktop's menu entry has it.
configure_file("${SOURCE}/assets/icon/vardelhold.svg" "${SITE}/icon.svg" COPYONLY)
# Home screens that take no SVG (Android's installer, iOS) get PNGs made from it.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found (install librsvg2-bin)")
endif()
foreach(size 192 512)
  set(png "${SITE}/icon-${size}.png")
  if(NOT EXISTS "${png}" OR "${SITE}/icon.svg" IS_NEWER_THAN "${png}")
    execute_process(COMMAND "${RSVG_CONVERT}" --width=${size} --height=${size} --keep-aspect-ratio
                            --output "${png}" "${SITE}/icon.svg"
                    RESULT_VARIABLE failed)
    if(failed)
      file(REMOVE "${png}")
      message(FATAL_ERROR "rsvg-convert could not make ${png}")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${SITE}/art")  # art used to be loose files beside the page
# The desktop draws its text in DejaVu Sans (fonts-dejavu-core) and the
# menus in Quicksand (fonts-quicksand); the page does too, in WOFF2 cut down
# to what it can use: every letter the game's layouts and code write, and the
# Latin, Greek and Cyrillic a typed name may take. Names in other scripts
# fall back through the page's font stacks to the phone's own fonts. Hinting
# goes: phones draw text unhinted, and it was a third of each file.
find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found (install fonttools and python3-brotli)")
endif()
set(font_ranges "U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2212,U+FFFD")
# The game's own texts, gathered whole: a letter the game writes is in the fonts however it got there.
file(GLOB_RECURSE texts "${ASSETS}/layouts/*.json" "${ASSETS}/classes.json")
foreach(folder data play stages bosses screens arcade app platform/look)
  file(GLOB_RECURSE code "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.hpp")
  list(APPEND texts ${code})
endforeach()
list(SORT texts)
set(all_text "")
foreach(file ${texts})
  file(READ "${file}" text)
  string(APPEND all_text "${text}")
endforeach()
get_filename_component(work "${SITE}" DIRECTORY)
set(text_file "${work}/font-text.txt")
set(old_text "")
if(EXISTS "${text_file}")
  file(READ "${text_file}" old_text)
endif()
if(NOT old_text STREQUAL all_text)  # rewritten only when it changes: the fonts are cut again then
  file(WRITE "${text_file}" "${all_text}")
endif()
file(REMOVE "${SITE}/fonts/DejaVuSans.ttf" "${SITE}/fonts/DejaVuSans-Bold.ttf"
            "${SITE}/fonts/Quicksand-Regular.ttf" "${SITE}/fonts/Quicksand-Bold.ttf")  # what the page used to load
foreach(face DejaVuSans DejaVuSans-Bold Quicksand-Regular Quicksand-Bold)
  set(found "")
  foreach(dir "${ASSETS}/fonts" /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/quicksand)
    if(NOT found AND EXISTS "${dir}/${face}.ttf")
      set(found "${dir}/${face}.ttf")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${face}.ttf not found (install fonts-dejavu-core and fonts-quicksand)")
  endif()
  set(cut "${SITE}/fonts/${face}.woff2")
  if(NOT EXISTS "${cut}" OR "${found}" IS_NEWER_THAN "${cut}" OR "${text_file}" IS_NEWER_THAN "${cut}"
     OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${cut}")
    file(MAKE_DIRECTORY "${SITE}/fonts")
    execute_process(COMMAND "${PYFTSUBSET}" "${found}" "--text-file=${text_file}" "--unicodes=${font_ranges}"
                            --flavor=woff2 --no-hinting "--output-file=${cut}"
                    RESULT_VARIABLE failed ERROR_VARIABLE said)
    if(failed)
      file(REMOVE "${cut}")
      message(FATAL_ERROR "pyftsubset could not make ${cut}: ${said}")
    endif()
  endif()
endforeach()
