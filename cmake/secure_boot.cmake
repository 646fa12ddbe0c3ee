# The two certificates that setup's secure-boot pages name when a key database holds one. The driver keeps only their
# SHA-256 digests, worked out here from the DER files.

set(FOYER_RECOGNISED_CERTIFICATES
    "${CMAKE_SOURCE_DIR}/board/boot/keys/kek.der;${CMAKE_SOURCE_DIR}/board/boot/keys/db.der"
    CACHE STRING "The two DER certificates that the secure-boot pages recognise; the board's by default")

list(LENGTH FOYER_RECOGNISED_CERTIFICATES count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "FOYER_RECOGNISED_CERTIFICATES names ${count} certificates, not two")
endif()
set(digests "")
foreach(certificate ${FOYER_RECOGNISED_CERTIFICATES})
    if(NOT EXISTS ${certificate})
        message(FATAL_ERROR "FOYER_RECOGNISED_CERTIFICATES: ${certificate} is not there")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${certificate})
    file(SHA256 ${certificate} digest)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes ${digest})
    string(APPEND digests "    {${bytes}},\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/certificate_digests.h.in ${GENERATED}/certificate_digests.h @ONLY)
