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
