// Mbed TLS for password hashes, CHAP and the signatures of firmware updates.
#pragma once

#define MBEDTLS_ASN1_PARSE_C
#define MBEDTLS_BIGNUM_C
// The 128-bit division would need a helper of libgcc that the images do not link.
#define MBEDTLS_NO_UDBL_DIVISION
#define MBEDTLS_MD_C
#define MBEDTLS_MD5_C
#define MBEDTLS_OID_C
#define MBEDTLS_PK_C
#define MBEDTLS_PK_PARSE_C
#define MBEDTLS_PKCS1_V15
#define MBEDTLS_PKCS5_C
#define MBEDTLS_RSA_C
#define MBEDTLS_SHA256_C
#define MBEDTLS_X509_CRT_PARSE_C
#define MBEDTLS_X509_USE_C

#include "mbedtls/check_config.h"
