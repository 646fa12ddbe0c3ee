# Everything that the driver and the board carry besides code.

file(GLOB string_files CONFIGURE_DEPENDS resources/strings/*.txt)
foyer_build(strings OUTPUT ${GENERATED}/strings.hii ${GENERATED}/strings.h
            ARGUMENTS ${CMAKE_SOURCE_DIR}/resources/strings ${GENERATED} DEPENDS ${string_files})

# The board's forms take names, GUIDs and offsets from these headers.
file(GLOB_RECURSE form_files CONFIGURE_DEPENDS board/forms/*.py board/forms/*.txt board/forms/*.h include/foyer/*.h)
foyer_build(forms OUTPUT ${GENERATED}/setup_data.bin ${GENERATED}/board_forms.h ${GENERATED}/board_forms_data.h
            ARGUMENTS ${CMAKE_SOURCE_DIR}/board/forms ${CMAKE_SOURCE_DIR}/resources/strings ${GENERATED}
            DEPENDS ${form_files} ${string_files} engine/variables/numbers.h)
foyer_volume_section(${GENERATED}/setup_data.bin)

# The board's pictures for the power-on screen. Their file names are those of include/foyer/logo.h.
function(board_picture guid name format)
    set(drawing ${CMAKE_SOURCE_DIR}/board/logo/${name}.svg)
    set(picture ${GENERATED}/${name}.${format})
    foyer_build(logo OUTPUT ${picture} ARGUMENTS ${drawing} ${picture} DEPENDS ${drawing})
    foyer_volume_file(${guid} ${picture})
endfunction()
board_picture(7BB28B99-61BB-11D5-9A5D-0090273FC14D logo bmp)
board_picture(9DC121F3-3AB7-4892-99DA-49D6905B282A banner bmp)
board_picture(88EAB212-C64F-4DE0-B83C-0DBE614EEACC large_screen_hint bmp)

# The fonts hold the characters of the driver's texts and of the board's.
set(FONTS ${GENERATED}/fonts)
file(GLOB_RECURSE board_texts CONFIGURE_DEPENDS board/forms/*.py board/forms/*.txt)
foyer_build(fonts OUTPUT ${FONTS}/fonts.list ${FONTS}/built_in.ttf
            ARGUMENTS ${CMAKE_SOURCE_DIR}/resources/fonts/fonts.toml ${FONTS} ${string_files} ${board_texts}
            DEPENDS resources/fonts/fonts.toml ${string_files} ${board_texts})
foyer_volume_list(${FONTS}/fonts.list)
foyer_embed(foyer_core foyer::BuiltInFont ${FONTS}/built_in.ttf)
add_dependencies(foyer_core make_fonts.list)

file(GLOB_RECURSE art_files CONFIGURE_DEPENDS resources/art/*.svg resources/art/*.txt)
foyer_build(images OUTPUT ${GENERATED}/images/images.list ${GENERATED}/images.h
            ARGUMENTS ${CMAKE_SOURCE_DIR}/resources/art ${GENERATED} DEPENDS ${art_files})
foyer_volume_list(${GENERATED}/images/images.list)
