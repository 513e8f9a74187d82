# An asset folder with languages for the language checks: the built assets' own folders, and
# their lang/ when the build has one; otherwise a few cues copied from other sounds under
# lang/id/ and lang/de/, so that a played file tells which folder it came from.
#   cmake -DASSETS=DIR -DOUT=DIR -P make_fixture.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
foreach(folder gfx sfx spine)
  file(CREATE_LINK "${ASSETS}/${folder}" "${OUT}/${folder}" SYMBOLIC)
endforeach()
if(IS_DIRECTORY "${ASSETS}/lang")
  file(CREATE_LINK "${ASSETS}/lang" "${OUT}/lang" SYMBOLIC)
  return()
endif()
foreach(lang id de)
  file(MAKE_DIRECTORY "${OUT}/lang/${lang}/sfx")
  foreach(cue zurbel_tagline general_welcome menu5_step1 menu5_step2 title_menu5 result_3)
    file(COPY_FILE "${ASSETS}/sfx/touch.ogg" "${OUT}/lang/${lang}/sfx/${cue}.ogg" ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
