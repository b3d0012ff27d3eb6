# Puts the browser build's site together beside index.js, index.wasm and
# index.data (the layouts, the catalogue and the art): the page and the fonts.
#   cmake -DSOURCE=... -DASSETS=... -DSITE=... -P web_site.cmake
file(COPY "${SOURCE}/web/index.html" "${SOURCE}/web/manifest.webmanifest" "${SOURCE}/web/sw.js"
     DESTINATION "${SITE}")
# The sound's worker and audio worklet, beside sound.wasm, which they load.
file(COPY "${SOURCE}/platform/web/sound_worker.js" "${SOURCE}/platform/web/mix_worklet.js" DESTINATION "${SITE}")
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
