# The firmware update's build settings, the key that signs update drivers, and the demonstration image.

set(FOYER_INPUT_UNLOCK "FoyerUnlock" CACHE STRING "Locks the console input while the flash is written")
set(FOYER_VERSION_MAJOR "18" CACHE STRING "The running firmware's version, first part")
set(FOYER_VERSION_MINOR "04" CACHE STRING "The running firmware's version, second part")
set(FOYER_RELEASE_DATE "07/29/2019" CACHE STRING "The running firmware's build date")
set(FOYER_DOWNLOAD_HOST "dl.example.com" CACHE STRING "The server of the index and the releases")
set(FOYER_ALTERNATIVE_HOST "dl.example.net" CACHE STRING "The server when \"FTMActiveFlag\" selects the other one")
set(FOYER_FALLBACK_DNS "192.0.2.53" CACHE STRING "The resolver of DHCP mode, and the one that stands in for a silent one")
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

set_source_files_properties(update/flash_update.cpp TARGET_DIRECTORY foyer_core PROPERTIES
    COMPILE_DEFINITIONS "FOYER_INPUT_UNLOCK=\"${FOYER_INPUT_UNLOCK}\"")
# The running release is read in one place, and its test checks it against the same settings.
set(FOYER_RUNNING_RELEASE "FOYER_VERSION_MAJOR=\"${FOYER_VERSION_MAJOR}\";FOYER_VERSION_MINOR=\"${FOYER_VERSION_MINOR}\";FOYER_RELEASE_DATE=\"${FOYER_RELEASE_DATE}\"")
set_source_files_properties(hwmon/board_info.cpp TARGET_DIRECTORY foyer_core PROPERTIES
    COMPILE_DEFINITIONS "${FOYER_RUNNING_RELEASE}")
set_source_files_properties(board/forms/main_forms.cpp TARGET_DIRECTORY foyer_board PROPERTIES
    COMPILE_DEFINITIONS "${FOYER_RUNNING_RELEASE}")
set_source_files_properties(update/net/internet_link.cpp update/net/network_protocols.cpp TARGET_DIRECTORY foyer_core PROPERTIES
    COMPILE_DEFINITIONS "FOYER_DOWNLOAD_HOST=\"${FOYER_DOWNLOAD_HOST}\";FOYER_ALTERNATIVE_HOST=\"${FOYER_ALTERNATIVE_HOST}\";FOYER_FALLBACK_DNS=\"${FOYER_FALLBACK_DNS}\"")
