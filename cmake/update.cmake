# The firmware update's build settings, the key that signs update drivers, and the demonstration image.

set(FOYER_INPUT_UNLOCK "FoyerUnlock" CACHE STRING "Locks the console input while the flash is written")
set(FOYER_VERSION_MAJOR "18" CACHE STRING "The running firmware's version, first part")
set(FOYER_VERSION_MINOR "04" CACHE STRING "The running firmware's version, second part")
set(FOYER_RELEASE_DATE "07/29/2019" CACHE STRING "The running firmware's build date")
set(FOYER_UPDATE_KEY "" CACHE FILEPATH "PEM key that signs update drivers; empty: a throwaway key made by the build")
set(FOYER_UPDATE_CERTIFICATE "" CACHE FILEPATH "PEM certificate of that key, the only one that update drivers may have")

set(SIGNING ${GENERATED}/signing)
set(signing_arguments ${SIGNING})
if(FOYER_UPDATE_KEY AND FOYER_UPDATE_CERTIFICATE)
    list(APPEND signing_arguments --key ${FOYER_UPDATE_KEY} --certificate ${FOYER_UPDATE_CERTIFICATE})
endif()
foyer_build(signing OUTPUT ${SIGNING}/update.key ${SIGNING}/update.pem ${SIGNING}/update.der
            ARGUMENTS ${signing_arguments} DEPENDS ${FOYER_UPDATE_KEY} ${FOYER_UPDATE_CERTIFICATE})
foyer_embed(foyer_core foyer::UpdateSigningCertificate ${SIGNING}/update.der)
add_dependencies(foyer_core make_update.key)

set_source_files_properties(update/flash_update.cpp update/flash_page.cpp setupui/pages/profile_page.cpp TARGET_DIRECTORY foyer_core PROPERTIES
    COMPILE_DEFINITIONS "FOYER_INPUT_UNLOCK=\"${FOYER_INPUT_UNLOCK}\";FOYER_VERSION_MAJOR=\"${FOYER_VERSION_MAJOR}\";FOYER_VERSION_MINOR=\"${FOYER_VERSION_MINOR}\";FOYER_RELEASE_DATE=\"${FOYER_RELEASE_DATE}\"")
