# Puts the browser build's site together beside index.js and index.wasm:
# the page, the art with a list of its files, and the game's font.
#   cmake -DSOURCE=... -DASSETS=... -DSITE=... -P web_site.cmake
file(COPY "${SOURCE}/web/index.html" DESTINATION "${SITE}")
file(REMOVE_RECURSE "${SITE}/art")
file(GLOB art RELATIVE "${ASSETS}/art" "${ASSETS}/art/*.svg" "${ASSETS}/art/*.png")
list(SORT art)
file(COPY "${ASSETS}/art/" DESTINATION "${SITE}/art" FILES_MATCHING PATTERN "*.svg" PATTERN "*.png")
# The page asks only for art there is, so a missing picture is a placeholder, not a failed request.
set(manifest "[")
set(sep "")
foreach(f IN LISTS art)
  string(APPEND manifest "${sep}\n  \"${f}\"")
  set(sep ",")
endforeach()
string(APPEND manifest "\n]\n")
file(WRITE "${SITE}/art/manifest.json" "${manifest}")
# The desktop draws its text in DejaVu Sans (fonts-dejavu-core) and the
# menus in Quicksand (fonts-quicksand); the page does too.
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf Quicksand-Regular.ttf Quicksand-Bold.ttf)
  set(found "")
  foreach(dir "${ASSETS}/fonts" /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/quicksand)
    if(NOT found AND EXISTS "${dir}/${face}")
      set(found "${dir}/${face}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${face} not found (install fonts-dejavu-core and fonts-quicksand)")
  endif()
  file(COPY "${found}" DESTINATION "${SITE}/fonts")
endforeach()
