# Everything that the driver and the board carry besides code.

file(GLOB string_files CONFIGURE_DEPENDS resources/strings/*.txt)
foyer_build(strings OUTPUT ${GENERATED}/strings.hii ${GENERATED}/strings.h
            ARGUMENTS ${CMAKE_SOURCE_DIR}/resources/strings ${GENERATED} DEPENDS ${string_files})
